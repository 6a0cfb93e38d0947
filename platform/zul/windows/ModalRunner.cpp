#include "platform/zul/windows/ModalRunner.h"

#include <QDialog>

#include "platform/core/Dialogs.h"

Seam<TModalRunner>& ModalRunnerSeam() {
  static Seam<TModalRunner> seam("ModalRunner");
  return seam;
}

int RunModal(QDialog& dialog) {
  // A copy: the window shown may plug another runner while it is up.
  const TModalRunner runner = ModalRunnerSeam().Get();
  const Dialogs::TShownScope shown;  // the progress window steps aside while it is up
  return runner ? runner(dialog) : dialog.exec();
}
