// The concept-text editor window: its texts, the example month, the preview, the
// insertion from its menu, and the window behind the class "TEXTO_CONCEPTO".
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/zul/windows/ModalRunner.h"
#include "tests/support/FindChild.h"
#include "tests/support/QtPrinters.h"
#include "ui/concepts/TFRMDataSource_TextoConcepto.h"

namespace {

// The example month starts as the month of the given date, November. Under November [AÑO3] gives
// 2015, but under February it gives 2014, so the year follows the example month chosen. The
// placeholders match in either case.
TEST(TFRMDataSource_TextoConceptoTest, OpensOnTheTextWithTodaysMonthAsTheExample) {
  TFRMDataSource_TextoConcepto window(QString::fromUtf8("Cuota [MES1] [AÑO3]"), QDate(2014, 11, 20));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Codificación del Concepto"));
  EXPECT_EQ(Child<QPushButton>(window, "btnInsertarCampo")->text(), QStringLiteral("INSERTAR CAMPO"));
  EXPECT_EQ(Child<QGroupBox>(window, "rgMesEjemplo")->title(), QStringLiteral(" Mes del ejemplo: "));
  EXPECT_EQ(Child<QRadioButton>(window, "rbMes9")->text(), QStringLiteral("Septiembre"));
  // Caps the text at 80 characters, which truncates the last insertion in the next test.
  EXPECT_EQ(Child<QLineEdit>(window, "ebTexto")->maxLength(), 80);
  EXPECT_TRUE(Child<QLineEdit>(window, "ebTextoFormateado")->isReadOnly());
  EXPECT_EQ(window.ExampleMonth(), 11);
  EXPECT_EQ(window.Vista(), QStringLiteral("Cuota Noviembre 2015"));

  Child<QRadioButton>(window, "rbMes2")->click();
  EXPECT_EQ(window.Vista(), QStringLiteral("Cuota Febrero 2014"));
  Child<QLineEdit>(window, "ebTexto")->setText(QStringLiteral("[mes] y [MES]"));
  EXPECT_EQ(window.Vista(), QStringLiteral("Febrero y Febrero"));
}

// Each menu action inserts its placeholder at the caret and leaves the caret after it: inserting
// "[MES2]" at 6 moves the caret to 12. It replaces a selection, and near the length cap it is cut
// off, 78 characters plus "[M".
TEST(TFRMDataSource_TextoConceptoTest, TheMenuInsertsItsPlaceholderAtTheCaret) {
  // The double space puts position 6 between the two words.
  TFRMDataSource_TextoConcepto window(QStringLiteral("Cuota  fin"), QDate(2014, 11, 20));
  const QList<QAction*> actions = window.FieldsMenu()->actions();
  ASSERT_EQ(actions.size(), 24);
  EXPECT_EQ(actions[2]->text(), QStringLiteral("[MES2] Segundo mes (a partir del mes de los conceptos)"));
  auto* text = Child<QLineEdit>(window, "ebTexto");
  text->setCursorPosition(6);
  actions[2]->trigger();
  EXPECT_EQ(text->text(), QStringLiteral("Cuota [MES2] fin"));
  EXPECT_EQ(text->cursorPosition(), 12);
  // [MES2] is the month after the example month: November plus one gives Diciembre.
  EXPECT_EQ(window.Vista(), QStringLiteral("Cuota Diciembre fin"));
  text->setSelection(13, 3);  // "fin" goes
  // Action 5 inserts "[AÑO3]" in place of the selected "fin".
  actions[5]->trigger();
  EXPECT_EQ(text->text(), QString::fromUtf8("Cuota [MES2] [AÑO3]"));
  text->setText(QString(78, u'x'));
  text->setCursorPosition(78);
  actions[0]->trigger();
  // Only 2 of the 6 characters of "[MES1]" fit under the 80-character cap.
  EXPECT_EQ(text->text(), QString(78, u'x') + QStringLiteral("[M"));
}

// The data source opens the editor through the seam. The scripted runner appends field 0,
// "[MES1]", and then clicks OK or Cancel. Only OK returns kZULModalOk and writes the edited text
// back to the parameter.
TEST(TFRMDataSource_TextoConceptoTest, TheClassKeepsTheTextOnlyWhenTheWindowIsAccepted) {
  // Installs the real concept-text window as the editor for the length of the test.
  Seam<TTextoConceptoEditor>::Scoped editor(ConceptTextEditorSeam(), ConceptTextWindow());
  for (const bool accept : {false, true}) {
    // Stands in for running the dialog modally. It edits and closes the window at once and returns
    // the result set by the button.
    Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [accept](QDialog& dialog) {
      auto& window = static_cast<TFRMDataSource_TextoConcepto&>(dialog);
      // Moves the caret to the end without selecting, so the field is appended after "Cuota ".
      window.findChild<QLineEdit*>(QStringLiteral("ebTexto"))->end(false);
      window.InsertField(0);
      QTest::mouseClick(Child<QPushButton>(window, accept ? "btnAceptar" : "btnCancelar"), Qt::LeftButton);
      return dialog.result();
    });
    TZULDS_TextoConcepto source;
    source.SetParam(QStringLiteral("PRMFIELDVALUE"), QStringLiteral("Cuota "));
    EXPECT_EQ(source.Edit(), accept ? kZULModalOk : kZULModalCancel);
    EXPECT_EQ(source.GetParam(QStringLiteral("PRMFIELDVALUE")).toString(),
              accept ? QStringLiteral("Cuota [MES1]") : QStringLiteral("Cuota "));
  }
}

}  // namespace
