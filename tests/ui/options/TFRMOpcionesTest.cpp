// The options window on a company file: its tabs, the enabling rule as the person
// clicks, the SEPA memo that stays on one line with its preview, and "Aceptar".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/resources/ResourceFile.h"
#include "tests/domain/RulesFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/options/TFRMOpciones.h"

namespace {

// Child finds a named widget and reports any name it misses. The fixture registers the exe string
// table for the options window's translated texts and empties it again afterwards. Each test opens
// the options window on the fixture's database. The tests check the tabs and first values, the
// invoice format choices built from stored resources, and that the header line count enables edits
// while every text is still saved. They also check the SEPA memo that stays on one line with its
// preview, and that Aceptar is refused when the next student code is not an integer.
template <typename T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class TFRMOpcionesTest : public RulesFixture {
protected:
  TFRMOpcionesTest() { RegisterExeStrings(ExeStringsTable()); }
  // Emptied so later tests do not see this table.
  ~TFRMOpcionesTest() override { RegisterExeStrings({}); }
};

TEST_F(TFRMOpcionesTest, TheWindowOpensOnVariosWithTheNorma19TabHidden) {
  TFRMOpciones window(db);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Opciones"));
  auto* tabs = Child<QTabWidget>(window, "pcOpciones");
  ASSERT_EQ(tabs->count(), 5);
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  EXPECT_EQ(titles,
            (QStringList{QStringLiteral("Varios"), QStringLiteral("Facturar"),
                         QStringLiteral("Detalle del Recibo (Formato Antiguo)"),
                         QStringLiteral("Detalle del Recibo (Formato SEPA)"), QStringLiteral("Norma 19")}));
  // The fifth tab, "Norma 19", exists but is hidden.
  EXPECT_FALSE(tabs->isTabVisible(4));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Child<QRadioButton>(window, "rgAgruparPorMatricula")->text(), ccExeTranslate(10208));
  EXPECT_TRUE(Child<QRadioButton>(window, "rgAgruparPorMatricula")->isChecked());
  // With no default format stored, no entry is chosen and the index is -1.
  EXPECT_EQ(Child<QComboBox>(window, "cbFormatoFactura")->currentIndex(), -1);
  EXPECT_EQ(Child<QLabel>(window, "lblEjemploSalida")->text(), QStringLiteral("CONCEPTO"));
}

// The invoice formats: the built-in invoice and receipt and the stored ones of the
// invoices list, by name; lists and other data are left out.
TEST_F(TFRMOpcionesTest, TheFormatComboOffersTheInvoiceAndReceiptReports) {
  // Copies the built-in receipt definition, so the stored resource 90001 holds a report that can
  // be loaded.
  QByteArray own = FindReport(AppResources(), kBuiltInReceiptReport)->definition;
  AppResources().InsertTRecursos(90001, QStringLiteral("Recibo del colegio"), kReportKindReceipt, own);
  // Stored with kind 103 and a student list definition; it is expected to be left out of the
  // combo.
  AppResources().InsertTRecursos(90002, QStringLiteral("Alumnos"), 103,
                                 FindReport(AppResources(), kBuiltInStudentListReport)->definition);
  // Choosing 90001 as the default makes it the third entry, so the current index becomes 2.
  ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), 90001);
  TFRMOpciones window(db);
  auto* combo = Child<QComboBox>(window, "cbFormatoFactura");
  QStringList names;
  QList<int> numbers;
  for (int i = 0; i < combo->count(); ++i) {
    names << combo->itemText(i);
    numbers << combo->itemData(i).toInt();
  }
  // Cleared as soon as the combo is read, so the inserted resources do not reach later tests.
  AppResources().Clear();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Factura"), QStringLiteral("Recibo"),
                                QStringLiteral("Recibo del colegio")}));
  EXPECT_EQ(numbers, (QList<int>{101, 102, 90001}));
  EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(TFRMOpcionesTest, TheLineCountsEnableTheEditsYetEveryTextIsSaved) {
  TFRMOpciones window(db);
  auto* second = Child<QLineEdit>(window, "ebLinea2Cab");
  auto* third = Child<QLineEdit>(window, "ebLinea3Cab");
  EXPECT_TRUE(second->isEnabled());
  EXPECT_FALSE(third->isEnabled());
  third->setText(QStringLiteral("tercera"));
  Child<QRadioButton>(window, "rgNLineasCabecera1")->click();
  EXPECT_TRUE(Child<QLineEdit>(window, "ebLinea1Cab")->isEnabled());
  EXPECT_FALSE(second->isEnabled());
  // A disabled edit shows the grey background 222, 222, 222 through its style sheet.
  EXPECT_TRUE(second->styleSheet().contains(QStringLiteral("222, 222, 222")));
  auto* dated = Child<QCheckBox>(window, "cbPonerFechaFacturaFechaCobro");
  EXPECT_FALSE(dated->isEnabled());
  // Numbering invoices at collection enables the option that dates the invoice on its collection.
  Child<QCheckBox>(window, "cbNumerarFacturaAlcobrar")->click();
  EXPECT_TRUE(dated->isEnabled());

  Child<QPushButton>(window, "btnAceptar")->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(ParametrosApp(db).GetInteger(QStringLiteral("GR_D_NLineasCabecera"), -1), 1);
  EXPECT_EQ(ParametrosApp(db).GetString(QStringLiteral("GR_D_Linea3Cabecera"), QString()),
            QStringLiteral("tercera"));
  EXPECT_TRUE(ParametrosApp(db).GetBoolean(QStringLiteral("NumerarFacturaAlCobrar"), false));
}

TEST_F(TFRMOpcionesTest, TheSepaMemoTakesNoLineBreakAndShowsItsPreview) {
  TFRMOpciones window(db);
  auto* memo = Child<QPlainTextEdit>(window, "mFormatoConceptoRecibo");
  memo->clear();
  QTest::keyClicks(memo, QStringLiteral("Recibo "));
  // Both Return and keypad Enter are swallowed, so the memo stays on one line.
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Enter);
  memo->insertPlainText(QStringLiteral("{fra_numero_factura}"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Recibo {fra_numero_factura}"));
  // The preview replaces the field with sample data, so "{fra_numero_factura}" becomes 999.
  EXPECT_EQ(Child<QLabel>(window, "lblEjemploSalida")->text(), QStringLiteral("Recibo 999"));
}

TEST_F(TFRMOpcionesTest, AStudentCodeThatIsNoIntegerKeepsTheWindowOpen) {
  ScriptedDialogs::Scope dialogs;
  TFRMOpciones window(db);
  Child<QLineEdit>(window, "ebSiguienteCodAlumno")->setText(QStringLiteral("x"));
  // A box is changed as well, to show that a refused Aceptar saves nothing at all.
  Child<QCheckBox>(window, "cbPermitirCrearFacturasManualmente")->click();
  Child<QPushButton>(window, "btnAceptar")->click();
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_EQ(dialogs->errors.size(), 1);
  EXPECT_FALSE(ParametrosApp(db).GetBoolean(QStringLiteral("PermitirCrearFactManualmente"), false));
}

}  // namespace
