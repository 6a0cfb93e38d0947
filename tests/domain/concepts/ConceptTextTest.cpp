// The month and year placeholders of a concept's text.
#include <gtest/gtest.h>

#include "domain/concepts/ConceptText.h"
#include "tests/support/QtPrinters.h"

namespace {

// [MESn] names the month n−1 after the billed one, and [AÑOn] gives its year. For December 2014, n
// = 12 is eleven months later: November 2015.
TEST(ConceptTextTest, PlaceholdersNameTheBilledMonthAndTheOnesAfterIt) {
  struct Case {
    int year, month;
    const char* text;
    const char* expected;
  };
  // A bare [MES] or [AÑO] acts as number 1, and numbers outside 1..12 stay as written.
  const Case cases[] = {
      {2014, 11, "[MES1] [AÑO1]", "Noviembre 2014"},
      {2014, 11, "[MES3] de [AÑO3]", "Enero de 2015"},
      {2014, 11, "[mes3] [año3] [Mes]", "Enero 2015 Noviembre"},  // any letter case
      {2014, 12, "[MES12] [AÑO12]", "Noviembre 2015"},
      {2014, 1, "[MES] y [MES]", "Enero y Enero"},
      {2014, 5, "[AÑO] [MES13] [AÑO0] [MES0]", "2014 [MES13] [AÑO0] [MES0]"},  // outside 1..12: kept
      {2014, 5, "Cuota sin campos", "Cuota sin campos"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConceptText::SustituyeCamposConcepto(c.year, c.month, QString::fromUtf8(c.text)),
              QString::fromUtf8(c.expected))
        << c.text;
}

}  // namespace
