#pragma once
// Text cells read as the date or number a field expects, in the forms a Spanish
// user writes them: dd/mm/yyyy (also "-" or "." between, two-digit years, an
// optional time, or ISO yyyy-mm-dd) and numbers with decimal comma and dots
// between thousands.
#include <QDateTime>
#include <QString>
#include <optional>

namespace SpanishValues {
std::optional<QDateTime> Fecha(const QString& text);
std::optional<double> Number(const QString& text);
}  // namespace SpanishValues
