/*
 * Checks company parameters and currency formatting. The declarations registered in SetUp run on
 * NotifyParametersChanged and copy the application parameters stored in the database into the
 * shared Parametres object. Each test creates a database with the schema, so every test starts
 * from the defaults. Parametres is cleared before and after each test because it is shared by the
 * whole process. The currency tests format amounts by mask, either given directly or read from
 * DIVISA_MASK.
 */
#include "shell/parameters/CompanyData.h"

#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/support/TempDir.h"

namespace {

class CompanyDataTest : public ::testing::Test {
protected:
  // The schema has to exist before the declarations run against the database.
  void SetUp() override {
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    CreateSchema(db);
    Parametres().Clear();
    RegisterCompanyDeclarations();
  }
  // Unregistering stops the company declarations from running for later tests.
  void TearDown() override {
    UnregisterCompanyDeclarations();
    Parametres().Clear();
  }
  TempDir dir;
  TDataBaseZUL db;
};

TEST_F(CompanyDataTest, NewDatabaseGetsTheDefaultsCopiedIntoTheFrameworkParameters) {
  // Running the declarations on a new database gives euros with two decimals, so both rounding
  // factors are 100.
  ParametrosApp(db).NotifyParametersChanged();
  TParametres& prm = Parametres();
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_NOM")), QStringLiteral("EUR"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_LONGNAME")), QStringLiteral("Euros"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_MASK")), QStringLiteral("#,#0.00"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_EDITMASK")), QStringLiteral("#,#0.00##"));
  EXPECT_EQ(prm.AsInteger(QStringLiteral("DIVISA_ROUND")), 100);
  EXPECT_EQ(prm.AsInteger(QStringLiteral("DIVISA_TOTALROUND")), 100);
  // Company values are declared as empty texts; "?" stands for a null value.
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    // Every company parameter has a framework name declared in Parametres.
    const TCompanyParameter& p = CompanyParameter(i);
    EXPECT_TRUE(prm.ParamExists(QString::fromLatin1(p.frameworkName))) << p.name;
  }
  EXPECT_EQ(prm.GetParametreValue(QStringLiteral("PRMAEmpresaNombre")), QVariant(QString()));
  // With the stored text set to NULL, declaring the parameters again gives "?" for it.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T99ParametrosAplicacion SET ValorTextoT99 = NULL "
                     "WHERE NombreParametroT99 = 'EmpresaCIF'"));
  DeclareCompanyParameters(ParametrosApp(db));
  EXPECT_EQ(prm.AsString(QStringLiteral("PRMAEmpresaCIF")), QStringLiteral("?"));
}

TEST_F(CompanyDataTest, StoredValuesSurviveTheNextConnection) {
  ParametrosApp(db).NotifyParametersChanged();
  // The stored values only reach Parametres at the next notification. With mask "0.0", 2,25 rounds
  // half away from zero to 2,3.
  ParametrosApp(db).SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Norte"));
  ParametrosApp(db).SetValue(QStringLiteral("DIVISAROUND"), 10000);
  ParametrosApp(db).SetValue(QStringLiteral("DIVISAMASK"), QStringLiteral("0.0"));
  ParametrosApp(db).NotifyParametersChanged();
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMAEmpresaNombre")), QStringLiteral("Academia Norte"));
  EXPECT_EQ(Parametres().AsInteger(QStringLiteral("DIVISA_ROUND")), 10000);
  EXPECT_EQ(FormatCurrency(Currency::Parse(QStringLiteral("2,25"))), QStringLiteral("2,3"));
}

// Input amounts use a decimal comma, and output groups with '.' and separates decimals with ','.
// For example 999,995 with two decimals rounds to 1000,00 and is grouped as 1.000,00. A mask may
// hold positive;negative;zero sections, and the zero section is used whenever the amount rounds to
// zero, as with 0,001.
TEST(CurrencyFormat, MasksAndAmounts) {
  struct Case {
    const char* amount;
    const char* mask;
    const char* text;
  };
  const Case cases[] = {
      {"1234,5", "#,#0.00", "1.234,50"},
      {"-1234,5", "#,#0.00", "-1.234,50"},
      {"0", "#,#0.00", "0,00"},
      {"0,005", "#,#0.00", "0,01"},  // halves away from zero
      {"-0,005", "#,#0.00", "-0,01"},
      {"0,0049", "#,#0.00", "0,00"},
      {"-0,004", "#,#0.00", "0,00"},  // rounds to zero: no sign
      {"1234567,891", "#,#0.00", "1.234.567,89"},
      {"999,995", "#,#0.00", "1.000,00"},
      {"123456,5", "#,##0.00", "123.456,50"},
      {"1,5", "#,#0.00##", "1,50"},
      {"1,234", "#,#0.00##", "1,234"},
      {"-1,2346", "#,#0.00##", "-1,2346"},
      {"1234,5", "0.00", "1234,50"},
      {"2,5", "0", "3"},
      {"-2,5", "0", "-3"},
      {"0,5", "#.##", ",5"},
      {"1,25", "0.000000", "1,250000"},
      {"5", "#,##0,00", "005"},  // commas only group: no decimals
      {"1234,56", "#,##0,00", "1.235"},
      {"12", "0.00 'EUR'", "12,00 EUR"},
      {"-5", "#,#0.00;(#,#0.00);Cero", "(5,00)"},
      {"0", "#,#0.00;(#,#0.00);Cero", "Cero"},
      {"0,001", "#,#0.00;(#,#0.00);Cero", "Cero"},
      {"7", "#,#0.00;(#,#0.00);Cero", "7,00"},
      {"-5", "#,#0.00;", "-5,00"},  // empty negative section: the first one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCurrencyMask(Currency::Parse(QString::fromUtf8(c.amount)), QString::fromUtf8(c.mask)),
              QString::fromUtf8(c.text))
        << c.amount << " " << c.mask;
  }
}

// With Parametres cleared the default mask "#,#0.00" applies. Setting DIVISA_MASK to "0.0000"
// changes the output at once.
TEST(CurrencyFormat, UsesTheFrameworkMask) {
  Parametres().Clear();
  EXPECT_EQ(FormatCurrency(Currency::Parse(QStringLiteral("1234,5"))), QStringLiteral("1.234,50"));
  Parametres().SetParametreValue(QStringLiteral("DIVISA_MASK"), QStringLiteral("0.0000"));
  EXPECT_EQ(FormatCurrency(Currency::Parse(QStringLiteral("-3,5"))), QStringLiteral("-3,5000"));
  Parametres().Clear();
}

}  // namespace
