/*
 * Builds minimal JSON list-report definitions around given queries, and gives the report tests a
 * way to seed and inspect the school file. WritingReportDefinition passes each case of
 * kWritingReports to ListDefinition. WriteTwoStudents creates the starting data. SchoolState folds
 * the students' names, any stray tables and a non-zero user version into one string, which reads
 * "Ana Eva" only while none of these has changed.
 */
#include "tests/reports/WritingReports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

// The single item prints NombreT01, 80 wide, in a groupHeader band 5 high.
QByteArray ListDefinition(const QString& name, const QString& master, const QString& detail) {
  QJsonObject item{{QStringLiteral("text"), QStringLiteral("[NombreT01]")}, {QStringLiteral("w"), 80}};
  QJsonObject band{{QStringLiteral("height"), 5}, {QStringLiteral("items"), QJsonArray{item}}};
  QJsonObject o{{QStringLiteral("name"), name},
                {QStringLiteral("kind"), 104},
                {QStringLiteral("dataObject"), QStringLiteral("T01Alumnos")},
                {QStringLiteral("master"), master},
                {QStringLiteral("bands"), QJsonObject{{QStringLiteral("groupHeader"), band}}}};
  // The "detail" key is written only when detail is non-empty, so passing "" gives a report with a
  // master query only.
  if (!detail.isEmpty()) o.insert(QStringLiteral("detail"), detail);
  return QJsonDocument(o).toJson();
}

QByteArray WritingReportDefinition(const TWritingReport& report) {
  return ListDefinition(QStringLiteral("Malo"), QString::fromUtf8(report.master),
                        QString::fromUtf8(report.detail));
}

void WriteTwoStudents(TDataBaseZUL& db) {
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, NombreT01) VALUES (1, 'Ana'), (2, 'Eva')"));
}

QString SchoolState(TDataBaseZUL& db) {
  QStringList state;
  // A failing read, such as after a DROP, is added to the state text instead of throwing, so the
  // comparison fails and shows the reason.
  try {
    auto names = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01 FROM T01Alumnos ORDER BY CodigoT01"));
    names->Open();
    for (; !names->Eof(); names->Next()) state << names->Fields(0).AsString();
  } catch (const Exception& e) {
    state << e.Message();
  }
  // "Intrusa" is the table the CREATE case would make and "otra" the schema the ATTACH case would
  // add. Names are matched case-insensitively.
  for (const char* table : {"Intrusa", "otra"}) {
    if (db.ObjectNames(TSchemaObject::Table).contains(QLatin1String(table), Qt::CaseInsensitive))
      state << QStringLiteral("tabla %1").arg(QLatin1String(table));
  }
  auto version = db.GetTSQLDataSet(QStringLiteral("SELECT user_version FROM pragma_user_version"));
  version->Open();
  if (version->Fields(0).AsInteger() != 0)
    state << QStringLiteral("versión %1").arg(version->Fields(0).AsInteger());
  return state.join(QLatin1Char(' '));
}
