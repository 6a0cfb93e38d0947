// The currency and company windows over a real company database.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/CompanyData.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/shell/TCCFRMConfDatosEmpresa.h"
#include "ui/shell/TCCFRMConfMoneda.h"
#include "ui/shell/TCCFRMSplash.h"

namespace {

// The question asked before the currency settings are saved.
const QString kConfirm = QString::fromUtf8(
    "¡MUY IMPORTANTE!\nSi modifica el número de decimales de redondeo el programa no recalculará los "
    "documentos ya generados, por lo que es muy posible que existan descuadres de decimales.\n\n"
    "¿Seguro que quiere aplicar los cambios en la moneda?");

// Each test gets a new company database with the schema, empty framework parameters and the
// company declarations registered. The change notice loads the database's parameters into the
// framework's. TearDown undoes both, so the global parameters carry nothing into the next test.
class CompanyWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    CreateSchema(db);
    Parametres().Clear();
    RegisterCompanyDeclarations();
    ParametrosApp(db).NotifyParametersChanged();  // what every connection does
  }
  void TearDown() override {
    UnregisterCompanyDeclarations();
    Parametres().Clear();
  }
  // An ASSERT in this helper ends only the helper; the test goes on.
  static void Click(QWidget& window, const char* button) {
    auto* b = window.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
  // The database parameter as an integer, or -1 when it is absent.
  int Stored(const char* name) { return ParametrosApp(db).GetInteger(QString::fromLatin1(name), -1); }

  TempDir dir;
  TDataBaseZUL db;
  ScriptedDialogs::Scope dialogs;
};

TEST_F(CompanyWindowsTest, CurrencyWindowOpensWithTheDatabaseValuesAndDefaults) {
  // Opened over a new schema, the window shows the stored currency.
  TCCFRMConfMoneda w(db);
  const TCurrencySettings v = w.Values();
  EXPECT_EQ(v.name, QStringLiteral("EUR"));
  EXPECT_EQ(v.longName, QStringLiteral("Euros"));
  EXPECT_EQ(v.priceDecimals, QStringLiteral("2"));
  EXPECT_EQ(v.totalDecimals, QStringLiteral("2"));
  // These masks use "#,#0", while the default button gives "#,##0".
  EXPECT_EQ(v.mask, QStringLiteral("#,#0.00"));
  EXPECT_EQ(v.editMask, QStringLiteral("#,#0.00##"));
  // The short name takes three letters and the long name ten.
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtNombre"))->maxLength(), 3);
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtNombreLargo"))->maxLength(), 10);

  // Every field is changed first, so the defaults are seen to replace all of them.
  w.SetValues({QStringLiteral("USD"), QStringLiteral("Dólares"), QStringLiteral("3"), QStringLiteral("0"),
               QStringLiteral("0"), QStringLiteral("0")});
  Click(w, "btnDefecto");
  const TCurrencySettings d = w.Values();
  EXPECT_EQ(d.name, QStringLiteral("EUR"));
  EXPECT_EQ(d.longName, QStringLiteral("EURO"));
  // Both decimals are "2", and joining the two strings checks them in one comparison.
  EXPECT_EQ(d.priceDecimals + d.totalDecimals, QStringLiteral("22"));
  EXPECT_EQ(d.mask, QStringLiteral("#,##0.00"));
  EXPECT_EQ(d.editMask, QStringLiteral("#,##0.00##"));
}

