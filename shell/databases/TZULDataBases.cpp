#include "shell/databases/TZULDataBases.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <array>
#include <utility>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/os/ExecutableFolder.h"
#include "shell/databases/StoredPath.h"

namespace {

const QString kListSection = QStringLiteral("BASES_DE_DATOS");
const QString kSectionStem = QStringLiteral("BDEmpresa");

QString BaseOrExecutable(const QString& base) {
  return QDir::cleanPath(base.isEmpty() ? ExecutableFolder::Path() : base);
}

QStringList FolderNames(const QString& folder) { return folder.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// The mount point of the nearest existing folder of a path; empty when unknown.
QString StorageRoot(const QString& path) {
  QFileInfo info(path);
  while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath()) {
    info.setFile(info.absolutePath());
  }
  const QStorageInfo storage(info.absoluteFilePath());
  return storage.isValid() ? storage.rootPath() : QString();
}

// The keys of a database's section with the values to store.
using TRecordValues = std::array<std::pair<QString, QString>, 4>;

TRecordValues RecordValues(const QString& baseFolder, const TZULDataBase& database) {
  return {{{QStringLiteral("Nombre"), database.Nombre},
           {QStringLiteral("Archivo"), MakeRelativePath(baseFolder, database.Archivo)},
           {QStringLiteral("SystemDataBase"), MakeRelativePath(baseFolder, database.SystemDataBase)},
           {QStringLiteral("Version"), QString::number(database.Version)}}};
}

// A value the file cannot hold refuses the whole record before anything changes.
void CheckRecord(const QString& section, const TZULDataBase& database, const TRecordValues& values) {
  TIniFile::CheckWritable(kListSection, section, database.Nombre);
  for (const auto& [key, value] : values) TIniFile::CheckWritable(section, key, value);
}

}  // namespace

QString MakeRelativePath(const QString& base, const QString& path) {
  // Empty and already relative paths are kept as they are.
  if (path.isEmpty() || QDir::isRelativePath(path)) return path;
  const QString baseFolder = BaseOrExecutable(base);
  const QString cleanPath = QDir::cleanPath(path);
  const int slash = cleanPath.lastIndexOf(QLatin1Char('/'));
  const QString fileName = cleanPath.mid(slash + 1);
  const QStringList baseParts = FolderNames(baseFolder);
  const QStringList pathParts = FolderNames(cleanPath.left(slash));

  qsizetype common = 0;
  while (common < baseParts.size() && common < pathParts.size() && baseParts[common] == pathParts[common])
    ++common;
  // Nothing in common but "/", or another file system: a relative path would not
  // survive moving the program, so the path stays absolute.
  if (common == 0) return path;
  const QString baseRoot = StorageRoot(baseFolder);
  const QString pathRoot = StorageRoot(cleanPath);
  if (!baseRoot.isEmpty() && !pathRoot.isEmpty() && baseRoot != pathRoot) return path;

  QString result;
  if (common == baseParts.size()) {
    result = QStringLiteral("./");
  } else {
    for (qsizetype i = common; i < baseParts.size(); ++i) result += QStringLiteral("../");
  }
  for (qsizetype i = common; i < pathParts.size(); ++i) result += pathParts[i] + QLatin1Char('/');
  return result + fileName;
}

QString ExpandRelativePath(const QString& base, const QString& path) {
  if (path.isEmpty()) return path;
  if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
  return QDir::cleanPath(BaseOrExecutable(base) + QLatin1Char('/') + path);
}

TZULDataBases::TZULDataBases(const QString& iniFileName, const QString& baseFolder)
    : m_iniFileName(iniFileName), m_baseFolder(baseFolder) {}

TZULDataBases::~TZULDataBases() = default;

