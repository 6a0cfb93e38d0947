// The import statements of a master and their removal from a new database. The
// statements are rows of TZULImportQueries (see docs/DATABASE_VERSIONS.md).

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/AccessConnection.h"
#include "shell/databases/DataBaseCatalog.h"
#include "shell/databases/DataBaseVersions.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace {

const QString kQueriesTable = QStringLiteral("TZULImportQueries");
const QString kVersionsTable = QStringLiteral("TZULImportVersions");
const QString kImportMark = QStringLiteral("CIMP");

struct ImportQuery {
  QString name;
  QString statement;
};

std::vector<ImportQuery> ReadQueries(TDataBaseZUL& db) {
  std::vector<ImportQuery> queries;
  if (!DataBaseCatalog::HasTable(db, kQueriesTable)) return queries;
  for (const QStringList& row :
       DataBaseCatalog::Rows(db, QStringLiteral("SELECT Nombre, Sentencia FROM TZULImportQueries"))) {
    if (row.value(0).trimmed().isEmpty()) continue;
    queries.push_back(ImportQuery{row.value(0).trimmed(), row.value(1)});
  }
  return queries;
}

// import_file('name'): the full path of the file `name` in the folder of the file the
// statements run on. A step file that is not there is an error, not a new empty file.
void RegisterImportFile(TDataBaseZUL& db, const QString& folder) {
  db.AddFunction(QStringLiteral("import_file"), 1, [folder](const QVariantList& args) -> QVariant {
    const QVariant& arg = args.value(0);
    const QString name = arg.isNull() ? QString() : QFileInfo(arg.toString()).fileName();
    const QString path = QDir(folder).filePath(name);
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
      throw EDatabaseError(QString::fromUtf8("No se encuentra el archivo de traspaso \"%1\"").arg(path));
    }
    return path;
  });
}

// Runs one import statement; what it attached is detached again, and a statement
// that leaves a transaction open is refused.
void RunStatement(TDataBaseZUL& db, const QString& statement) {
  db.ExecuteNativeSQL(statement);
  if (db.EngineInTransaction()) {
    db.ExecuteNativeSQL(QStringLiteral("ROLLBACK"));
    throw EDatabaseError(QString::fromUtf8("La consulta de importación deja una transacción abierta"));
  }
  db.DetachAttached();
}

bool IsImportObject(const QString& name, const QString& prefix) {
  return name.startsWith(prefix, Qt::CaseInsensitive) ||
         name.left(4).compare(kImportMark, Qt::CaseInsensitive) == 0;
}

}  // namespace

int RunImportQueries(const QString& file, const QString& prefix) {
  TProgressScope progress(ccTranslate(1405), QStringLiteral("Preparando..."), false, 0, true);
  QString step;
  try {
    step = ccTranslate(1406);
    TDataBaseZUL db;
    ConnectAccessDataBase(db, file, false);

    step = ccTranslate(1407);
    std::vector<ImportQuery> queries = ReadQueries(db);
    const int count = static_cast<int>(queries.size());

    step = ccTranslateFmt(1408, {count});
    std::stable_sort(queries.begin(), queries.end(), [](const ImportQuery& a, const ImportQuery& b) {
      return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    // The statements reach the other files of the chain through import_file(),
    // resolved against this file's folder; the process's current folder is left alone.
    step = ccTranslate(1409);
    RegisterImportFile(db, QFileInfo(file).absolutePath());

    const QString wanted = prefix + kImportMark;
    int executed = 0;
    for (int i = 0; i < count; ++i) {
      SetProgressCount(QStringLiteral("Ejecutando consulta"), i, count);
      const ImportQuery& query = queries[static_cast<std::size_t>(i)];
      if (!query.name.startsWith(wanted, Qt::CaseInsensitive)) continue;
      step = ccTranslateFmt(1412, {query.name, i + 1, count});
      RunStatement(db, query.statement);
      ++executed;
    }
    return executed;
  } catch (const EAbort&) {
    throw;
  } catch (Exception& e) {
    e.SetMessage(ccTranslate(1415) + QStringLiteral("\nDataBase: \"") + file + QStringLiteral("\"\nERROR: ") +
                 step + QStringLiteral("\n\n") + e.Message());
    throw;
  }
}

void RemoveImportObjects(const QString& file) {
  TDataBaseZUL db;
  ConnectAccessDataBase(db, file, false);
  QStringList prefixes{kImportMark};
  const bool hasVersions = DataBaseCatalog::HasTable(db, kVersionsTable);
  if (hasVersions) {
    for (const QStringList& row : DataBaseCatalog::Rows(
             db, QStringLiteral("SELECT PrefijoConsultas FROM TZULImportVersions ORDER BY rowid"))) {
      const QString prefix = row.value(0).trimmed();
      if (!prefix.isEmpty()) prefixes.append(prefix);
    }
  }
  const bool hasQueries = DataBaseCatalog::HasTable(db, kQueriesTable);

  TTransaction transaction(db);
  for (const QString& prefix : prefixes) {
    // Stored queries first (views), then tables; the bookkeeping tables last.
    for (const QString& view : DataBaseCatalog::ObjectNames(db, TSchemaObject::View)) {
      if (IsImportObject(view, prefix))
        db.ExecuteNativeSQL(QStringLiteral("DROP VIEW ") + DataBaseCatalog::QuoteName(view));
    }
    for (const QString& table : DataBaseCatalog::TableNames(db)) {
      if (table.compare(kVersionsTable, Qt::CaseInsensitive) == 0 ||
          table.compare(kQueriesTable, Qt::CaseInsensitive) == 0) {
        continue;
      }
      if (IsImportObject(table, prefix)) {
        db.ExecuteNativeSQL(QStringLiteral("DROP TABLE ") + DataBaseCatalog::QuoteName(table));
      }
    }
  }
  if (hasQueries)
    db.ExecuteNativeSQL(QStringLiteral("DROP TABLE ") + DataBaseCatalog::QuoteName(kQueriesTable));
  if (hasVersions)
    db.ExecuteNativeSQL(QStringLiteral("DROP TABLE ") + DataBaseCatalog::QuoteName(kVersionsTable));
  transaction.Commit();
}
