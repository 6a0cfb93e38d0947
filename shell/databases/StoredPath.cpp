/*
 * Turns the paths read from the database list into full local paths. Resolve turns '\' into '/'
 * and sends relative paths through ExpandRelativePath from the base folder. Windows drive or
 * network paths are cut down to their file name, which is tried in the data folder and then in the
 * base folder. Every result passes through MatchLetterCase, which rebuilds a missing path one
 * folder at a time from matches that ignore letter case, with Names listing each folder once per
 * TStoredPaths object.
 */
#include "shell/databases/StoredPath.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "shell/databases/TZULDataBases.h"

bool IsWindowsAbsolutePath(const QString& path) {
  // Only an ASCII letter before ':' counts as a drive, so "C:x" is a drive path and "é:x" is not.
  const bool drive =
      path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == QLatin1Char(':');
  const bool network = path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
  return drive || network;
}

TStoredPaths::TStoredPaths(const QString& baseFolder, const QString& dataFolder)
    : m_baseFolder(baseFolder), m_dataFolder(dataFolder) {}

QString TStoredPaths::Resolve(const QString& stored) {
  if (stored.isEmpty()) return stored;
  QString path = stored;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!IsWindowsAbsolutePath(stored)) return MatchLetterCase(ExpandRelativePath(m_baseFolder, path));
  // Takes the file name after the last '/' or ':': "C:/Datos/Empresa1.MDB" has '/' at 8 and ':' at
  // 1, so mid(9) gives "Empresa1.MDB". With neither character, both are -1 and the whole path is
  // kept.
  const QString fileName =
      path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char(':'))) + 1);
  const QString inData = MatchLetterCase(QDir::cleanPath(m_dataFolder + QLatin1Char('/') + fileName));
  if (QFileInfo::exists(inData)) return inData;
  const QString inProgram = MatchLetterCase(ExpandRelativePath(m_baseFolder, fileName));
  return QFileInfo::exists(inProgram) ? inProgram : inData;
}

QString TStoredPaths::MatchLetterCase(const QString& path) {
  // Relative paths come back unchanged, because the walk below rebuilds the path from the root.
  if (path.isEmpty() || QFileInfo::exists(path) || QDir::isRelativePath(path)) return path;
  const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current;
  for (const QString& part : parts) {
    const QString exact = current + QLatin1Char('/') + part;
    if (QFileInfo::exists(exact)) {
      current = exact;
      continue;
    }
    const QString folder = current.isEmpty() ? QStringLiteral("/") : current;
    const QStringList& names = Names(folder);
    const auto match = std::find_if(names.cbegin(), names.cend(), [&part](const QString& name) {
      return name.compare(part, Qt::CaseInsensitive) == 0;
    });
    // One part with no match in either case gives back the original path, never a partly matched
    // one.
    if (match == names.cend()) return path;
    current += QLatin1Char('/') + *match;
  }
  return current;
}

// Sorted, so that of two names that differ only in case the same one is always taken.
const QStringList& TStoredPaths::Names(const QString& folder) {
  // A folder is listed only once and never refreshed, so an entry created after that listing is
  // not found. A folder that cannot be read caches an empty list.
  auto found = m_listings.find(folder);
  if (found == m_listings.end()) {
    found = m_listings.insert(
        folder, QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name));
  }
  return *found;
}