TEST_F(CompanyWindowsTest, CurrencyWindowRefusesBadDecimalsAndStoresNothing) {
  struct Case {
    const char* price;
    const char* total;
    const char* message;
  };
  const Case cases[] = {
      {"5", "2", "El redondeo máximo es de 4 decimales"},
      {"2", "9", "El redondeo máximo es de 4 decimales"},
      {"x", "2", "El número de decimales introducido no es válido"},
      {"2", "", "El número de decimales introducido no es válido"},
      {"-", "2", "El número de decimales introducido no es válido"},
  };
  for (const Case& c : cases) {
    // A new window for each case, so no state carries over. Above 4 decimals the maximum message
    // shows, while a non-number, an empty field or a lone minus gets the invalid message.
    TCCFRMConfMoneda w(db);
    TCurrencySettings v = w.Values();
    v.name = QStringLiteral("USD");
    v.priceDecimals = QString::fromLatin1(c.price);
    v.totalDecimals = QString::fromLatin1(c.total);
    w.SetValues(v);
    // Errors from earlier cases are cleared, so each case counts exactly one.
    dialogs->errors.clear();
    // With a Yes queued, the refusal can only come from the decimals check, not from a No.
    dialogs->Answer(dbYes);
    Click(w, "btnOK");
    ASSERT_EQ(dialogs->errors.size(), 1) << c.price << "/" << c.total;
    EXPECT_EQ(dialogs->errors.at(0), QString::fromUtf8(c.message)) << c.price << "/" << c.total;
    // Rejected here means the window is still open, with nothing written.
    EXPECT_EQ(w.result(), QDialog::Rejected);           // still open
    EXPECT_EQ(w.Values().name, QStringLiteral("USD"));  // with the edited values
    // Rounding is stored as a factor of 10 to the power of the decimals: the default 2 gives 100,
    // so it stays 100.
    EXPECT_EQ(Stored("DIVISAROUND"), 100);
    EXPECT_EQ(ParametrosApp(db).GetString(QStringLiteral("DIVISANAME"), {}), QStringLiteral("EUR"));
  }
}

TEST_F(CompanyWindowsTest, CurrencyWindowAsksFirstAndKeepsTheEditsOnNo) {
  TCCFRMConfMoneda w(db);
  TCurrencySettings v = w.Values();
  v.priceDecimals = QStringLiteral("4");
  w.SetValues(v);
  // Saying No to the rounding warning leaves the window open with 4 decimals and stores nothing.
  dialogs->Answer(dbNo);
  Click(w, "btnOK");
  ASSERT_EQ(dialogs->questions.size(), 1u);
  const ScriptedDialogs::Question& q = dialogs->questions[0];
  EXPECT_EQ(q.text, kConfirm);
  EXPECT_EQ(q.icon, TDialogIcon::Question);
  // Yes and No buttons, with No as the default.
  EXPECT_EQ(q.buttons, dbYes | dbNo);
  EXPECT_EQ(q.defaultButton, dbNo);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(w.Values().priceDecimals, QStringLiteral("4"));
  EXPECT_EQ(Stored("DIVISAROUND"), 100);
  EXPECT_TRUE(dialogs->errors.isEmpty());
}

// Saving writes both the database parameters and the framework's DIVISA_ values.
TEST_F(CompanyWindowsTest, CurrencyWindowSavesGoodInputIntoBothParameterSets) {
  TCCFRMConfMoneda w(db);
  w.SetValues({QStringLiteral("USD"), QString::fromUtf8("Dólares"), QStringLiteral("4"), QStringLiteral("0"),
               QStringLiteral("#,##0.0000"), QStringLiteral("0.00")});
  dialogs->Answer(dbYes);
  Click(w, "btnOK");
  EXPECT_TRUE(dialogs->errors.isEmpty());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // 4 price decimals store 10^4 = 10000, and 0 total decimals store 10^0 = 1.
  EXPECT_EQ(Stored("DIVISAROUND"), 10000);
  EXPECT_EQ(Stored("DIVISAROUNDTOT"), 1);
  TParametres& prm = Parametres();
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_NOM")), QStringLiteral("USD"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_LONGNAME")), QString::fromUtf8("Dólares"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_MASK")), QStringLiteral("#,##0.0000"));
  EXPECT_EQ(prm.AsString(QStringLiteral("DIVISA_EDITMASK")), QStringLiteral("0.00"));
  EXPECT_EQ(prm.AsInteger(QStringLiteral("DIVISA_ROUND")), 10000);
  EXPECT_EQ(prm.AsInteger(QStringLiteral("DIVISA_TOTALROUND")), 1);

  // Decimals are read back from the factors: 10000 gives 4 and 1 gives 0.
  TCCFRMConfMoneda again(db);  // the saved values come back, decimals from the factors
  EXPECT_EQ(again.Values().priceDecimals, QStringLiteral("4"));
  EXPECT_EQ(again.Values().totalDecimals, QStringLiteral("0"));
}

