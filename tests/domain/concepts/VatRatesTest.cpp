// VAT rates are valid when the VAT types table has them; the message names the rate.
#include <gtest/gtest.h>

#include "domain/concepts/VatRates.h"
#include "platform/core/Exceptions.h"
#include "tests/domain/RulesFixture.h"

namespace {

class VatRatesTest : public RulesFixture {
protected:
  // Only 21, 10 and 10.5 go into the VAT types table, so any other rate, 0 included, is invalid
  // here.
  VatRatesTest() {
    for (const char* rate : {"21", "10", "10.5"}) {
      Insert(QStringLiteral("T22TiposIva"), QStringLiteral("IDTipoIvaT22"), {QStringLiteral("TPCIvaT22")},
             {QVariant::fromValue(Currency::Parse(QString::fromLatin1(rate)))});
    }
  }
};

TEST_F(VatRatesTest, OnlyTheRatesOfTheTableAreValid) {
  // 10.25 lies between two listed rates and -21 is a listed rate negated. Both are refused, so
  // neither nearness nor sign is enough to pass.
  const struct {
    const char* rate;
    bool valid;
  } rows[] = {{"21", true}, {"10.5", true}, {"0", false}, {"4", false}, {"10.25", false}, {"-21", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.rate);
    EXPECT_EQ(IVAValido(db, Currency::Parse(QString::fromLatin1(r.rate))), r.valid);
  }
}

TEST_F(VatRatesTest, AnInvalidRateIsRefusedNamingIt) {
  // The message shows each rate in its own form: a Currency 4 as 4, a double 10.25 with a decimal
  // comma, and the text 7,5 as typed. All three are refused because none is in the table.
  const struct {
    QVariant rate;
    const char* shown;
  } rows[] = {{QVariant::fromValue(Currency::FromInt(4)), "4"},
              {QVariant(10.25), "10,25"},
              {QVariant(QStringLiteral("7,5")), "7,5"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.shown);
    try {
      ExigeIVAValido(db, r.rate);
      ADD_FAILURE() << "an invalid rate was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Atención:\nEl TIPO DE IVA que ha indicado : ") +
                                 QString::fromLatin1(r.shown) +
                                 QStringLiteral("\nno es válido, revise y coloque un valor válido."));
    }
  }
}

TEST_F(VatRatesTest, NullAndValidRatesPass) {
  // Null values, whether plain or a null Currency, pass unchecked. Valid rates pass alike as int,
  // double or Currency.
  EXPECT_NO_THROW(ExigeIVAValido(db, QVariant()));
  EXPECT_NO_THROW(ExigeIVAValido(db, QVariant(QMetaType::fromType<Currency>(), nullptr)));
  EXPECT_NO_THROW(ExigeIVAValido(db, QVariant(21)));
  EXPECT_NO_THROW(ExigeIVAValido(db, QVariant(10.5)));
  EXPECT_NO_THROW(ExigeIVAValido(db, QVariant::fromValue(Currency::Parse(QStringLiteral("10.5")))));
}

}  // namespace
