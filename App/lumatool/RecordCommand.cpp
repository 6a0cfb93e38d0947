#include "App/lumatool/RecordCommand.h"

#include <QRegularExpression>

#include "App/lumatool/CompanyFile.h"
#include "App/lumatool/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

// The table as the file's catalogue names it (names compare without regard to case,
// as the engine's do).
QString ExistingTable(TDataBaseZUL& db, const QString& name) {
  for (const QString& table : db.ObjectNames(TSchemaObject::Table)) {
    if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
  }
  throw Exception(QStringLiteral("No existe la tabla «%1»").arg(name));
}

// The one column that makes up the table's primary key.
QString KeyColumn(TDataBaseZUL& db, const QString& table) {
  QStringList keys;
  for (const TTableColumn& column : db.TableColumns(table)) {
    if (column.primaryKey) keys << column.name;
  }
  if (keys.size() != 1) {
    throw Exception(QStringLiteral("La tabla %1 no tiene una clave principal de un solo campo").arg(table));
  }
  return keys.front();
}

// Jet names its identifiers between brackets, which cannot hold a closing one.
QString Bracketed(const QString& name) {
  if (name.contains(QLatin1Char(']'))) {
    throw Exception(QStringLiteral("El nombre «%1» no se puede usar en una consulta").arg(name));
  }
  return QLatin1Char('[') + name + QLatin1Char(']');
}

void ShowRecord(TDataBaseZUL& db, const QString& tableName, const QString& keyText, QTextStream& out) {
  const QString table = ExistingTable(db, tableName);
  const QString keyColumn = KeyColumn(db, table);
  const auto missing = [&] {
    return Exception(
        QStringLiteral("No existe ningún registro con la clave %1 en la tabla %2").arg(keyText, table));
  };
  // A whole number written plainly: no spaces, no decimals, nothing the engine
  // would read as another value.
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
  bool isNumber = false;
  const qint64 key = wholeNumber.match(keyText).hasMatch() ? keyText.toLongLong(&isNumber) : 0;
  if (!isNumber) throw missing();
  // The translator binds the literal as a parameter; the names come from the catalogue.
  auto record = db.GetTSQLDataSet(
      QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
          .arg(Bracketed(table), Bracketed(keyColumn), db.ConvertToSqlString(TFieldType::ftLargeint, key)));
  record->Open();
  if (record->IsEmpty()) throw missing();
  for (int i = 0; i < record->FieldCount(); ++i) {
    TField& field = record->Fields(i);
    out << field.FieldName() << '\t' << FormatValue(field) << '\n';
  }
}

}  // namespace

std::optional<int> RunRecordCommand(const QStringList& args, QTextStream& out) {
  if (args.value(0) != QLatin1String("record")) return std::nullopt;
  if (args.size() != 5 || args.at(1) != QLatin1String("show") || args.at(2).isEmpty() ||
      args.at(3).isEmpty() || args.at(4).isEmpty()) {
    throw TToolUsageError{QStringLiteral("Indique el archivo, la tabla y la clave del registro")};
  }
  TDataBaseZUL db;
  OpenCompanyFile(db, args.at(2), true);
  ShowRecord(db, args.at(3), args.at(4), out);
  return 0;
}