TEST_F(CompanyWindowsTest, CompanyWindowLoadsAndSavesEveryField) {
  // The name is set through the parameters, and the CIF is nulled in the table directly.
  ParametrosApp(db).SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Norte"));
  db.ExecuteSQL(
      QStringLiteral("UPDATE T99ParametrosAplicacion SET ValorTextoT99 = NULL "
                     "WHERE NombreParametroT99 = 'EmpresaCIF'"));
  TCCFRMConfDatosEmpresa w(db);
  QStringList values = w.Values();
  ASSERT_EQ(values.size(), kCompanyParameterCount);
  EXPECT_EQ(values.at(0), QStringLiteral("Academia Norte"));
  EXPECT_EQ(values.at(4), QStringLiteral("?"));  // a null value shows "?"
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtEmpresaCP"))->maxLength(), 10);

  const QString logo = dir.File(QStringLiteral("logos/logo.png"));
  // An older logo is stored first, so the chosen file must replace it.
  ParametrosApp(db).SetValue(QStringLiteral("EmpresaLogo"), dir.File(QStringLiteral("viejo/logo.png")));
  TCCFRMConfDatosEmpresa edit(db);
  dialogs->AnswerFile(logo);
  // The logo button puts the file dialog's answer into field 6.
  Click(edit, "btnLogo");
  // Every other field gets a distinct text, so a value stored under the wrong name is caught.
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    if (i != 6) values[i] = QStringLiteral("valor %1").arg(i);
  }
  // Field 6 keeps the chosen logo path instead of a made-up text.
  values[6] = edit.Values().at(6);
  EXPECT_EQ(values[6], logo);
  edit.SetValues(values);
  Click(edit, "btnOK");
  EXPECT_EQ(edit.result(), QDialog::Accepted);
  // Each field lands in the database under its name and in the framework under its framework name.
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    const TCompanyParameter& p = CompanyParameter(i);
    EXPECT_EQ(ParametrosApp(db).GetString(QString::fromLatin1(p.name), {}), values.at(i)) << p.name;
    EXPECT_EQ(Parametres().AsString(QString::fromLatin1(p.frameworkName)), values.at(i)) << p.frameworkName;
  }
}

TEST_F(CompanyWindowsTest, WindowsTranslateUnderTheirClassNames) {
  TZULTranslate& tr = BPLTranslate();
  // In save mode the translator collects each text it is given, keyed by CC_, the class name, the
  // object name and the property.
  tr.SetSaveMode(true);
  {
    TCCFRMConfMoneda currency(db);
    TCCFRMConfDatosEmpresa company(db);
    TCCFRMSplash splash;
  }
  tr.SetSaveMode(false);
  const QMap<QString, QString> keys = tr.Collected();
  EXPECT_EQ(keys.value(QStringLiteral("CC_TCCFRMConfMoneda.windowTitle")),
            QStringLiteral("CONFIGURAR MONEDA"));
  EXPECT_EQ(keys.value(QStringLiteral("CC_TCCFRMConfMoneda.lblNombre.text")),
            QStringLiteral("Nombre de la Moneda"));
  EXPECT_EQ(keys.value(QStringLiteral("CC_TCCFRMConfDatosEmpresa.lblEmpresaCIF.text")),
            QStringLiteral("CIF"));
  EXPECT_EQ(keys.value(QStringLiteral("CC_TCCFRMSplash.lblEscape.text")),
            QStringLiteral("Presione ESC para cancelar el proceso"));
}

}  // namespace
