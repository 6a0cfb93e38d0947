/*
 * Makes SEPA mandate data: a reference of "A", the date as yyMMdd, the time as HHmmss and three
 * random digits, plus the day of the same moment. The clock and the random source are replaceable
 * functions, kept in statics that are registered as process slots on first use. When a function is
 * empty, the system time and Qt's global generator are used instead.
 */
#include "domain/banking/MandateData.h"

#include <QRandomGenerator>

#include "platform/core/ProcessSlots.h"

namespace MandateData {

namespace {

TClock& Clock() {
  static TClock clock;
  // The value is registered under its name only once, the first time Clock is called.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("MandateData.Clock", clock)};
  return clock;
}

TRandomSource& Random() {
  static TRandomSource random;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("MandateData.RandomSource", random)};
  return random;
}

// An empty clock falls back to the current time.
TDateTime CurrentMoment() { return Clock() ? Clock()() : DayDate::Now(); }

int NextRandom() {
  // The fallback gives 0 to 999, which is exactly the three digits the reference needs.
  return Random() ? Random()() : static_cast<int>(QRandomGenerator::global()->bounded(1000));
}

}  // namespace

void SetClock(TClock clock) { Clock() = std::move(clock); }

void SetRandomSource(TRandomSource random) { Random() = std::move(random); }

QString ReferenciaMandato(TDateTime moment, int random) {
  // Any integer is folded into 0 to 999: 1234 gives 234 and -1 gives 999.
  const int number = ((random % 1000) + 1000) % 1000;
  // Seconds are cut, never rounded up into the next one.
  const QDateTime at = DayDate::ToDateTime(moment);
  const QTime time(at.time().hour(), at.time().minute(), at.time().second());
  // The reference always has 16 characters; a random value of 7 adds "007".
  return QStringLiteral("A") + at.date().toString(QStringLiteral("yyMMdd")) +
         time.toString(QStringLiteral("HHmmss")) + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString NewMandateReference() { return ReferenciaMandato(CurrentMoment(), NextRandom()); }

// This reads the clock on its own, so it may fall on a different day from a reference made by a
// separate call.
TDateTime MandateDate() { return DayDate::DateOf(CurrentMoment()); }

TMandateData NewMandateData() {
  const TDateTime moment = CurrentMoment();
  // A single moment feeds both the reference and the date, so the date matches the reference's
  // date digits.
  return TMandateData{ReferenciaMandato(moment, NextRandom()), DayDate::DateOf(moment)};
}

QString FormatMandateDate(TDateTime date) {
  return DayDate::ToDate(date).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace MandateData
