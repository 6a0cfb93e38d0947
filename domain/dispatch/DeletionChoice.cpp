/*
 * Turns a person's consent into control flow. Confirma and Elige call Abort on anything but
 * consent, so their callers continue only after Yes or a valid option. Elige also raises an error
 * when no window is plugged into the seam.
 */
#include "domain/dispatch/DeletionChoice.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

namespace DeletionChoice {

void Confirma(const QString& question) {
  // Any button other than Yes, including the default No, aborts the operation.
  if (Dialogs::Ask(question, TDialogIcon::Warning, dbYes | dbNo, dbNo) != dbYes) Abort();
}

QStringList Options(TDeletionTarget target) {
  if (target == TDeletionTarget::Course)
    return {QStringLiteral("Borrar también los grupos del curso"),
            QStringLiteral("No Borrar los grupos y mantener las matrículas")};
  return {QStringLiteral("Borrar también las matrículas de este grupo"),
          QStringLiteral("No Borrar las matrículas, pero colocarlas como NO ACTIVAS")};
}

int Elige(TDeletionTarget target, int key) {
  const TDeletionChoice& choose = DeletionChoiceSeam().Get();
  if (!choose)
    throw Exception(
        QStringLiteral("No hay ninguna ventana de opciones de borrado conectada (DeletionChoice)"));
  const int option = choose(target, key);
  if (option == 0) Abort();
  // Any other value, such as 3 or -1, raises an error rather than counting as a cancel.
  if (option != 1 && option != 2)
    throw Exception(QStringLiteral("Opción de borrado no válida: %1").arg(option));
  return option;
}

}  // namespace DeletionChoice

Seam<TDeletionChoice>& DeletionChoiceSeam() {
  static Seam<TDeletionChoice> seam("DeletionChoice");
  return seam;
}