// Every reader of the list goes through here: the file is read and its faults told
// once, however many parts of the program ask for it afterwards.
TIniFile& TZULDataBases::GetIniFile() {
  if (m_ini) return *m_ini;
  auto ini = std::make_unique<TIniFile>();
  QString report;
  try {
    ini->Load(m_iniFileName);
    report = ini->ProblemsReport();
  } catch (const EIniFileError& e) {
    m_unreadable = true;
    report =
        e.Message() + QStringLiteral(
                          "\n\nLa lista de bases de datos queda vacía y no se guardará nada en ese archivo "
                          "mientras no se pueda leer.");
  }
  m_ini = std::move(ini);
  if (!report.isEmpty()) Dialogs::Current().Notify(Dialogs::AppTitle(), report, TDialogIcon::Warning);
  return *m_ini;
}

void TZULDataBases::SaveIniFile() {
  TIniFile& ini = GetIniFile();
  if (!m_unreadable) ini.Save();
}

int TZULDataBases::DataBaseCount() { return GetIniFile().KeyCount(kListSection); }

QString TZULDataBases::SectionName(int index) {
  TIniFile& ini = GetIniFile();
  if (index < 0 || index >= ini.KeyCount(kListSection)) {
    throw Exception(QString::fromUtf8("No existe la sección índice ") + QString::number(index));
  }
  return ini.KeyAt(kListSection, index);
}

// Keys match without regard to case, as in the INI file itself.
int TZULDataBases::IndexOfSection(const QString& section) {
  return GetIniFile().IndexOfKey(kListSection, section);
}

QString TZULDataBases::DataFolder() const {
  return m_dataFolder.isEmpty() ? BaseOrExecutable(m_baseFolder) + QStringLiteral("/DATADIR") : m_dataFolder;
}

TZULDataBase TZULDataBases::ReadSection(const QString& section, TStoredPaths& paths) {
  const TIniFile& ini = GetIniFile();
  TZULDataBase database;
  database.Nombre = ini.ReadString(section, QStringLiteral("Nombre"));
  database.Version = ini.ReadInteger(section, QStringLiteral("Version"), 0);
  database.Archivo = paths.Resolve(ini.ReadString(section, QStringLiteral("Archivo")));
  database.SystemDataBase = paths.Resolve(ini.ReadString(section, QStringLiteral("SystemDataBase")));
  return database;
}

TZULDataBase TZULDataBases::ReadDataBase(int index) {
  const QString section = SectionName(index);
  TStoredPaths paths(m_baseFolder, DataFolder());
  return ReadSection(section, paths);
}

std::vector<TZULDataBase> TZULDataBases::ReadDataBases() {
  TIniFile& ini = GetIniFile();
  TStoredPaths paths(m_baseFolder, DataFolder());  // one listing of each folder for the whole list
  std::vector<TZULDataBase> databases;
  const int count = ini.KeyCount(kListSection);
  databases.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) databases.push_back(ReadSection(ini.KeyAt(kListSection, i), paths));
  return databases;
}

void TZULDataBases::WriteDataBase(const QString& section, const TZULDataBase& database, bool save) {
  TIniFile& ini = GetIniFile();
  const TRecordValues values = RecordValues(m_baseFolder, database);
  CheckRecord(section, database, values);
  ini.WriteString(kListSection, section, database.Nombre);
  for (const auto& [key, value] : values) ini.WriteString(section, key, value);
  if (save) SaveIniFile();
}

void TZULDataBases::WriteDataBaseAt(int index, const TZULDataBase& database, bool save) {
  WriteDataBase(SectionName(index), database, save);
}

int TZULDataBases::AddDataBase(const TZULDataBase& database) {
  TIniFile& ini = GetIniFile();
  QString section;
  for (int n = 1;; ++n) {
    section = kSectionStem + QString::number(n);
    if (!ini.ValueExists(kListSection, section)) break;
  }
  // Refused values change nothing: checked before the old section goes.
  CheckRecord(section, database, RecordValues(m_baseFolder, database));
  // A section left behind without its list key must not lend the new database its old values.
  ini.EraseSection(section);
  WriteDataBase(section, database);
  return IndexOfSection(section);
}

void TZULDataBases::DeleteDataBase(int index) {
  const QString section = SectionName(index);
  TIniFile& ini = GetIniFile();
  ini.DeleteKey(kListSection, section);
  ini.EraseSection(section);
  SaveIniFile();
}
