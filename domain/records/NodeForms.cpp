/*
 * Opens a node's form through the opener plugged into a named seam, and raises with the caption
 * when no opener is set or it returns no form.
 */
#include "domain/records/NodeForms.h"

#include <QString>

#include "platform/core/Exceptions.h"

namespace NodeForms {

Seam<TNodeFormOpener>& OpenerSeam() {
  static Seam<TNodeFormOpener> seam("NodeForms.Opener");
  return seam;
}

TZULForm& Open(int node, const QString& caption) {
  TZULForm* form = OpenerSeam().IsSet() ? OpenerSeam().Get()(node) : nullptr;
  if (!form) throw Exception(QString::fromUtf8("No se puede abrir la lista de %1").arg(caption));
  return *form;
}

}  // namespace NodeForms
