#pragma once
// The packed DOS date and time of an archive entry (high word the date: year - 1980,
// month, day; low word the time: hours, minutes, seconds / 2), and the archive's
// creation moment as days since 30 December 1899 with the time as the fraction.

#include <QDateTime>

namespace DosTime {

qint32 Pack(const QDateTime& moment);
QDateTime Unpack(qint32 packed);

double ToDays(const QDateTime& moment);
QDateTime FromDays(double days);

}  // namespace DosTime
