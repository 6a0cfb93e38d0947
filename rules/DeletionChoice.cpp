/*
 * Holds the process-wide plug for the deletion choice, created on first use, and the texts of the
 * two options offered for a course or a group.
 */
#include "rules/DeletionChoice.h"

#include "platform/core/Exceptions.h"

Seam<TDeletionChoice>& DeletionChoiceSeam() {
  static Seam<TDeletionChoice> seam("DeletionChoice");
  return seam;
}

namespace DeletionChoice {

QStringList Options(TDeletionKind kind) {
  if (kind == TDeletionKind::Course)
    return {QStringLiteral("Borrar también los grupos del curso"),
            QStringLiteral("No Borrar los grupos y mantener las matrículas")};
  return {QStringLiteral("Borrar también las matrículas de este grupo"),
          QStringLiteral("No Borrar las matrículas, pero colocarlas como NO ACTIVAS")};
}

int ChooseDeletion(TDeletionKind kind, int id) {
  // A plugged choice is returned as it is, with no check that it is 0, 1 or 2. Without a plug, the
  // raised message names both options by number.
  if (DeletionChoiceSeam().IsSet()) return DeletionChoiceSeam().Get()(kind, id);
  const QStringList options = Options(kind);
  throw Exception(QStringLiteral("Debe seleccionar una opción de borrado: 1 (%1) o 2 (%2)")
                      .arg(options.at(0), options.at(1)));
}

}  // namespace DeletionChoice
