// Text cells read as dates and numbers the Spanish way.
#include <gtest/gtest.h>

#include "services/import/SpanishValues.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(SpanishValuesTest, Dates) {
  struct Case {
    const char* text;
    const char* expected;  // ISO, empty when refused
  };
  // The trailing Z on every accepted case means Fecha returns its results in UTC. The day comes
  // first ("3/12/2001" is 3 December). A letter O in the year, a three-digit day, an empty month,
  // 31 February and month 13 are each refused, with no fallback to month-first order. A two-digit
  // year gives 1975 for 75 and 2001 for 01. Surrounding spaces are ignored, and a time of day is
  // kept.
  const Case cases[] = {
      {"03/02/2001", "2001-02-03T00:00:00Z"},
      {"3/2/2001", "2001-02-03T00:00:00Z"},
      {"3/12/2001", "2001-12-03T00:00:00Z"},
      {"03/2/2O01", ""},
      {"003/02/2001", ""},
      {"03//2001", ""},
      {"3-2-2001", "2001-02-03T00:00:00Z"},
      {"03.02.01", "2001-02-03T00:00:00Z"},
      {"03/02/75", "1975-02-03T00:00:00Z"},
      {"2001-02-03", "2001-02-03T00:00:00Z"},
      {" 03/02/2001 10:30 ", "2001-02-03T10:30:00Z"},
      {"31/02/2001", ""},
      {"02/13/2001", ""},
      {"ayer", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::optional<QDateTime> date = SpanishValues::Fecha(QString::fromUtf8(c.text));
    EXPECT_EQ(date ? date->toString(Qt::ISODate) : QString(), QString::fromUtf8(c.expected)) << c.text;
  }
}

TEST(SpanishValuesTest, Numbers) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // A dot is a thousands separator when it groups three digits ("1.234" is 1234), but "12.5" is a
  // decimal. Badly grouped dots, two commas, and trailing SQL text are all refused. A 16-digit
  // whole number must come back exact, leading zeros and spaces are dropped, and a plus sign is
  // accepted.
  const Case cases[] = {{"12", 12},
                        {"12,5", 12.5},
                        {"1.234", 1234},
                        {"1.234.567,25", 1234567.25},
                        {"-3,75", -3.75},
                        {"12.5", 12.5},
                        {"1 OR 1=1", {}},
                        {"1; DROP TABLE T01Alumnos", {}},
                        {"12,5,1", {}},
                        {"", {}},
                        {"1.23.4", {}},
                        {" 0012 ", 12},
                        {"1234567890123456", 1234567890123456.0},
                        {"+7", 7}};
  // The optionals are compared whole, so a refused text must give nullopt, not a number.
  for (const Case& c : cases)
    EXPECT_EQ(SpanishValues::Number(QString::fromUtf8(c.text)), c.expected) << c.text;
}

}  // namespace
