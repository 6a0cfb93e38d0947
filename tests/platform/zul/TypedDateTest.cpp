// A date as a person types it: the reading shared by the form's date fields and the
// grid's date cells.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/zul/TypedDate.h"

namespace {

TEST(TypedDate, TheWaysADateIsTypedAndWhatIsRefused) {
  // A fixed today makes the forms without a year read as a known year.
  const QDate today(2026, 12, 14);
  struct Case {
    const char* typed;
    QDate read;  // invalid: refused (unless `typed` is blank)
  };
  // Two-digit years 00 to 69 go to the 2000s and 70 to 99 to the 1900s. Digits alone read as ddmm
  // (4 digits), ddmmyy (6) or ddmmyyyy (8), and 5 digits are refused. Years below 1900 or above
  // 2199 are refused.
  const Case cases[] = {
      {"", QDate()},
      {"   ", QDate()},
      {"14/03/2012", QDate(2012, 3, 14)},
      {" 1/2/27 ", QDate(2027, 2, 1)},
      {"1/2/00", QDate(2000, 2, 1)},
      {"1/2/69", QDate(2069, 2, 1)},
      {"1/2/70", QDate(1970, 2, 1)},
      {"31.12.99", QDate(1999, 12, 31)},
      {"14-3-1999", QDate(1999, 3, 14)},
      {"14 3 1999", QDate(1999, 3, 14)},
      {"5/7", QDate(2026, 7, 5)},
      {"1403", QDate(2026, 3, 14)},
      {"140312", QDate(2012, 3, 14)},
      {"29022000", QDate(2000, 2, 29)},
      {"1/1/1900", QDate(1900, 1, 1)},
      {"31/12/2199", QDate(2199, 12, 31)},
      // Refused.
      {"31/02/2012", QDate()},
      {"29/02/2100", QDate()},
      {"14/13/2012", QDate()},
      {"0/1/2012", QDate()},
      {"1/2/123", QDate()},
      {"123/1/2012", QDate()},
      {"1/2/3/4", QDate()},
      {"32012", QDate()},
      {"5", QDate()},
      {"//", QDate()},
      {"1a/2/2012", QDate()},
      {"١/٢/٢٠١٢", QDate()},  // digits of another script
      {"1/1/1899", QDate()},
      {"1/1/2200", QDate()},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    SCOPED_TRACE(c.typed);
    // Blank input gives an invalid date without throwing. Every other invalid case must throw
    // EConvertError whose message starts with the typed text in «».
    if (c.read.isValid() || typed.trimmed().isEmpty()) {
      EXPECT_EQ(TypedDate(typed, today), c.read);
      continue;
    }
    try {
      TypedDate(typed, today);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(
          e.Message().startsWith(QStringLiteral("«") + typed + QStringLiteral("» no es una fecha válida")))
          << e.Message().toStdString();
    }
  }
}

}  // namespace
