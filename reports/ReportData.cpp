/*
 * Turns a report definition's two SQL texts into a record source for the layout. The condition is
 * put in place of "{where}" in both texts up front. Each query is checked as one read-only SELECT
 * before it opens, and any engine error is raised again with the report's name and a shortened
 * copy of the query. The master query opens when the source is made, and each call of the returned
 * callable then yields one master row and runs the detail query with that row's values.
 */
#include "reports/ReportData.h"

#include <QRegularExpression>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/zul/TConnectionSafety.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "reports/ReportDefinition.h"

namespace {

// How much of a query a message shows.
constexpr qsizetype kQueryShown = 300;

// Field names are the keys, so when two columns share a name only the later column's value is
// kept.
QVariantMap Row(TSQLDataSet& set) {
  QVariantMap row;
  for (int i = 0; i < set.FieldCount(); ++i) row.insert(set.Fields(i).FieldName(), set.Fields(i).Value());
  return row;
}

// Each ":Name" becomes ValorSQL's rendering of that master value, and a name absent from the map
// is rendered from an empty QVariant. For "WHERE Cab = :IdCab" and a row with IdCab 7, the text
// holds whatever ValorSQL gives for 7.
QString WithValues(const QString& sql, const QVariantMap& master, const TDataBaseZUL& db) {
  static const QRegularExpression param(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
  QString out;
  qsizetype last = 0;
  for (auto it = param.globalMatch(sql); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(sql).mid(last, m.capturedStart() - last);
    out += ValorSQL(db, master.value(m.captured(1)));
    last = m.capturedEnd();
  }
  out += QStringView(sql).mid(last);
  return out;
}

// A blank or whitespace-only condition becomes "1=1", so that "WHERE {where}" stays valid SQL.
QString Condition(const QString& where) { return where.trimmed().isEmpty() ? QStringLiteral("1=1") : where; }

QString WithCondition(QString sql, const QString& where) {
  sql.replace(QLatin1String("{where}"), Condition(where));
  return sql;
}

QString Shown(const QString& sql) {
  const QString text = sql.simplified();
  // Whitespace is collapsed first, and the text is then cut at 300 characters and ended with an
  // ellipsis.
  return text.size() <= kQueryShown ? text : text.left(kQueryShown) + QChar(0x2026);
}

// Refuses the query unless it is one read-only SELECT.
void CheckQuery(TDataBaseZUL& db, const QString& reportName, const QString& sql) {
  bool readOnly = false;
  try {
    readOnly = TConnectionSafety::IsReadOnlyQuery(db, sql);
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(QStringLiteral("La consulta del informe «%1» no es válida: %2. Consulta: %3")
                             .arg(reportName, e.Message(), Shown(sql)));
  }
  if (!readOnly) {
    throw EDatabaseError(
        QStringLiteral("La consulta del informe «%1» no es una consulta de solo lectura (SELECT): %2")
            .arg(reportName, Shown(sql)));
  }
}

// Opens a checked query; an error of the engine names the report.
std::unique_ptr<TSQLDataSet> OpenQuery(TDataBaseZUL& db, const QString& reportName, const QString& sql) {
  CheckQuery(db, reportName, sql);
  std::unique_ptr<TSQLDataSet> set = db.GetTSQLDataSet(sql);
  try {
    set->Open();
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(QStringLiteral("La consulta del informe «%1» ha fallado: %2. Consulta: %3")
                             .arg(reportName, e.Message(), Shown(sql)));
  }
  return set;
}

}  // namespace

void CheckReportQueries(TDataBaseZUL& db, const TReportDefinition& report, const QString& where) {
  CheckQuery(db, report.name, WithCondition(report.master, where));
  // The detail is checked with an empty map, so each ":Field" is rendered from an empty value.
  if (!report.detail.isEmpty())
    CheckQuery(db, report.name, WithValues(WithCondition(report.detail, where), QVariantMap(), db));
}

TReportSource DatabaseReportSource(TDataBaseZUL& db, const TReportDefinition& report, const QString& where) {
  // Converted to shared_ptr because the std::function returned must hold a copyable callable.
  std::shared_ptr<TSQLDataSet> master = OpenQuery(db, report.name, WithCondition(report.master, where));
  master->First();
  const QString detail = report.detail.isEmpty() ? QString() : WithCondition(report.detail, where);
  // `db` is captured by reference, so the database must outlive every call of the source.
  return [&db, name = report.name, master, detail](TReportRecord& record) {
    if (master->Eof()) return false;
    record.master = Row(*master);
    record.details.clear();
    if (!detail.isEmpty()) {
      // The detail query is checked and opened again for each master row, with that row's values
      // put in.
      const std::unique_ptr<TSQLDataSet> set = OpenQuery(db, name, WithValues(detail, record.master, db));
      for (set->First(); !set->Eof(); set->Next()) record.details.push_back(Row(*set));
    }
    master->Next();
    return true;
  };
}
