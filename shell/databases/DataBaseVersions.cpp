#include "shell/databases/DataBaseVersions.h"

#include <QFileInfo>
#include <limits>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/AccessConnection.h"
#include "shell/databases/DataBaseCatalog.h"
#include "shell/databases/TDataBaseFiles.h"

namespace {

const QString kVersionTable = QStringLiteral("TZULVersionInfo");

// Base names of the masters of the other programs of the family, by program name.
struct FamilyMaster {
  const char* program;
  const char* stem;
};
constexpr FamilyMaster kFamilyMasters[] = {
    {"ZUL Lumaresca", "ZULLumaV"},
    {"ZUL-Pravenor", "ZULPravenorv"},
    {"ZUL-Tessalid", "ZULTessalidv"},
    {"ZUL-Omberlin", "ZULOmberlinv"},
    {"ZUL-Quillamar", "ZULQuillamarv"},
    {"ZUL-Bravesk", "ZULBraveskv"},
    {"ZUL-Bravesk Tundral", "ZULBraveskTundralv"},
    {"ZUL-BraveskVerolan", "ZULBraveskVerolanv"},
    {"ZUL-Tessalid A02", "ZULTessalidA02v"},
};

// The master of version 1, when the masters folder is set and the file is there.
QString VersionOneMaster(const TDataBaseFiles& files) {
  if (files.MastersFolder.isEmpty()) return QString();
  QString master;
  try {
    master = files.MasterDataBaseFileName(1);
  } catch (const Exception&) {
    return QString();  // no mask: no master to compare with
  }
  return QFileInfo(master).isFile() ? master : QString();
}

QStringList TablesOf(const QString& file) {
  TDataBaseZUL db;
  ConnectAccessDataBase(db, file, true);
  return DataBaseCatalog::TableNames(db);
}

bool SameTables(QStringList a, QStringList b) {
  a.removeIf([](const QString& name) { return name.compare(kVersionTable, Qt::CaseInsensitive) == 0; });
  b.removeIf([](const QString& name) { return name.compare(kVersionTable, Qt::CaseInsensitive) == 0; });
  return a.join(QLatin1Char(',')).compare(b.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0;
}

// A database without version table: of version 1 when it has exactly the tables of
// the version-1 master; otherwise unknown, or asked for when there is no such master.
void RecogniseProgram(const TDataBaseFiles& files, const QString& file, const QStringList& tables,
                      bool interactive, TDataBaseVersionInfo& info) {
  const QString master = VersionOneMaster(files);
  if (!master.isEmpty()) {
    if (SameTables(tables, TablesOf(master))) {
      info.Name = files.DataBaseAppName(1);
      info.Version = 1;
    }
    return;
  }
  if (!interactive) throw EDatabaseError(ccTranslateFmt(1436, {file}));
  if (!Dialogs::AskYesNo(ccTranslate(1433), TDialogIcon::Error, dbNo)) Abort();
  QString name;
  if (!Dialogs::Current().InputText(ccTranslate(1434), ccTranslate(1435), name)) Abort();
  info.Name = name.trimmed();
  info.Version = 1;
}

QString DeriveMasterFileName(const TDataBaseFiles& files, const TDataBaseVersionInfo& info) {
  if (info.Name.isEmpty()) return QString();
  const QString version = QString::number(info.Version);
  // A file of this program that does not name its master: the masters' own rule.
  if (info.Name.compare(files.DataBaseAppName(info.Version), Qt::CaseInsensitive) == 0) {
    try {
      return QFileInfo(files.MasterDataBaseFileName(info.Version)).completeBaseName();
    } catch (const Exception&) {
      return QString();
    }
  }
  for (const FamilyMaster& family : kFamilyMasters) {
    if (info.Name.compare(QString::fromUtf8(family.program), Qt::CaseInsensitive) == 0) {
      return QString::fromUtf8(family.stem) + version;
    }
  }
  return QString();
}

// The version row's number: a whole number from 1 up ("4", or "4.0" from a column
// that keeps reals). Anything else (NULL, a text, a fraction, zero or less, a number
// beyond int) is a file of unknown format, not an older one: it must not be opened as
// one nor offered for import.
int VersionNumber(const QString& file, const QString& text) {
  QString digits = text.trimmed();
  if (const qsizetype point = digits.indexOf(QLatin1Char('.')); point > 0) {
    const QString fraction = digits.mid(point + 1);
    if (!fraction.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size()) digits.truncate(point);
  }
  bool ok = false;
  const qlonglong number = digits.toLongLong(&ok);
  if (ok && number >= 1 && number <= std::numeric_limits<int>::max()) return static_cast<int>(number);
  const QString shown = text.isNull() ? QStringLiteral("vacío") : QStringLiteral("«%1»").arg(text);
  throw EDatabaseError(
      ccTranslateFmt(1436, {file}) +
      QStringLiteral("\nEl número de versión (%1) no es un número entero válido.").arg(shown));
}

}  // namespace

TDataBaseVersionInfo ReadVersionInfo(const TDataBaseFiles& files, const QString& file, bool interactive) {
  TDataBaseVersionInfo info;
  QStringList tables;
  {
    TDataBaseZUL db;
    ConnectAccessDataBase(db, file, true);
    tables = DataBaseCatalog::TableNames(db);
    if (tables.contains(kVersionTable, Qt::CaseInsensitive)) {
      const bool hasMaster = DataBaseCatalog::HasColumn(db, kVersionTable, QStringLiteral("MasterFileName"));
      const QString sql =
          QStringLiteral("SELECT NombreAplicacion, NumeroVersion%1 FROM TZULVersionInfo LIMIT 1")
              .arg(hasMaster ? QStringLiteral(", MasterFileName") : QString());
      const std::vector<QStringList> rows = DataBaseCatalog::Rows(db, sql);
      if (!rows.empty()) {
        info.Name = rows.front().value(0);
        info.Version = VersionNumber(file, rows.front().value(1));
        info.MasterFileName = rows.front().value(2).trimmed();
      }
    }
  }
  if (!tables.contains(kVersionTable, Qt::CaseInsensitive))
    RecogniseProgram(files, file, tables, interactive, info);
  if (info.MasterFileName.isEmpty()) info.MasterFileName = DeriveMasterFileName(files, info);
  return info;
}

int CheckDataBaseVersion(const TDataBaseFiles& files, const QString& file, int programVersion,
                         bool acceptOlder, bool acceptNewer) {
  const TDataBaseVersionInfo info = ReadVersionInfo(files, file, false);
  const QString expected = files.DataBaseAppName(programVersion);
  if (info.Name.compare(expected, Qt::CaseInsensitive) != 0) {
    throw EDatabaseError(ccTranslateFmt(1400, {file, info.Name, expected}));
  }
  if (info.Version > programVersion && !acceptNewer) {
    throw EDatabaseError(ccTranslateFmt(1401, {file, info.Version, programVersion}));
  }
  if (info.Version < programVersion && !acceptOlder) {
    throw EDatabaseError(ccTranslateFmt(1402, {file, info.Version}));
  }
  return info.Version;
}
