#pragma once
// The list of known company databases, kept in the application's INI file: section
// "BASES_DE_DATOS" lists one key per database (its section name), in list order; each
// database has a section with "Nombre", "Archivo", "SystemDataBase" and "Version".
// Paths are stored relative to the executable folder when they can be; the paths of
// the Windows versions are read as StoredPath.h tells. Every change is saved to the
// file at once.
// The file is opened at the first access, once: what it had to pass over (damaged or
// repeated lines) or why it could not be read at all is told to the person once, as
// one warning through Dialogs. A file that could not be read leaves an empty list
// that is never saved over it.
// Reading the list takes time proportional to its length.

#include <QString>
#include <memory>
#include <vector>

#include "shell/databases/TZULDataBase.h"

class TIniFile;
class TStoredPaths;

class TZULDataBases {
public:
  // iniFileName: the application file's path with ".INI"; opened at the first access.
  // baseFolder: the folder paths are made relative to (the executable folder).
  // The data folder (where the files of Windows absolute paths are looked for) is
  // baseFolder + "/DATADIR" until SetDataFolder says otherwise.
  TZULDataBases(const QString& iniFileName, const QString& baseFolder);
  ~TZULDataBases();

  void SetDataFolder(const QString& folder) { m_dataFolder = folder; }

  int DataBaseCount();
  QString SectionName(int index);  // raises "No existe la sección índice N"
  int IndexOfSection(const QString& section);
  TZULDataBase ReadDataBase(int index);
  // Every database of the list, in order.
  std::vector<TZULDataBase> ReadDataBases();
  // save = false leaves the saving to a later SaveIniFile (a batch of changes).
  void WriteDataBase(const QString& section, const TZULDataBase& database, bool save = true);
  void WriteDataBaseAt(int index, const TZULDataBase& database, bool save = true);
  // Under the first free section "BDEmpresa1", "BDEmpresa2"...; returns its index.
  int AddDataBase(const TZULDataBase& database);
  void DeleteDataBase(int index);
  TIniFile& GetIniFile();
  void SaveIniFile();

private:
  TZULDataBase ReadSection(const QString& section, TStoredPaths& paths);
  QString DataFolder() const;

  QString m_iniFileName;
  QString m_baseFolder;
  QString m_dataFolder;
  std::unique_ptr<TIniFile> m_ini;
  bool m_unreadable = false;  // the file could not be read: it is never saved over
};

// Path conversion for the INI file; an empty base means the executable folder.
QString MakeRelativePath(const QString& base, const QString& path);
QString ExpandRelativePath(const QString& base, const QString& path);
