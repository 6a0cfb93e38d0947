#include "platform/zul/windows/ModalRunner.h"

#include <QDialog>

Seam<TModalRunner>& ModalRunnerSeam() {
  static Seam<TModalRunner> seam("ModalRunner");
  return seam;
}

int RunModal(QDialog& dialog) {
  // A copy: the window shown may plug another runner while it is up.
  const TModalRunner runner = ModalRunnerSeam().Get();
  return runner ? runner(dialog) : dialog.exec();
}
