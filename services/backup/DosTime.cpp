/*
 * Converts moments to and from the archive's two time forms: the 32-bit packed DOS date and time
 * of each entry, and a double that counts days from kDayZero with the time of day as its fraction.
 * Pack and Unpack mirror each other field by field, as ToDays and FromDays do for the day count.
 */
#include "services/backup/DosTime.h"

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

}  // namespace

namespace DosTime {

qint32 Pack(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  // Years outside 1980 to 2107 do not fit the seven-bit year field, so they pack as 0.
  if (!date.isValid() || date.year() < 1980 || date.year() > 2107) return 0;
  const quint32 high = static_cast<quint32>(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
  const quint32 low = static_cast<quint32>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
  return static_cast<qint32>((high << 16) | low);
}

QDateTime Unpack(qint32 packed) {
  const quint32 bits = static_cast<quint32>(packed);
  const quint32 high = bits >> 16, low = bits & 0xFFFF;
  const QDate date(static_cast<int>(1980 + (high >> 9)), static_cast<int>((high >> 5) & 0xF),
                   static_cast<int>(high & 0x1F));
  const QTime time(static_cast<int>(low >> 11), static_cast<int>((low >> 5) & 0x3F),
                   static_cast<int>((low & 0x1F) * 2));
  return QDateTime(date, time);
}

double ToDays(const QDateTime& moment) {
  const double day = static_cast<double>(kDayZero.daysTo(moment.date()));
  const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
  // Before kDayZero the fraction is subtracted, so the whole value keeps one sign: noon of 29
  // December 1899 gives -1 - 0.5 = -1.5, which FromDays reads back as day -1 at 12:00.
  return day >= 0 ? day + fraction : day - fraction;
}

QDateTime FromDays(double days) {
  // Non-finite or huge values give an invalid moment, which the loaders treat as no creation date.
  if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return {};
  const double whole = std::trunc(days);
  const double fraction = std::fabs(days - whole);
  const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(
                             static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000));
}

}  // namespace DosTime
