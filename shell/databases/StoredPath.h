#pragma once
// Reading the paths of the database list as stored by this program or by the earlier
// Windows versions, so that a school moving its program folder from Windows finds its
// databases:
// - '\' is a folder separator (".\DATADIR\Empresa1.MDB" is relative to the program
//   folder, as "./DATADIR/Empresa1.MDB");
// - a Windows drive or network path ("C:\Datos\Empresa1.MDB", "\\servidor\datos\...")
//   names a file of another machine: its file name is looked for in the data folder,
//   then in the program folder; when in neither, the path is the one in the data
//   folder, so that the "file does not exist" message says where to put the file;
// - when the exact path is missing, a file whose name (or any folder of the path)
//   differs only in letter case is taken ("EMPRESA1.MDB" for "Empresa1.mdb").

#include <QHash>
#include <QString>
#include <QStringList>

class TStoredPaths {
public:
  // baseFolder: the folder relative paths start from (the program folder);
  // dataFolder: where the files of Windows absolute paths are looked for.
  TStoredPaths(const QString& baseFolder, const QString& dataFolder);

  // The full path for a stored one; empty stays empty.
  QString Resolve(const QString& stored);
  // The existing path that differs from `path` only in letter case, the path itself
  // when it exists or has no such match.
  QString MatchLetterCase(const QString& path);

private:
  const QStringList& Names(const QString& folder);

  QString m_baseFolder;
  QString m_dataFolder;
  // The names in each folder listed so far: one listing serves a whole list read.
  QHash<QString, QStringList> m_listings;
};

// True for "C:\..." and "\\server\..." (and the same with '/').
bool IsWindowsAbsolutePath(const QString& path);
