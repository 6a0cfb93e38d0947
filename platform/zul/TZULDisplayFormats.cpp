/*
 * Converts field values to text and back, choosing the rule by TFieldType. DisplayText differs
 * from EditText only for amounts: these go through FormatCurrency, which uses the plugged
 * formatter when one is set and otherwise two decimals with a comma and dot grouping. EditText
 * writes raw values with a decimal comma and fixed date and time patterns. ParseText trims the
 * text and maps empty to null. It then sends the text to integer range checks, amount parsing,
 * TypedDate for dates or a few time patterns. Any failure raises EConvertError through NotA. The
 * only shared state is the formatter.
 */
#include "platform/zul/TZULDisplayFormats.h"

#include <QDate>
#include <limits>

#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"
#include "platform/zul/TypedDate.h"

namespace {

// It holds an empty std::function until SetCurrencyFormatter gives it one, and FormatCurrency
// tests it on every call.
TZULDisplayFormats::CurrencyFormatter& Formatter() {
  static TZULDisplayFormats::CurrencyFormatter formatter;
  static const ProcessSlots::Registration slot{
      ProcessSlots::ValueSlot("DisplayFormats.CurrencyFormatter", formatter)};
  return formatter;
}

// "1234567,50" -> "1.234.567,50".
QString GroupThousands(const QString& fixed) {
  const int comma = fixed.indexOf(QLatin1Char(','));
  QString whole = comma < 0 ? fixed : fixed.left(comma);
  const QString rest = comma < 0 ? QString() : fixed.mid(comma);
  const bool negative = whole.startsWith(QLatin1Char('-'));
  // The sign is removed before grouping: otherwise "-123456", of size 7, would get dots at 4 and 1
  // and read "-.123.456".
  if (negative) whole.remove(0, 1);
  // Worked example: "-1234567,50" splits into whole "1234567" and rest ",50". Dots go in at 4,
  // then at 1, giving "1.234.567", so the result is "-1.234.567,50".
  for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
  return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

[[noreturn]] void NotA(const QString& text, const QString& what) {
  throw EConvertError(QStringLiteral("«%1» no es %2").arg(text, what));
}

QTime ParseTime(const QString& text) {
  // The patterns are tried in order and the first valid parse wins; when none matches, the result
  // is an invalid QTime.
  for (const char* format : {"h:mm", "hh:mm", "h:mm:ss", "hh:mm:ss"}) {
    const QTime time = QTime::fromString(text, QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  return QTime();
}

QVariant ParseInteger(const QString& t, TFieldType type) {
  // The int range is the default, used for ftInteger, ftAutoInc and any other type passed in. For
  // example, ftSmallint with "40000" parses but exceeds 32767, so it raises "entre -32768 y
  // 32767"; ftWord rejects any negative number.
  qint64 low = std::numeric_limits<int>::min();
  qint64 high = std::numeric_limits<int>::max();
  if (type == TFieldType::ftSmallint) {
    low = std::numeric_limits<qint16>::min();
    high = std::numeric_limits<qint16>::max();
  } else if (type == TFieldType::ftWord) {
    low = 0;
    high = std::numeric_limits<quint16>::max();
  } else if (type == TFieldType::ftLargeint) {
    low = std::numeric_limits<qint64>::min();
    high = std::numeric_limits<qint64>::max();
  }
  bool ok = false;
  // toLongLong fails on non-digits and on text beyond the 64-bit range, so for ftLargeint the
  // bound check below can never fail.
  const qint64 n = t.toLongLong(&ok);
  if (!ok) NotA(t, QStringLiteral("un número entero válido"));
  if (n < low || n > high) NotA(t, QStringLiteral("un número entero entre %1 y %2").arg(low).arg(high));
  // Only ftLargeint keeps a qint64; the narrower sizes come back as int.
  return type == TFieldType::ftLargeint ? QVariant(n) : QVariant(static_cast<int>(n));
}

}  // namespace

QString TZULDisplayFormats::FormatCurrency(Currency amount) {
  if (Formatter()) return Formatter()(amount);
  // This is the default when no formatter is plugged: round to cents, write two decimals with a
  // comma, then group the thousands with dots.
  return GroupThousands(amount.Rounded(2).ToFixed(2, QLatin1Char(',')));
}

void TZULDisplayFormats::SetCurrencyFormatter(CurrencyFormatter formatter) {
  Formatter() = std::move(formatter);
}

bool TZULDisplayFormats::IsInteger(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftWord ||
         type == TFieldType::ftAutoInc || type == TFieldType::ftLargeint;
}

bool TZULDisplayFormats::IsDate(TFieldType type) {
  return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
}

bool TZULDisplayFormats::IsNumber(TFieldType type) {
  return IsInteger(type) || type == TFieldType::ftFloat || type == TFieldType::ftCurrency;
}

QString TZULDisplayFormats::DisplayText(const QVariant& value, TFieldType type) {
  // A null or empty value gives empty text before the type is looked at.
  if (Var::IsNullOrEmpty(value)) return QString();
  if (type == TFieldType::ftCurrency) return FormatCurrency(Var::ToCurrency(value));
  return EditText(value, type);
}

QString TZULDisplayFormats::EditText(const QVariant& value, TFieldType type) {
  if (Var::IsNullOrEmpty(value)) return QString();
  switch (type) {
    case TFieldType::ftCurrency: {
      // The amount is written with no grouping, so the edited text reads back through ParseText
      // unchanged.
      QString text = Var::ToCurrency(value).ToString();
      return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case TFieldType::ftFloat:
      // The value is written with up to 15 significant digits and the dot is swapped for a comma:
      // 0.1 becomes "0,1". Very large or very small values come out in exponent form.
      return QString::number(Var::ToDouble(value), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case TFieldType::ftDate:
      return DayDate::ToDate(Var::ToDateTime(value)).toString(QStringLiteral("dd/MM/yyyy"));
    case TFieldType::ftTime:
      return DayDate::ToTime(Var::ToDateTime(value)).toString(QStringLiteral("hh:mm"));
    case TFieldType::ftDateTime: {
      // A date kept as a date-time (midnight) shows no time.
      const QDateTime dt = DayDate::ToDateTime(Var::ToDateTime(value));
      // Only a time of exactly 00:00 is dropped, and reading the date back gives 00:00 again.
      return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                  : QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    default:
      return Var::ToString(value);
  }
}

QVariant TZULDisplayFormats::ParseText(const QString& text, TFieldType type) {
  const QString t = text.trimmed();
  // Text made only of whitespace is also null.
  if (t.isEmpty()) return Var::Null();
  if (IsInteger(type)) return ParseInteger(t, type);
  switch (type) {
    case TFieldType::ftCurrency: {
      const std::optional<Currency> amount = Currency::TryParse(t);
      if (!amount) NotA(t, QStringLiteral("un importe válido"));
      return Var::FromCurrency(*amount);
    }
    case TFieldType::ftFloat: {
      // "3,25" keeps every decimal; "1.234,5" is read as an amount is.
      bool ok = false;
      // First the comma is swapped for a dot: "3,25" becomes "3.25", which is 3.25. "1.234,5"
      // becomes "1.234.5", which fails, so it falls through to Currency::TryParse. A text with a
      // single dot, such as "1.5", is taken here as 1.5.
      const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      if (ok) return d;
      const std::optional<Currency> asAmount = Currency::TryParse(t);
      if (!asAmount) NotA(t, QStringLiteral("un número válido"));
      return asAmount->ToDouble();
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: {
      // A time, when one is typed, follows the date after a space: "5/3/24 9:30".
      const bool withTime = t.contains(QLatin1Char(':'));
      const int space = withTime ? t.lastIndexOf(QLatin1Char(' ')) : -1;
      QDate date;
      // TypedDate's EConvertError is swallowed, so the date stays invalid and the error below
      // carries this field's own message.
      try {
        date = TypedDate(space < 0 ? t : t.left(space));
      } catch (const EConvertError&) {
      }
      // With no colon typed, the time is midnight.
      const QTime time = !withTime ? QTime(0, 0) : space < 0 ? QTime() : ParseTime(t.mid(space + 1));
      // A date field keeps no time: one typed would be lost, so it is refused.
      if (!date.isValid() || !time.isValid() || (withTime && type == TFieldType::ftDate)) {
        NotA(t, withTime && type == TFieldType::ftDateTime
                    ? QStringLiteral("una fecha válida (dd/mm/aaaa hh:mm)")
                    : QStringLiteral("una fecha válida (dd/mm/aaaa)"));
      }
      // The date and time are combined as UTC before DayDate::FromDateTime converts them.
      return Var::FromDate(DayDate::FromDateTime(QDateTime(date, time, Qt::UTC)));
    }
    case TFieldType::ftTime: {
      const QTime time = ParseTime(t);
      if (!time.isValid()) NotA(t, QStringLiteral("una hora válida (hh:mm)"));
      // A time alone is stored as a date value through DayDate::FromTime.
      return Var::FromDate(DayDate::FromTime(time));
    }
    default:
      // Other types get back the original text, untrimmed; trimming is used here only for the
      // empty test and the parsing above.
      return text;
  }
}
