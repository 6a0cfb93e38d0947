/*
 * Runs the student import. The window is shown modally only when AbreArchivo returns true, and it
 * is destroyed when the function returns.
 */
#include "App/CodiComu/import/windows/ImportCommand.h"

#include "App/CodiComu/import/windows/TFRMImportacion.h"
#include "platform/zul/windows/ModalRunner.h"

namespace ImportCommand {

void ImportStudents(TDataBaseZUL& db, int centre, QWidget* parent) {
  TFRMImportacion window(db, centre, parent);
  if (window.AbreArchivo()) RunModal(window);
}

}  // namespace ImportCommand
