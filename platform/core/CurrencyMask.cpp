/*
 * Formats an amount by a number mask. SplitSections cuts the mask at each ';' outside quotes, and
 * ParseSection reads one section into literals and digit counts. Digits then writes the magnitude
 * with '.' grouping and a ',' decimal point. FormatCurrencyMask picks the section: the third when
 * the amount, rounded to the first section's decimals, is zero; the second when the amount is
 * negative; otherwise the first. Only the first section writes a minus sign, taken from the
 * rounded value; the other sections write none and their literals stand for it.
 */
#include "platform/core/CurrencyMask.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace {

struct Section {
  QString prefix;  // literals before the decimal point
  QString suffix;  // literals after it
  bool hasDigits = false;
  bool thousands = false;
  int intMin = 0;  // integer digits always written
  int decMin = 0;
  int decMax = 0;
};

QStringList SplitSections(const QString& mask) {
  QStringList sections;
  QString current;
  QChar quote;
  // Quote characters stay in the section text, because ParseSection reads the quoting again.
  for (QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

Section ParseSection(const QString& text) {
  Section s;
  bool afterPoint = false;
  bool seenZero = false;
  int decPos = 0;
  QChar quote;
  for (QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else {
        (afterPoint ? s.suffix : s.prefix) += c;
      }
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      s.hasDigits = true;
      if (afterPoint) {
        ++decPos;
        s.decMax = decPos;
        // decMin is the position of the last '0', so ".0#0" forces three decimals.
        if (c == QLatin1Char('0')) s.decMin = decPos;
      } else {
        if (c == QLatin1Char('0')) seenZero = true;
        // Once a '0' is seen, each later '#' also counts as mandatory: "#0#" gives intMin 2.
        if (seenZero) ++s.intMin;
      }
    } else if (c == QLatin1Char('.') && !afterPoint) {
      afterPoint = true;
      s.hasDigits = true;
    } else if (c == QLatin1Char(',')) {
      s.thousands = true;
    } else {
      (afterPoint ? s.suffix : s.prefix) += c;
    }
  }
  return s;
}

std::uint64_t Magnitude(Currency c) {
  const std::int64_t raw = c.Raw();
  return raw < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(raw)
                 : static_cast<std::uint64_t>(raw);
}

// Four or more decimals need no rounding; Digits pads any decimals past four with zeros.
Currency RoundTo(Currency amount, int decimals) { return decimals >= 4 ? amount : amount.Rounded(decimals); }

QString Digits(std::uint64_t magnitude, const Section& s) {
  const std::uint64_t scale = static_cast<std::uint64_t>(Currency::Scale);
  const std::uint64_t whole = magnitude / scale;
  // A zero whole part writes no digit unless intMin asks for one: "#.00" gives ",50" for 0.5.
  QString integer = whole == 0 ? QString() : QString::number(whole);
  while (integer.size() < s.intMin) integer.prepend(QLatin1Char('0'));
  if (s.thousands) {
    // Example: "1234567" gets '.' at index 4, then at index 1, giving "1.234.567".
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, QLatin1Char('.'));
  }
  QString decimals = QStringLiteral("%1").arg(magnitude % scale, 4, 10, QLatin1Char('0'));
  while (decimals.size() < s.decMax) decimals += QLatin1Char('0');
  decimals.truncate(s.decMax);
  while (decimals.size() > s.decMin && decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
  return decimals.isEmpty() ? integer : integer + QLatin1Char(',') + decimals;
}

}  // namespace

QString FormatCurrencyMask(Currency amount, const QString& mask) {
  const QStringList sections = SplitSections(mask);
  Section s = ParseSection(sections.front());
  Currency value = RoundTo(amount, s.decMax);
  bool sign = value.Raw() < 0;
  // Zero is tested after rounding, so 0.004 under "0.00;;cero" takes the zero section.
  if (value.IsZero() && sections.size() >= 3 && !sections[2].isEmpty()) {
    s = ParseSection(sections[2]);
    sign = false;
  } else if (amount.Raw() < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
    s = ParseSection(sections[1]);
    value = RoundTo(amount, s.decMax);
    sign = false;
  }
  // A section without digit placeholders, such as a quoted word for zero, writes only its
  // literals.
  if (!s.hasDigits) return s.prefix + s.suffix;
  const QString digits = Digits(Magnitude(value), s);
  return (sign ? QStringLiteral("-") : QString()) + s.prefix + digits + s.suffix;
}
