/*
 * Parses free text into a date-time or a number by Spanish conventions. Fecha tries a fast
 * slash-only reader first, then an ISO pattern, then a Spanish pattern with any separator and an
 * optional time. Number tries plain digits, then dotted thousands with a decimal comma, then a
 * plain decimal with either a point or a comma.
 */
#include "services/import/SpanishValues.h"

#include <QRegularExpression>

namespace {

// The digits of text[from, to) as a number; -1 when any is not a digit.
qint64 Digits(QStringView text, qsizetype from, qsizetype to) {
  // An empty range yields 0, so callers keep their ranges non-empty.
  qint64 value = 0;
  for (qsizetype i = from; i < to; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// dd/mm/yyyy (or with "." or "-"), the usual form, read without the expressions.
std::optional<QDate> FechaCorta(QStringView text) {
  const qsizetype first = text.indexOf(u'/') > 0 ? text.indexOf(u'/') : -1;
  // The first slash must sit at index 1 or 2, and the second must leave exactly four characters
  // for the year. For example, "5/3/2024" has slashes at 1 and 3 and length 8.
  if (first < 1 || first > 2 || text.size() - first < 7) return std::nullopt;
  const qsizetype second = text.indexOf(u'/', first + 1);
  if (second - first < 2 || second - first > 3 || text.size() - second != 5) return std::nullopt;
  const qint64 day = Digits(text, 0, first), month = Digits(text, first + 1, second),
               year = Digits(text, second + 1, text.size());
  // Any non-digit part returns none, so the caller falls back to the regular expressions.
  if (day < 0 || month < 0 || year < 0) return std::nullopt;
  return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

}  // namespace

namespace SpanishValues {

std::optional<QDateTime> Fecha(const QString& text) {
  static const QRegularExpression spanish(QStringLiteral(
      R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  static const QRegularExpression iso(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QString trimmed = text.trimmed();
  if (const std::optional<QDate> shortDate = FechaCorta(trimmed)) {
    // A well-formed but impossible date such as 31/02/2024 is refused here, without trying the
    // patterns.
    if (!shortDate->isValid()) return std::nullopt;
    return QDateTime(*shortDate, QTime(0, 0), Qt::UTC);
  }
  int day = 0, month = 0, year = 0;
  QRegularExpressionMatch match = iso.match(trimmed);
  if (match.hasMatch()) {
    year = match.captured(1).toInt();
    month = match.captured(2).toInt();
    day = match.captured(3).toInt();
  } else {
    match = spanish.match(trimmed);
    if (!match.hasMatch()) return std::nullopt;
    day = match.captured(1).toInt();
    month = match.captured(2).toInt();
    year = match.captured(3).toInt();
    // Two-digit years as the program's forms take them: 30-99 are 19xx, 00-29 are 20xx.
    if (match.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
  }
  const QDate date(year, month, day);
  // Absent time groups capture empty text, which toInt turns into 0, so a date alone gets
  // midnight.
  const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC);
}

std::optional<double> Number(const QString& text) {
  static const QRegularExpression grouped(QStringLiteral(R"(^[+-]?\d{1,3}(\.\d{3})+(,\d+)?$)"));
  static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)"));
  QString number = text.trimmed();
  // Plain digits, the usual code, read without the expressions.
  if (!number.isEmpty() && number.size() <= 15 && Digits(number, 0, number.size()) >= 0)
    return static_cast<double>(number.toLongLong());
  // Example: "1.234,5" matches grouped, loses its dots and becomes 1234.5. "1.5" fails grouped,
  // since it has one digit after the dot, and reads as 1.5 through plain.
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
