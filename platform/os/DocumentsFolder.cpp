#include "platform/os/DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DocumentsFolder {

QString Path() {
  QString folder = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
  // The variable as user-dirs.dirs writes it: "$HOME/Documentos".
  folder.replace(QLatin1String("$HOME"), QDir::homePath());
  if (folder.isEmpty() || QDir::isRelativePath(folder))
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Without a home folder Qt may give nothing, or the home itself.
  if (folder.isEmpty() || QDir::isRelativePath(folder))
    folder = QDir::homePath() + QStringLiteral("/Documents");
  folder = QDir::cleanPath(folder);
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) return QDir::homePath();
  return folder;
}

QString FilePath(const QString& name) {
  if (name.contains(QLatin1Char('/'))) return name;
  return name.isEmpty() ? Path() : QDir(Path()).filePath(name);
}

}  // namespace DocumentsFolder
