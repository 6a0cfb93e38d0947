// Field references, masks, conditions and the built-in report functions.
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TParametres.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportText.h"

namespace {

class ReportTextTest : public ::testing::Test {
protected:
  // The master row holds one value of each kind the expansions handle: an int, a Currency, a zero
  // Currency, a date, a null, a bool and a string.
  void SetUp() override {
    ProcessSlots::ResetAll();
    report.constants = {{QStringLiteral("Aviso"), QStringLiteral("Exenta")}};
    master = {{QStringLiteral("Numero"), 57},
              {QStringLiteral("Total"), QVariant::fromValue(Currency::Parse(QStringLiteral("1234.5")))},
              {QStringLiteral("Iva"), QVariant::fromValue(Currency())},
              {QStringLiteral("Fecha"), QDateTime(QDate(2026, 9, 3), QTime())},
              {QStringLiteral("Nulo"), QVariant()},
              {QStringLiteral("Domicilia"), true},
              {QStringLiteral("Iban"), QStringLiteral("ES91 2100 0418 4502 0005 1332")}};
    // The detail row also has a Numero, with a different value, so the first case can show that
    // the detail row is looked up before the master.
    detail = {{QStringLiteral("Numero"), 3}};
    // The case "[EmpresaNombre]" expects this parameter's value, "Colegio Añil".
    Parametres().SetParametreValue(QStringLiteral("PRMAEmpresaNombre"), QStringLiteral("Colegio Añil"));
  }
  void TearDown() override { ProcessSlots::ResetAll(); }
  // No settings are passed, so expansions made through this scope get no currency mask or creditor
  // maker from the program.
  TReportScope Scope() const { return {&report, &master, &detail}; }

  TReportDefinition report;
  QVariantMap master, detail;
};

// Without a mask, Total (1234.5) prints as "1.234,50". A missing or null field prints as nothing.
// A "[" with no closing bracket is copied unchanged.
TEST_F(ReportTextTest, ExpandsReferencesWithTheirMasks) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Nº [Numero]", "Nº 3"},  // the detail row comes first
      {"[Total:#,##0.00 €]", "1.234,50 €"},
      {"[Total]", "1.234,50"},
      {"[Fecha]|[Fecha:dd/mm/yy]", "03/09/2026|03/09/26"},
      {"[Nulo]|[Desconocido]", "|"},
      {"[Aviso] [EmpresaNombre]", "Exenta Colegio Añil"},
      {"[@CuentaOculta:Iban]", "**** **** **** **** **** 1332"},
      {"sin cierre [Total", "sin cierre [Total"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandReportText(QString::fromUtf8(c.text), Scope()), QString::fromUtf8(c.expected)) << c.text;
  }
}

// A bare name is true when its value is non-zero, so the zero Iva is false. "?" is true whenever
// the field holds a non-null value, which is why "?Iva" is true and "?Nulo" false. "!" negates the
// test.
TEST_F(ReportTextTest, ConditionsTable) {
  const struct {
    const char* condition;
    bool expected;
  } cases[] = {
      {"", true},         {"Total", true},   {"Iva", false},        {"?Iva", true},  {"?Nulo", false},
      {"Nulo", false},    {"!Nulo", true},   {"Domicilia", true},   {"Iva=0", true}, {"Total=1234.50", true},
      {"Total<>0", true}, {"Iban=x", false}, {"Aviso=Exenta", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReportCondition(QString::fromUtf8(c.condition), Scope()), c.expected) << c.condition;
  }
}

TEST_F(ReportTextTest, ARegisteredFunctionIsCalledWithItsArgument) {
  // The function receives the scope and the text after the colon, "Numero", which resolves to the
  // detail's 3 and gives "6". The unknown @Nada prints as "[@Nada?]".
  RegisterReportFunction(QStringLiteral("Doble"), [](const TReportScope& scope, const QString& argument) {
    return QString::number(scope.Value(argument).toInt() * 2);
  });
  EXPECT_EQ(ExpandReportText(QStringLiteral("[@Doble:Numero] [@Nada]"), Scope()),
            QStringLiteral("6 [@Nada?]"));
}

// What the program hands in: its currency mask for amounts without one of their own
// (an explicit mask and other numbers keep theirs), and how a creditor identifier is
// made for a payment method that stores none.
TEST_F(ReportTextTest, TheProgramsSettingsFormatAmountsAndMakeTheCreditorIdentifier) {
  // made records each call to creditorId, so the test can count how many identifiers were built.
  QStringList made;
  TReportSettings settings;
  settings.currencyMask = QStringLiteral("#,##0.000 €");
  settings.creditorId = [&](const QString& suffix, const QString& taxId) {
    made << suffix + QLatin1Char('/') + taxId;
    return QStringLiteral("ES00") + suffix + taxId;
  };
  const TReportScope scope{&report, &master, &detail, &settings};
  // The program's mask applies to Total and to the zero Iva, both Currency values, giving
  // "1.234,500 €" and "0,000 €". The explicit mask and the int Numero keep their own formats.
  EXPECT_EQ(ExpandReportText(QStringLiteral("[Total]|[Total:#,##0.0]|[Iva]|[Numero]"), scope),
            QStringLiteral("1.234,500 €|1.234,5|0,000 €|3"));
  settings.currencyMask.clear();
  EXPECT_EQ(ExpandReportText(QStringLiteral("[Total]"), scope), QStringLiteral("1.234,50"));

  // The tax identifier is stored with spaces around it. made expects "001/B12345678", so the
  // spaces are removed before creditorId sees the value.
  master.insert(QStringLiteral("NIFPresentadorT17"), QStringLiteral(" B12345678 "));
  master.insert(QStringLiteral("SufijoT17"), QStringLiteral("001"));
  EXPECT_EQ(ExpandReportText(QStringLiteral("[@IdentificadorAcreedor]"), scope),
            QStringLiteral("ES00001B12345678"));
  EXPECT_EQ(made, QStringList{QStringLiteral("001/B12345678")});
  // A stored identifier is printed as it is.
  master.insert(QStringLiteral("AcreedorIdentificadorT17"), QStringLiteral("ES12000B12345678"));
  EXPECT_EQ(ExpandReportText(QStringLiteral("[@IdentificadorAcreedor]"), scope),
            QStringLiteral("ES12000B12345678"));
  // made still holds one entry, so a stored identifier is printed without calling creditorId.
  EXPECT_EQ(made.size(), 1);
  // Without the program's way to make one, none is printed.
  master.remove(QStringLiteral("AcreedorIdentificadorT17"));
  // Scope() carries no settings, so there is no way to build an identifier and the result is
  // empty.
  EXPECT_EQ(ExpandReportText(QStringLiteral("[@IdentificadorAcreedor]"), Scope()), QString());
}

}  // namespace
