// The eight 80-column text lines and the remittance text of an invoice header.
#include "domain/invoices/InvoiceTotals.h"
#include "platform/core/DayDate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/InvoiceFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using InvoiceTotals::RecalculaFactura;

// Adds to InvoiceFixture a setter for application parameters and helpers that build expected
// 80-column lines; each test sets the parameters it needs before calling GeneraTextoFactura or
// RecalculaFactura, which read them.
class InvoiceTextTest : public InvoiceFixture {
protected:
  void Set(const char* parameter, const QVariant& value) {
    ParametrosApp(db).SetValue(QString::fromLatin1(parameter), value);
  }
  static QString Blanks(int n) { return QString(n, u' '); }
  // leftJustified pads with blanks up to 80 but never cuts longer text, so an expectation that
  // needs a shorter field cuts it itself, as with left(73) in the first test.
  static QString Padded(const QString& text) { return text.leftJustified(80); }

  // A line that gives every field of the detail template a value of its own.
  int FullLine() {
    // Worked numbers: 12.5 × 2 units = 25, less 12.5 % leaves a base of 21.875, shown as 21,88,
    // and 21 % VAT gives a total of 26,47. The other fields are the texts the detail template's
    // letters pick up.
    return Line({.price = "12.5", .vat = "21", .units = "2", .discount = "12.5"}, QStringLiteral("Cuota"),
                {{QStringLiteral("NombreAlumnoT16"), QStringLiteral("Ana López")},
                 {QStringLiteral("NombreCentroT16"), QStringLiteral("Centro Norte")},
                 {QStringLiteral("NMatriculaT16"), QStringLiteral("M7")},
                 {QStringLiteral("CodigoCursoT16"), QStringLiteral("CU1")},
                 {QStringLiteral("DescrCursoT16"), QStringLiteral("Inglés")},
                 {QStringLiteral("CodigoGrupoT16"), QStringLiteral("G1")},
                 {QStringLiteral("DescrGrupoT16"), QStringLiteral("Mañanas")},
                 {QStringLiteral("NMesFacturadoT16"), 3},
                 {QStringLiteral("AnyoFacturadoT16"), 2024}});
  }
};

// 32 blanks, 8 letters, 33 blanks and 7 letters make exactly 80 columns, so IMPORTE ends on the
// last column.
const QString kHeader1 =
    QString(32, u' ') + QStringLiteral("CONCEPTO") + QString(33, u' ') + QStringLiteral("IMPORTE");
// 72 dashes, a blank and 7 dashes: the same 80 columns, split between concept and amount.
const QString kHeader2 = QString(72, u'-') + QStringLiteral(" -------");
const QString kFooter = QString(80, u'=');

TEST_F(InvoiceTextTest, DefaultLayoutCutsTheConceptAndTheTotalToTheirFields) {
  const QString concept75 = QString(70, u'x') + QStringLiteral("12345");
  Line({.price = "1000000"}, concept75);  // total 1210000,00: ten characters
  Line({.price = "100"}, QStringLiteral("Libro"));
  RecalculaFactura(db, invoice);
  // The expected detail line keeps the first 72 characters of the concept, then a blank, then the
  // first seven of the ten-character total. The ninth entry is the remittance text, and it joins
  // both concepts uncut.
  EXPECT_EQ(TextLines(),
            (QStringList{kHeader1, kHeader2, QString(70, u'x') + QStringLiteral("12 1210000"),
                         Padded(QStringLiteral("Libro")).left(73) + QStringLiteral(" 121,00"), kFooter,
                         QString(), QString(), QString(), concept75 + QStringLiteral("Libro")}));
}

TEST_F(InvoiceTextTest, DeletingTheLastLineLeavesHeaderAndFooterAndZeroTotals) {
  const int line = Line({.price = "100"});
  RecalculaFactura(db, invoice);
  // The line is removed with plain SQL, so the second recalculation finds no lines at all.
  db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue WHERE IDFacturaCueT16=%1").arg(line));
  EXPECT_EQ(RecalculaFactura(db, invoice), Currency());
  // With no lines the five totals are zero and every VAT slot is NULL, not zero.
  EXPECT_EQ(Totals(), QStringLiteral("0 0 0 0 0 | NULL NULL NULL | NULL NULL NULL | NULL NULL NULL"));
  EXPECT_EQ(TextLines(), (QStringList{kHeader1, kHeader2, kFooter, QString(), QString(), QString(), QString(),
                                      QString(), QString()}));
}

