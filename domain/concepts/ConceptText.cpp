/*
 * Maps month numbers to fixed Spanish names and to flag field names, and expands a concept's month
 * and year placeholders for a billing month, wrapping past December into the next year.
 */
#include "domain/concepts/ConceptText.h"

#include <array>

namespace ConceptText {

QString MonthName(int month) {
  static const std::array<const char*, 12> names = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                    "Mayo",       "Junio",   "Julio",     "Agosto",
                                                    "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  // An out-of-range month yields an empty string, which MonthFlagField and the placeholder
  // expansion pass on.
  if (month < 1 || month > 12) return QString();
  return QString::fromUtf8(names[static_cast<size_t>(month - 1)]);
}

QString MonthFlagField(int month) {
  if (month < 1 || month > 12) return QString();
  return QStringLiteral("Cobrar%1T14").arg(MonthName(month));
}

QString SustituyeCamposConcepto(int year, int month, const QString& text) {
  QString result = text;
  const auto replace = [&result](const QString& placeholder, const QString& value) {
    result.replace(placeholder, value, Qt::CaseInsensitive);
  };
  replace(QString::fromUtf8("[AÑO]"), QString::number(year));
  replace(QStringLiteral("[MES]"), MonthName(month));
  // "[MES1]" is the billed month itself: month i of the run is i - 1 months later.
  for (int i = 1; i <= 12; ++i)
    replace(QStringLiteral("[MES%1]").arg(i), MonthName((month + i - 2) % 12 + 1));
  // "[AÑOi]" gets the year of the same month as "[MESi]": the integer division counts the wraps.
  // For example, month 11 with i = 3 gives (11+3-2)/12 = 1, so year + 1, and "[MES3]" is (12 %
  // 12)+1 = Enero.
  for (int i = 1; i <= 12; ++i)
    replace(QString::fromUtf8("[AÑO%1]").arg(i), QString::number(year + (month + i - 2) / 12));
  return result;
}

}  // namespace ConceptText
