// Control digits of Spanish account numbers.

#include <gtest/gtest.h>

#include "domain/banking/Ccc.h"
#include "tests/support/QtPrinters.h"

namespace {

// The cases pin the weighting: digits line up from the right against up to ten weights, so a lone
// 2 takes the last weight, 6. The remainder r of the weighted sum by 11 gives the digit 11 - r,
// except that r = 0 gives 0 and r = 10 gives 1. Any character outside 0-9, or an eleventh digit,
// leaves no result.
TEST(CccTest, ControlDigitOfAGroup) {
  struct Case {
    const char* group;
    const char* digit;  // nullptr: cannot be computed
  };
  const Case cases[] = {
      {"21000418", "4"},
      {"0200051332", "5"},
      {"0", "0"},                // r = 0
      {"00000000", "0"},         //
      {"2", "1"},                // 2 x 6 = 12, r = 1
      {"9", "1"},                // 9 x 6 = 54, r = 10: the same digit as r = 1
      {"1", "5"},                // 11 - 6
      {"", "0"},                 // nothing weighs anything
      {"1234567890", "6"},       // all ten weights: 280, r = 5
      {"12345678901", nullptr},  // more digits than weights
      {"12a4", nullptr},
      {"12 4", nullptr},
      {"-124", nullptr},
      {"\xd9\xa1", nullptr},  // an Arabic-Indic one is no digit here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const std::optional<QChar> digit = DigitoControlCCC(QString::fromUtf8(c.group));
    if (c.digit == nullptr) {
      EXPECT_FALSE(digit.has_value());
    } else {
      // ASSERT rather than EXPECT, because dereferencing an empty optional below would be
      // undefined. The fatal failure ends the whole test, so the remaining cases are skipped.
      ASSERT_TRUE(digit.has_value());
      EXPECT_EQ(QString(*digit), QString::fromUtf8(c.digit));
    }
  }
}

// The cases expect the first digit from entity and office together and the second from the
// account. For example, 2100 and 0418 give 4, as group 21000418 does above, and the account gives
// 5. A part shorter than its width is padded with zeros on the left, so 21 acts as 0021. An empty
// or overlong part, a blank, a sign or a letter makes the whole call fail.
TEST(CccTest, ControlDigitsOfEntityOfficeAndAccount) {
  struct Case {
    const char* entity;
    const char* office;
    const char* account;
    const char* digits;  // nullptr: fails
  };
  const Case cases[] = {
      {"2100", "0418", "0200051332", "45"},     {"21", "418", "200051332", "05"},  // left-padded: entity 0021
      {"0021", "0418", "0200051332", "05"},     {"", "0418", "0200051332", nullptr},
      {"2100", "", "0200051332", nullptr},      {"2100", "0418", "", nullptr},
      {"2100", "0418", "12345678901", nullptr},  // account of 11 digits
      {"02100", "0418", "0200051332", nullptr},  // entity of 5
      {"2100", "04180", "0200051332", nullptr}, {"2100", " 418", "0200051332", nullptr},  // a blank
      {"2100", "+418", "0200051332", nullptr},                                            // a sign
      {"2100", "-418", "0200051332", nullptr},  {"21A0", "0418", "0200051332", nullptr},
      {"2100", "0418", "020005133A", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entity) + "/" + c.office + "/" + c.account);
    const std::optional<QString> digits = CalculaDigitosControlCCC(
        QString::fromUtf8(c.entity), QString::fromUtf8(c.office), QString::fromUtf8(c.account));
    if (c.digits == nullptr) {
      // The streamed text is evaluated only when the check fails, which is exactly when the
      // optional holds a value, so the dereference is reached only then.
      EXPECT_FALSE(digits.has_value()) << digits->toStdString();
    } else {
      ASSERT_TRUE(digits.has_value());
      EXPECT_EQ(*digits, QString::fromUtf8(c.digits));
    }
  }
}

// Blanks and dashes are dropped before the length is counted, so the display form checks like the
// plain twenty digits. An ASCII letter stays, counts for the length and reaches the digit step,
// giving cccIncalculable. Ñ is dropped instead, leaving 19 characters.
TEST(CccTest, CheckCleansTheTextFirst) {
  struct Case {
    const char* ccc;
    TCccResult result;
  };
  const Case cases[] = {
      {"21000418450200051332", cccCorrecto},
      {"2100-0418-45-0200051332", cccCorrecto},  // the display form
      {"  2100 0418 45 0200051332 ", cccCorrecto},
      {"21000418460200051332", cccDigitosIncorrectos},
      {"21000418540200051332", cccDigitosIncorrectos},  // digits swapped
      {"2100041845020005133", cccLongitudIncorrecta},
      {"210004184502000513321", cccLongitudIncorrecta},
      {"", cccLongitudIncorrecta},
      {"2100041845020005133A", cccIncalculable},  // a letter counts for the length
      {"2100041845020005133a", cccIncalculable},
      {"2100041845020005133\xc3\x91", cccLongitudIncorrecta},  // "Ñ" is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ccc);
    EXPECT_EQ(CompruebaCCC(QString::fromUtf8(c.ccc)), c.result);
  }
}

// Dashes are added in the 4-4-2-10 layout only when the trimmed text is exactly twenty characters
// long, whatever those characters are. Any other length comes back trimmed but otherwise as given.
TEST(CccTest, DisplayFormOnlyForTwentyCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"21000418450200051332", "2100-0418-45-0200051332"},
      {"  21000418450200051332 ", "2100-0418-45-0200051332"},
      {"2100041845020005133A", "2100-0418-45-020005133A"},
      {"2100041845020005133", "2100041845020005133"},
      {" 12 ", "12"},
      {"", ""},
  };
  for (const auto& [ccc, shown] : cases)
    EXPECT_EQ(FormateaCCC(QString::fromUtf8(ccc)), QString::fromUtf8(shown));
}

}  // namespace
