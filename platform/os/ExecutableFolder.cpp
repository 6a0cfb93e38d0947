/*
 * Gives the folder of the running binary, or one set with Override, and joins relative names onto
 * it; the override wins whenever it is not empty.
 */
#include "platform/os/ExecutableFolder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/ProcessSlots.h"

namespace {
QString& OverridePath() {
  static QString path;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ExecutableFolder.Override", path)};
  return path;
}

QString RunningBinaryFolder() {
  // /proc/self/exe names the binary even before a QCoreApplication exists.
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  const QString target = exe.symLinkTarget();
  if (!target.isEmpty()) return QFileInfo(target).absolutePath();
  return QDir::currentPath();
}
}  // namespace

namespace ExecutableFolder {

QString Path() {
  if (!OverridePath().isEmpty()) return OverridePath();
  // Worked out once, on the first call without an override; setting the override to an empty path
  // brings this cached folder back.
  static const QString real = RunningBinaryFolder();
  return real;
}

void Override(const QString& path) { OverridePath() = QDir::cleanPath(path); }

QString File(const QString& relative) { return Path() + QLatin1Char('/') + relative; }

}  // namespace ExecutableFolder
