#include "reports/ReportData.h"

#include <QRegularExpression>
#include <memory>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "reports/ReportDefinition.h"

namespace {

QVariantMap Row(TSQLDataSet& set) {
  QVariantMap row;
  for (int i = 0; i < set.FieldCount(); ++i) row.insert(set.Fields(i).FieldName(), set.Fields(i).Value());
  return row;
}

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

}  // namespace

TReportSource DatabaseReportSource(TDataBaseZUL& db, const TReportDefinition& report, const QString& where) {
  const QString condition = where.trimmed().isEmpty() ? QStringLiteral("1=1") : where;
  QString sql = report.master;
  sql.replace(QLatin1String("{where}"), condition);
  std::shared_ptr<TSQLDataSet> master = db.GetTSQLDataSet(sql);
  master->Open();
  master->First();
  QString detail = report.detail;
  detail.replace(QLatin1String("{where}"), condition);
  return [&db, master, detail](TReportRecord& record) {
    if (master->Eof()) return false;
    record.master = Row(*master);
    record.details.clear();
    if (!detail.isEmpty()) {
      const std::unique_ptr<TSQLDataSet> set = db.GetTSQLDataSet(WithValues(detail, record.master, db));
      set->Open();
      for (set->First(); !set->Eof(); set->Next()) record.details.push_back(Row(*set));
    }
    master->Next();
    return true;
  };
}
