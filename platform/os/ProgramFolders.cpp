#include "platform/os/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/os/ExecutableFolder.h"

namespace {

QString XdgFolder(const char* variable, const char* fallback) {
  QString base = qEnvironmentVariable(variable);
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
  return QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(ProgramFolders::kShareName));
}

// <prefix>/share/lumaresca for a program in <prefix>/bin; empty when there is none.
QString InstalledFilesFolder(const QString& programFolder) {
  const QString shared = QDir::cleanPath(programFolder + QStringLiteral("/../share/") +
                                         QLatin1String(ProgramFolders::kShareName));
  return QFileInfo(shared).isDir() ? shared : QString();
}

}  // namespace

namespace ProgramFolders {

QString UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

QString UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

TFolders For(const QString& programFolder) {
  const QString own = QDir::cleanPath(programFolder);
  const QString installed = InstalledFilesFolder(own);
  // An installed program never writes into its prefix, even with the rights to.
  if (installed.isEmpty() && QFileInfo(own).isWritable()) return {own, own, own, true};
  return {installed.isEmpty() ? own : installed, UserConfigFolder(), UserDataFolder(), false};
}

QString File(const QString& relative) {
  return For(ExecutableFolder::Path()).files + QLatin1Char('/') + relative;
}

bool PrepareUserFolders(const TFolders& folders) {
  if (folders.besideProgram) return true;
  const QString lang = folders.data + QStringLiteral("/lang");
  if (!QDir().mkpath(folders.config) || !QDir().mkpath(folders.data + QStringLiteral("/DATADIR")) ||
      !QDir().mkpath(lang)) {
    return false;
  }
  const QDir shipped(folders.files + QStringLiteral("/lang"));
  for (const QString& name : shipped.entryList({QStringLiteral("*.lang")}, QDir::Files)) {
    const QString target = lang + QLatin1Char('/') + name;
    if (QFileInfo::exists(target)) continue;
    // Written whole or not at all; a copy that cannot be made (a full disk) is tried
    // again at the next start. The copy is the person's to change: not read-only like
    // the installed file.
    QFile source(shipped.filePath(name));
    if (!source.open(QIODevice::ReadOnly)) continue;
    try {
      TSafeFile copy(target);
      copy.Device().setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);
      copy.Write(source.readAll());
      copy.Commit();
    } catch (const Exception&) {
    }
  }
  return true;
}

}  // namespace ProgramFolders
