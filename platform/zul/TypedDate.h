#pragma once
// A date as a person types it in Spain, the same in a form's date field and in a
// grid's date cell: dd/mm/yyyy, also d/m/yy, d/m (this year) and the digits alone
// (ddmm, ddmmyy, ddmmyyyy); '-', '.' and spaces separate as '/' does. Two-digit years
// are 2000-2069 for 00-69 and 1970-1999 for 70-99; years go from 1900 to 2199.

#include <QDate>
#include <QString>

constexpr int kTypedDateFirstYear = 1900;
constexpr int kTypedDateLastYear = 2199;

// The date of a typed text (a null QDate for an empty one); `today` gives the year a
// day and month alone go with. Raises EConvertError, in Spanish, for a text that is
// no date.
QDate TypedDate(const QString& text, const QDate& today = QDate::currentDate());
