// Mandate reference and date.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "domain/banking/MandateData.h"
#include "tests/support/QtPrinters.h"

namespace {

// Clearing both hooks after each test keeps a plugged lambda, which may reference the locals of a
// finished test, from reaching the next test.
class MandateDataTest : public ::testing::Test {
protected:
  ~MandateDataTest() override {
    MandateData::SetClock(nullptr);
    MandateData::SetRandomSource(nullptr);
  }
};

TEST_F(MandateDataTest, ReferenceIsTheMomentAndThreeRandomDigits) {
  // The reference is A, then the moment as yyMMddhhmmss, then three digits from the random value
  // taken modulo 1000 into 0..999. So 1000 gives 000 and -1 gives 999, and the 999 ms do not carry
  // into the seconds.
  const TDateTime moment = DayDate::Encode(2024, 3, 5, 14, 7, 9, 999);  // seconds are cut, not rounded
  const std::pair<int, const char*> cases[] = {
      {7, "A240305140709007"},    {0, "A240305140709000"},  {999, "A240305140709999"},
      {1000, "A240305140709000"}, {-1, "A240305140709999"},
  };
  for (const auto& [random, reference] : cases) {
    EXPECT_EQ(MandateData::ReferenciaMandato(moment, random), QString::fromUtf8(reference)) << random;
  }
}

TEST_F(MandateDataTest, PluggedClockAndRandomSource) {
  MandateData::SetClock([] { return DayDate::Encode(2031, 12, 31, 23, 59, 58); });
  int next = 41;
  // Each reference or mandate-data call takes one value from the source, so the three calls below
  // see 41, 42 and 43 in that order.
  MandateData::SetRandomSource([&next] { return next++; });
  const QString first = MandateData::NewMandateReference();
  const QString second = MandateData::NewMandateReference();
  EXPECT_EQ(first, QStringLiteral("A311231235958041"));
  // Built in the same second: only the last three digits differ.
  EXPECT_EQ(second, QStringLiteral("A311231235958042"));
  // MandateDate keeps only the day of the plugged moment; the time of day is dropped.
  EXPECT_EQ(MandateData::MandateDate(), DayDate::Encode(2031, 12, 31));
  const MandateData::TMandateData data = MandateData::NewMandateData();
  EXPECT_EQ(data.referencia, QStringLiteral("A311231235958043"));
  EXPECT_EQ(MandateData::FormatMandateDate(data.fecha), QStringLiteral("31/12/2031"));
}

TEST_F(MandateDataTest, RealClockAndRandomSource) {
  const TDateTime before = DayDate::Today();
  const MandateData::TMandateData data = MandateData::NewMandateData();
  const TDateTime after = DayDate::Today();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^A\\d{15}$")).match(data.referencia).hasMatch())
      << data.referencia.toStdString();
  // The day may turn between the two readings, so either date is accepted. The reference's yyMMdd
  // must still match the stored date, whichever it is.
  EXPECT_TRUE(data.fecha == before || data.fecha == after);
  EXPECT_EQ(data.referencia.mid(1, 6), DayDate::ToDate(data.fecha).toString(QStringLiteral("yyMMdd")));
}

}  // namespace
