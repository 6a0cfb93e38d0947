#pragma once
// The student import as the main window's command runs it.

class QWidget;
class TDataBaseZUL;

namespace ImportCommand {

// Asks for the file and, when it opens, shows the import window over it, importing
// into `centre` of `db`.
void ImportStudents(TDataBaseZUL& db, int centre, QWidget* parent);

}  // namespace ImportCommand
