/*
 * Works out, from a list query's update table, which field ties its rows to a centre, then sets or
 * removes the query's named filter "centro" to match. Apply reads the current centre and asks
 * CentreField for the field. When both are present, it writes the condition "table.field=number",
 * labelled with Caption. Otherwise it removes the filter.
 */
#include "domain/records/CentreListFilter.h"

#include <QRegularExpression>

#include "domain/records/CurrentCentre.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"

namespace CentreListFilter {

QString CentreField(TQuerySQL& query) {
  TSQLDataSet* dataSet = query.DataSet();
  if (!dataSet) return QString();
  const QString table = dataSet->UpdateTable();
  // Tables are named "T01Alumnos": their fields end in the same "T01".
  static const QRegularExpression prefix(QStringLiteral("^(T\\d+)[A-Za-z]"));
  // "T01Alumnos" matches and captures "T01", which gives "IDCentroT01". A table name without a
  // letter right after its digits has no match, so it gets no filter.
  const QRegularExpressionMatch match = prefix.match(table);
  if (!match.hasMatch()) return QString();
  const QString field = QStringLiteral("IDCentro") + match.captured(1);
  // The centres' own table, T20, yields no field, so the centres' list is never narrowed.
  if (field.compare(QStringLiteral("IDCentroT20"), Qt::CaseInsensitive) == 0) return QString();
  // An open dataset must really contain the derived field. A closed one cannot be checked, so the
  // derived name is returned as it is.
  if (dataSet->Active()) return dataSet->FindField(field) ? field : QString();
  return field;
}

QString Caption() {
  const TParametres& prm = Parametres();
  return QStringLiteral("Centro: (%1) %2")
      .arg(prm.AsString(QStringLiteral("PRMCodigoCentroActual")),
           prm.AsString(QStringLiteral("PRMNombreCentroActual")));
}

bool Apply(TQuerySQL& query) {
  const int centre = CurrentCentre::CentroActual();
  const QString field = centre > 0 ? CentreField(query) : QString();
  // A current centre of 0 or less counts as none, and CentreField is not even called.
  if (field.isEmpty()) {
    query.RemoveFilter(QString(kName));
    return false;
  }
  // Only the table's name and a number enter the condition.
  query.SetFilter(
      QString(kName), Caption(),
      query.DataSet()->UpdateTable() + QLatin1Char('.') + field + QLatin1Char('=') + QString::number(centre));
  return true;
}

}  // namespace CentreListFilter
