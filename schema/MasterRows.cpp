/*
 * Seeds a new company database with reference rows inside one transaction. Write checks each
 * target with Empty, a COUNT query with an optional WHERE condition, and inserts only what is
 * absent.
 */
#include "schema/MasterRows.h"

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"

namespace MasterRows {

namespace {

bool Empty(TDataBaseZUL& db, const QString& table, const QString& condition = QString()) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  auto rows = db.GetTSQLDataSet(sql);
  rows->Open();
  // COUNT(*) without grouping yields exactly one row, so the first field is read without checking
  // Eof.
  return rows->Fields(0).AsInteger() == 0;
}

}  // namespace

const QStringList& TiposIva() {
  static const QStringList rates = {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("10"),
                                    QStringLiteral("21")};
  return rates;
}

void Write(TDataBaseZUL& db) {
  TTransaction transaction(db);
  for (const QString& rate : TiposIva()) {
    // Each rate is checked by its own value: a database that already holds 21 gains only 0, 4 and
    // 10.
    if (Empty(db, QStringLiteral("T22TiposIva"), QStringLiteral("TPCIvaT22=") + rate))
      db.ExecuteSQL(QStringLiteral("INSERT INTO T22TiposIva (TPCIvaT22) VALUES (") + rate + QLatin1Char(')'));
  }
  // The series and the payment methods are checked per table, not per row: any existing series
  // stops series A from being added, and one existing payment method stops both inserts.
  if (Empty(db, QStringLiteral("T18Series"))) {
    db.ExecuteSQL(QStringLiteral(
        "INSERT INTO T18Series (SerieT18, NSiguienteFacturaT18, ActivaT18) VALUES ('A', 1, TRUE)"));
  }
  if (Empty(db, QStringLiteral("T17FormasCobro"))) {
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17) "
                       "VALUES ('EF', 'Efectivo', FALSE)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17) "
                       "VALUES ('DB', 'Domiciliación bancaria', TRUE)"));
  }
  transaction.Commit();
}

}  // namespace MasterRows