TEST_F(InvoiceTextTest, TemplateLettersFillTheirFirstRunWithinEightyColumns) {
  FullLine();
  struct Case {
    const char* templateText;
    QString line;
  };
  // In the first case each run is filled with its field. Text is left-aligned and cut to the run's
  // width (AAAA gives "Ana ", GGG gives "Mañ"). Amounts are right-aligned (IIII gives "  21",
  // TTTTTTT gives "  26,47"). The bars are not copied and leave blanks.
  const Case cases[] = {
      {"AAAA|WWW|NN|ccc|CCC|gg|GGG|DDD|m|MMMMMM|aaaa|bbbbbb|uu|%%%%|iiiiii|IIII|TTTTTTT",
       Padded(QStringLiteral(
           "Ana  Cen M7 CU1 Ing G1 Mañ Cuo 3 marzo  2024  12,50  2 12,5  21,88   21   26,47"))},
      {"AAAA DDDD AAAA", Padded(QStringLiteral("Ana  Cuot"))},  // the second run of A stays blank
      {"IIIIIIII", Padded(QStringLiteral("      21"))},
      {"dddd", Blanks(80)},  // letters are case-sensitive; other characters are not copied
  };
  // Linea03T15 is the first line under the two default header lines; a failing case reports the
  // template it used.
  for (const Case& c : cases) {
    Set("GR_D_LineaDetalle", QString::fromUtf8(c.templateText));
    InvoiceTotals::GeneraTextoFactura(db, invoice);
    EXPECT_EQ(Text(QStringLiteral("Linea03T15")), c.line) << c.templateText;
  }
  // A run that ends beyond column 80 never shows; one ending on it is filled and cut.
  Set("GR_D_LineaDetalle", Blanks(78) + QStringLiteral("TTTT"));
  InvoiceTotals::GeneraTextoFactura(db, invoice);
  EXPECT_EQ(Text(QStringLiteral("Linea03T15")), Blanks(80));
  Set("GR_D_LineaDetalle", Blanks(78) + QStringLiteral("TT"));
  InvoiceTotals::GeneraTextoFactura(db, invoice);
  EXPECT_EQ(Text(QStringLiteral("Linea03T15")), Blanks(78) + QStringLiteral("26"));
}

TEST_F(InvoiceTextTest, HeaderAndFooterLinesAsTheirCountsAllowAndNoMoreThanEight) {
  Set("GR_D_Linea1Cabecera", QStringLiteral("H1"));
  Set("GR_D_Linea2Cabecera", QStringLiteral("H2"));
  Set("GR_D_Linea3Cabecera", QStringLiteral("H3"));
  Set("GR_D_Linea1Pie", QStringLiteral("F1"));
  Set("GR_D_Linea2Pie", QStringLiteral("F2"));
  // The detail template DD takes two characters of the concept, so each detail line is just "L1"
  // to "L5" padded. The empty remittance template leaves the ninth entry empty.
  Set("GR_D_LineaDetalle", QStringLiteral("DD"));
  Set("GR_D_ConceptoSepa", QString());
  for (int i = 1; i <= 5; ++i) Line({.price = "1"}, QStringLiteral("L%1").arg(i));
  const auto detail = [](int i) { return Padded(QStringLiteral("L%1").arg(i)); };

  // Three header lines and five details already fill all eight lines, so neither footer line fits.
  Set("GR_D_NLineasCabecera", 3);
  Set("GR_D_NLineasPie", 2);
  InvoiceTotals::GeneraTextoFactura(db, invoice);
  EXPECT_EQ(TextLines(), (QStringList{QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"),
                                      detail(1), detail(2), detail(3), detail(4), detail(5), QString()}));

  Set("GR_D_NLineasCabecera", 9);  // larger counts add nothing
  Set("GR_D_NLineasPie", 0);
  db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue WHERE DescConceptoT16 IN ('L3','L4','L5')"));
  // With three details deleted, the header still stops at H3, and a footer count of 0 leaves the
  // last four lines empty.
  InvoiceTotals::GeneraTextoFactura(db, invoice);
  EXPECT_EQ(TextLines(), (QStringList{QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"),
                                      detail(1), detail(2), QString(), QString(), QString(), QString()}));

  // One header line, two details and both footer lines: the footers follow the last detail
  // directly.
  Set("GR_D_NLineasCabecera", 1);
  Set("GR_D_NLineasPie", 2);
  InvoiceTotals::GeneraTextoFactura(db, invoice);
  EXPECT_EQ(TextLines(), (QStringList{QStringLiteral("H1"), detail(1), detail(2), QStringLiteral("F1"),
                                      QStringLiteral("F2"), QString(), QString(), QString(), QString()}));
}

