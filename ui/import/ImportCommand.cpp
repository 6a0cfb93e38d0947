/*
 * Runs the student import as one modal window, shown only once a source file has been picked and
 * opened.
 */
#include "ui/import/ImportCommand.h"

#include "platform/zul/windows/ModalRunner.h"
#include "ui/import/TFRMImportacion.h"

namespace ImportCommand {

void ImportStudents(TDataBaseZUL& db, int centre, QWidget* parent) {
  TFRMImportacion window(db, centre, parent);
  if (window.AbreArchivo()) RunModal(window);
}

}  // namespace ImportCommand
