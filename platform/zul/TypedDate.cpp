/*
 * Parses a typed date into a QDate: the text is split on runs of '/', '.', '-' and spaces or, when
 * it is one run of 4, 6 or 8 digits, cut into day, month and an optional year. Each part must be 1
 * to 4 digits, day and month at most 2, and a three-digit year is refused. FullYear widens a short
 * year, a missing year takes today's, and QDate rejects impossible days.
 */
#include "platform/zul/TypedDate.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/core/Exceptions.h"

namespace {

EConvertError NoDate(const QString& text) {
  return EConvertError(
      QStringLiteral("«%1» no es una fecha válida. Escríbala como día/mes/año, por ejemplo 14/03/2012.")
          .arg(text));
}

// A year of one or two digits, in the century it most likely means.
int FullYear(const QString& digits) {
  const int year = digits.toInt();
  if (digits.size() > 2) return year;
  // "69" gives 2069 and "70" gives 1970; a single digit "5" gives 2005.
  return year < 70 ? 2000 + year : 1900 + year;
}

}  // namespace

QDate TypedDate(const QString& typed, const QDate& today) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return QDate();
  static const QRegularExpression separators(QStringLiteral("[/.\\- ]+"));
  QStringList parts = text.split(separators, Qt::SkipEmptyParts);
  if (parts.size() == 1) {
    // The digits alone: ddmm, ddmmyy or ddmmyyyy.
    const QString digits = parts.front();
    if (digits.size() != 4 && digits.size() != 6 && digits.size() != 8) throw NoDate(typed);
    // "140312" becomes 14, 03 and 12; "1403" has no year part and takes today's year.
    parts = {digits.left(2), digits.mid(2, 2)};
    if (digits.size() > 4) parts.append(digits.mid(4));
  }
  if (parts.size() < 2 || parts.size() > 3) throw NoDate(typed);
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 4) throw NoDate(typed);
    for (QChar c : part) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw NoDate(typed);
    }
  }
  if (parts[0].size() > 2 || parts[1].size() > 2 || (parts.size() == 3 && parts[2].size() == 3))
    throw NoDate(typed);
  const int year = parts.size() == 3 ? FullYear(parts[2]) : today.year();
  // Checked before building the date, so that the message names the allowed years rather than a
  // generic refusal.
  if (year < kTypedDateFirstYear || year > kTypedDateLastYear) {
    throw EConvertError(QStringLiteral("«%1» no es una fecha válida: el año debe estar entre %2 y %3.")
                            .arg(typed)
                            .arg(kTypedDateFirstYear)
                            .arg(kTypedDateLastYear));
  }
  const QDate date(year, parts[1].toInt(), parts[0].toInt());
  if (!date.isValid()) throw NoDate(typed);
  return date;
}
