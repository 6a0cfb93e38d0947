#pragma once
// The person's documents folder, where save dialogs open and files the program
// proposes (remittances, PDF copies, the manual) go: $XDG_DOCUMENTS_DIR when it is an
// absolute path, else the desktop's own (user-dirs.dirs, read by Qt), else
// ~/Documents. It is made when missing; when it cannot be made, the home folder.

#include <QString>

namespace DocumentsFolder {

// The folder, made when missing.
QString Path();
// `name` in the documents folder; a path that names its folder stays as it is.
QString FilePath(const QString& name);

}  // namespace DocumentsFolder
