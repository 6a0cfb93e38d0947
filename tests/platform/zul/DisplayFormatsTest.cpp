// The texts of field values, shown and typed, shared by the controls and the grids.
#include <gtest/gtest.h>

#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TZULDisplayFormats.h"

namespace {

TEST(DisplayFormats, TextsOfTheFieldTypes) {
  // Display texts use a dot for thousands and a comma for decimals, with two decimals. Going by
  // the expected text, the raw value is in ten-thousandths: -12345678900 / 10000 = -1234567.89,
  // which shows as "-1.234.567,89".
  EXPECT_EQ(TZULDisplayFormats::DisplayText(Var::FromCurrency(Currency::FromRaw(-12345678900)),
                                            TFieldType::ftCurrency),
            QStringLiteral("-1.234.567,89"));
  // The edit text has no grouping and no trailing zeros. The raw 12345000 is 1234.5, so it is
  // written "1234,5" rather than "1.234,50".
  EXPECT_EQ(
      TZULDisplayFormats::EditText(Var::FromCurrency(Currency::FromRaw(12345000)), TFieldType::ftCurrency),
      QStringLiteral("1234,5"));
  // The formatter is set through the class, not through an instance, so it changes the currency
  // display text for every later caller until it is reset.
  TZULDisplayFormats::SetCurrencyFormatter([](Currency c) { return c.ToFixed(2) + QStringLiteral(" €"); });
  EXPECT_EQ(TZULDisplayFormats::DisplayText(Var::FromCurrency(Currency::FromInt(3)), TFieldType::ftCurrency),
            QStringLiteral("3.00 €"));
  // EditText ignores the formatter, so the typed form stays plain digits.
  EXPECT_EQ(TZULDisplayFormats::EditText(Var::FromCurrency(Currency::FromInt(3)), TFieldType::ftCurrency),
            QStringLiteral("3"))
      << "the mask is for showing only";
  // An empty formatter brings back the default text; without this reset the euro mask would leak
  // into later tests.
  TZULDisplayFormats::SetCurrencyFormatter({});

  // The two dates share a day and differ only in time, to show that a date-time field drops a
  // midnight time.
  const QVariant midnight = Var::FromDate(DayDate::Encode(2024, 3, 5));
  const QVariant morning = Var::FromDate(DayDate::Encode(2024, 3, 5, 9, 30));
  EXPECT_EQ(TZULDisplayFormats::DisplayText(midnight, TFieldType::ftDateTime), QStringLiteral("05/03/2024"));
  EXPECT_EQ(TZULDisplayFormats::DisplayText(morning, TFieldType::ftDateTime),
            QStringLiteral("05/03/2024 09:30"));
  // A time field shows only the hours and minutes of the value.
  EXPECT_EQ(TZULDisplayFormats::DisplayText(morning, TFieldType::ftTime), QStringLiteral("09:30"));
  EXPECT_EQ(TZULDisplayFormats::DisplayText(2.5, TFieldType::ftFloat), QStringLiteral("2,5"));
  // A null value gives an empty text for any field type tried here.
  EXPECT_EQ(TZULDisplayFormats::DisplayText(QVariant(), TFieldType::ftDate), QString());
}

// What a typed text becomes: written back as the person would edit it, or refused.
TEST(DisplayFormats, TypedTextsAreReadForTheFieldType) {
  struct Case {
    const char* text;
    TFieldType type;
    // Each case pairs the typed text and field type with its expected edit text, or with null when
    // the text must be refused.
    const char* parsed;  // nullptr: refused
  };
  for (const Case c : {
           Case{"1.234,5", TFieldType::ftCurrency, "1234,5"},
           Case{"12,5,3", TFieldType::ftCurrency, nullptr},
           Case{"12a", TFieldType::ftInteger, nullptr},
           Case{"1,5", TFieldType::ftInteger, nullptr},
           Case{" -7 ", TFieldType::ftInteger, "-7"},
           // Integers must fit the field.
           Case{"32767", TFieldType::ftSmallint, "32767"},
           Case{"40000", TFieldType::ftSmallint, nullptr},
           Case{"-1", TFieldType::ftWord, nullptr},
           Case{"3000000000", TFieldType::ftInteger, nullptr},
           Case{"3000000000", TFieldType::ftLargeint, "3000000000"},
           Case{"99999999999999999999", TFieldType::ftLargeint, nullptr},
           Case{"3,25", TFieldType::ftFloat, "3,25"},
           Case{"1.234,5", TFieldType::ftFloat, "1234,5"},
           Case{"doce", TFieldType::ftFloat, nullptr},
           // Dates are read as a date field reads them (TypedDateTest), a time apart.
           Case{"31/12/99", TFieldType::ftDate, "31/12/1999"},
           Case{"1/2/27", TFieldType::ftDate, "01/02/2027"},
           Case{"140312", TFieldType::ftDate, "14/03/2012"},
           Case{"5-3-24 9:30", TFieldType::ftDateTime, "05/03/2024 09:30"},
           Case{"9:30", TFieldType::ftDateTime, nullptr},
           Case{"1/2/05", TFieldType::ftDate, "01/02/2005"},
           Case{"31/02/2020", TFieldType::ftDate, nullptr},
           Case{"05/03/2024 10:00", TFieldType::ftDate, nullptr},  // the time would be lost
           Case{"5/3/24 9:30", TFieldType::ftDateTime, "05/03/2024 09:30"},
           Case{"05/03/2024", TFieldType::ftDateTime, "05/03/2024"},
           Case{"05/03/2024 25:00", TFieldType::ftDateTime, nullptr},
           Case{"9:05", TFieldType::ftTime, "09:05"},
           Case{"25:00", TFieldType::ftTime, nullptr},
           Case{"", TFieldType::ftInteger, ""},
           Case{"  ", TFieldType::ftDate, ""},
       }) {
    // Failures inside the loop are labelled with the input text that caused them.
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    if (!c.parsed) {
      try {
        TZULDisplayFormats::ParseText(text, c.type);
        ADD_FAILURE() << "accepted";
      } catch (const EConvertError& e) {
        // The message quotes the trimmed input, so " -7 "-style padding would not show in it.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("«") + text.trimmed() + QStringLiteral("» no es ")))
            << e.Message().toStdString();
      }
      continue;
    }
    // Accepted values are checked through EditText, so each case tests the full round trip. For
    // example, "140312" as a date reads as 14 March 2012 and is written back "14/03/2012".
    const QVariant v = TZULDisplayFormats::ParseText(text, c.type);
    EXPECT_EQ(TZULDisplayFormats::EditText(v, c.type), QString::fromUtf8(c.parsed));
  }
  // The range is told; a text field keeps what was typed.
  try {
    TZULDisplayFormats::ParseText(QStringLiteral("40000"), TFieldType::ftSmallint);
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& e) {
    // Besides the quoted text, the refusal names the Smallint bounds.
    EXPECT_EQ(e.Message(), QStringLiteral("«40000» no es un número entero entre -32768 y 32767"));
  }
  // A string field is not trimmed, so the spaces around " Ana " survive.
  EXPECT_EQ(TZULDisplayFormats::ParseText(QStringLiteral(" Ana "), TFieldType::ftString),
            QVariant(QStringLiteral(" Ana ")));
}

}  // namespace