TEST_F(InvoiceTextTest, RemittanceTextJoinsTheLinesPiecesWithTheBracketedPartOnce) {
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET FechaT15=%1").arg(DayDate::Encode(2024, 3, 5)));
  struct Case {
    const char* templateText;
    const char* text;
  };
  // The bracketed part is written once, before the first line's piece, and the rest repeats for
  // each line. Names match regardless of case, as {FRA_NOMBRE_MES} shows. The invoice total 147,47
  // is 26,47 plus 121,00. Fields that the Libro line lacks come out empty.
  const Case cases[] = {
      {"[Fra {fra_numero_factura}: ]{concepto} ", "Fra 57: Cuota Libro "},
      {"[{fra_fecha_factura}|{fra_numero_mes}|{FRA_NOMBRE_MES}|{fra_anyo}|{fra_importe_total}|]{nombre_"
       "alumno}|",
       "05/03/2024|3|marzo|2024|147,47|Ana López||"},
      {"{nombre_centro},{numero_matricula},{codigo_curso},{nombre_curso},{codigo_grupo},{nombre_grupo};",
       "Centro Norte,M7,CU1,Inglés,G1,Mañanas;,,,,,;"},
      {"{importe_base} {unidades} {porcentaje_descuento} {base_imponible} {porcentaje_iva} {importe_total};",
       "12,50 2 12,5 21,88 21 26,47;100,00 1 0 100,00 21 121,00;"},
  };
  FullLine();
  Line({.price = "100"}, QStringLiteral("Libro"));
  for (const Case& c : cases) {
    Set("GR_D_ConceptoSepa", QString::fromUtf8(c.templateText));
    RecalculaFactura(db, invoice);
    EXPECT_EQ(Text(QStringLiteral("ConceptoSEPAT15")), QString::fromUtf8(c.text)) << c.templateText;
  }
  // The concept plus 100 dashes, taken twice, would come to 210 characters. The text is cut to
  // 140, which keeps 30 dashes of the second run.
  Set("GR_D_ConceptoSepa", QStringLiteral("{concepto}") + QString(100, u'-'));
  RecalculaFactura(db, invoice);
  EXPECT_EQ(
      Text(QStringLiteral("ConceptoSEPAT15")),
      (QStringLiteral("Cuota") + QString(100, u'-') + QStringLiteral("Libro")).leftJustified(140, u'-'));
}

// The template uses {precio}, which is not filled: each line reports the same message, and the
// placeholder is copied as written.
TEST_F(InvoiceTextTest, TemplateErrorsAreShownPerLineOrGivenToTheCaller) {
  Set("GR_D_ConceptoSepa", QStringLiteral("{concepto} {precio}"));
  Line({.price = "10"}, QStringLiteral("Cuota"));
  Line({.price = "10"}, QStringLiteral("Libro"));
  const QString first = QStringLiteral(
      "Encontrado un carácter \"{\" en la posición 7. Encontrado un carácter \"}\" en la posición 14. ");
  const QString second = QStringLiteral(
      "Encontrado un carácter \"{\" en la posición 7. Encontrado un carácter \"}\" en la posición 14. ");
  {
    // Without a callback, each line's error is shown as a notice of its own.
    ScriptedDialogs::Scope dialogs;
    RecalculaFactura(db, invoice);
    EXPECT_EQ(dialogs->notices, (QStringList{first, second}));
  }
  ScriptedDialogs::Scope dialogs;
  QStringList collected;
  // Given a callback, RecalculaFactura hands it each error, and no notice is shown.
  RecalculaFactura(db, invoice, [&collected](const QString& error) { collected << error; });
  EXPECT_EQ(collected, (QStringList{first, second}));
  EXPECT_TRUE(dialogs->notices.isEmpty());
  EXPECT_EQ(Text(QStringLiteral("ConceptoSEPAT15")), QStringLiteral("Cuota {precio}Libro {precio}"));
}

}  // namespace
