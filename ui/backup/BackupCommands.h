#pragma once
// The main window's backup and restore commands: the connection is closed and the
// resources saved to their file while the window is open; the previous connection
// and working folder come back afterwards.

class QWidget;

namespace BackupCommands {

// "Realizar copia de seguridad".
void MakeBackup(QWidget* parent);
// "Restaurar copia de seguridad". True when the restore window closed with OK (the
// resources were reloaded from the file; the caller then opens the database selection).
bool RestoreBackup(QWidget* parent);

}  // namespace BackupCommands
