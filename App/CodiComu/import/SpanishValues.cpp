/*
 * Parses dates and numbers written the Spanish way in imported text. Fecha accepts year-first ISO
 * order or day/month/year with "/", "." or "-", each with an optional time. Numero accepts
 * thousands grouped with dots and a decimal comma, or a plain number with either mark. Both return
 * nullopt for anything else.
 */
#include "App/CodiComu/import/SpanishValues.h"

#include <QRegularExpression>

namespace SpanishValues {

std::optional<QDateTime> Fecha(const QString& text) {
  static const QRegularExpression spanish(QStringLiteral(
      R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  static const QRegularExpression iso(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QString trimmed = text.trimmed();
  int day = 0, month = 0, year = 0;
  QRegularExpressionMatch match = iso.match(trimmed);
  if (match.hasMatch()) {
    year = match.captured(1).toInt();
    month = match.captured(2).toInt();
    day = match.captured(3).toInt();
  } else {
    match = spanish.match(trimmed);
    if (!match.hasMatch()) return std::nullopt;
    // For example, "04/03/21 9:30" gives day 4, month 3, year 2021.
    day = match.captured(1).toInt();
    month = match.captured(2).toInt();
    year = match.captured(3).toInt();
    // Two-digit years as the program's forms take them: 30-99 are 19xx, 00-29 are 20xx.
    if (match.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
  }
  const QDate date(year, month, day);
  // Missing time captures are empty and toInt gives 0 for them, so a date alone becomes midnight.
  // QDate and QTime reject out-of-range parts such as 31/02 or 25:00, and those inputs return
  // nullopt.
  const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC);
}

std::optional<double> Numero(const QString& text) {
  // A dot followed by exactly three digits, repeated, counts as grouping: "1.234.567,5" loses its
  // dots and becomes 1234567.5. "1.234" is also read as grouping and gives 1234, while "1.5"
  // matches only the plain pattern and gives 1.5.
  static const QRegularExpression grouped(QStringLiteral(R"(^[+-]?\d{1,3}(\.\d{3})+(,\d+)?$)"));
  // Also accepts a trailing or leading mark, so "5," gives 5 and ",5" gives 0.5.
  static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)"));
  QString number = text.trimmed();
  if (grouped.match(number).hasMatch()) {
    number.remove(u'.');
  } else if (!plain.match(number).hasMatch()) {
    return std::nullopt;
  }
  bool ok = false;
  const double value = number.replace(u',', u'.').toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace SpanishValues
