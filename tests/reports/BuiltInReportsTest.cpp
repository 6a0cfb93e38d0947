// The built-in receipt and lists read back from their PDFs: a receipt a family can
// read, the invoices with their totals per series, the students.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "schema/MasterDatabase.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a fresh master file in its own temporary directory, opened as db, with the sample
// school as company. ProcessSlots::ResetAll runs before that setup and again at teardown, so
// process-wide state left by one test does not reach the next.
class BuiltInReportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessSlots::ResetAll();
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    SetSampleCompany();
  }
  void TearDown() override { ProcessSlots::ResetAll(); }

  // Every call writes the same informe.pdf, overwriting the previous print, and returns the text
  // pdftotext reads from it. An empty where is passed on unchanged.
  QString Print(int report, const QString& where = QString()) {
    const QString pdf = dir.File(QStringLiteral("informe.pdf"));
    PrintReportToPdf(db, resources, report, where, pdf);
    return PdfText(pdf);
  }
  // Each wanted string is checked on its own, so a failure names the missing string and dumps the
  // whole text to show what was printed instead.
  static void ExpectAll(const QString& text, std::initializer_list<const char*> wanted) {
    for (const char* w : wanted)
      EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << "\n" << qPrintable(text);
  }

  TempDir dir;
  TDataBaseZUL db;
  TRecursosZUL resources;
};

TEST_F(BuiltInReportsTest, TheReceiptSaysWhatWasReceived) {
  WriteSampleInvoices(db);
  const QString text = Print(kBuiltInReceiptReport);
  // A-57's lines are 121 and 50, so the receipt's total is 171,00 €. The account appears only
  // masked down to its last four digits.
  ExpectAll(text, {"RECIBO", "Recibo nº: A-57", "Fecha: 30/09/2026", "Recibido de", "Familia Pérez Núñez",
                   "Colegio Añil", "Cuota de septiembre", "121,00 €",
                   "Operación exenta de IVA según el artículo 20.Uno.9º de la Ley 37/1992", "TOTAL RECIBO",
                   "171,00 €", "Hemos recibido de Familia Pérez Núñez la cantidad de 171,00 €",
                   "**** **** **** **** **** 1332", "Página 1 de 1"});
  // The receipt is printed from invoice data but must not carry the invoice's title.
  EXPECT_FALSE(text.contains(QStringLiteral("FACTURA")));
}

TEST_F(BuiltInReportsTest, TheInvoiceListTotalsEachSeries) {
  // Two extra lines give A-58 a base of 20, VAT of 4.2 and a total of 24.2, printed "24,20 €".
  // Added to A-57's 171, series A totals 195,20 €.
  WriteSampleInvoices(db, 2);
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T15FacturasCab (IDCentroT15, SerieT15, NumeroT15, FechaT15, NombreT15, "
      "ImporteBasesImponiblesT15, ImporteIvasT15, ImporteTotalT15) VALUES (1, 'B', 3, #10/1/2026#, "
      "'Familia Güell', 1000, 210, 1210.5)"));
  // This fills A-57's summed base and VAT columns, which WriteSampleInvoices leaves unset and
  // which B-3 gets in its own insert.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T15FacturasCab SET ImporteBasesImponiblesT15 = 150, ImporteIvasT15 = 21 "
                     "WHERE NumeroT15 = 57"));
  const QString text = Print(kBuiltInInvoiceListReport);
  ExpectAll(text,
            {"LISTADO DE FACTURAS", "Serie A", "A-57", "30/09/2026", "Familia Pérez Núñez", "171,00 €",
             "A-58", "Familia Ruiz", "24,20 €", "Total serie A - Facturas: 2", "195,20 €", "Serie B", "B-3",
             "Familia Güell", "1.210,50 €", "Total serie B - Facturas: 1", "1.000,00 €", "Página 1 de 1"});
  // Series A's total has to come before B-3's row, so each series is closed before the next one
  // opens.
  EXPECT_LT(text.indexOf(QStringLiteral("Total serie A")), text.indexOf(QStringLiteral("B-3")));
  // The condition selects the invoices, the totals follow.
  const QString onlyB = Print(kBuiltInInvoiceListReport, QStringLiteral("NumeroT15 < 10"));
  // "NumeroT15 < 10" keeps only B-3, since 57 and 58 are above 10. Series A disappears entirely,
  // and B's total comes from B-3 alone.
  EXPECT_FALSE(onlyB.contains(QStringLiteral("Serie A")));
  ExpectAll(onlyB, {"Total serie B - Facturas: 1", "1.210,50 €"});
}

TEST_F(BuiltInReportsTest, TheStudentsListNamesEachStudent) {
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, ApellidosT01, NombreT01, NIFT01, Telf1T01, "
                     "PoblacionT01, ActivoT01) "
                     "VALUES (7, 'Núñez Ibáñez', 'María José', '12345678Z', '600111222', 'Alcañiz', True), "
                     "(8, 'Abad', 'Íñigo', NULL, NULL, 'Cádiz', False)"));
  const QString text = Print(kBuiltInStudentListReport);
  ExpectAll(text, {"LISTADO DE ALUMNOS", "Colegio Añil", "Núñez Ibáñez, María José", "12345678Z", "600111222",
                   "Alcañiz", "Sí", "Abad, Íñigo", "Cádiz", "No", "Página 1 de 1"});
  // Abad is listed before Núñez even though its code 8 is higher, so the list is ordered by
  // surname. Abad's NULL NIF and phone still leave its row printed.
  EXPECT_LT(text.indexOf(QStringLiteral("Abad")), text.indexOf(QStringLiteral("Núñez")));
}

TEST_F(BuiltInReportsTest, TheSettlementShowsItsLinesAndTotalOnAPageEach) {
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T27LiquidacionesCab (IDLiquidacionCabT27, IDCentroT27, NLiquidacionT27, "
                     "FechaLiquidacionT27, "
                     "DescrLiquidacionT27, NombreT27, CIFT27, ImporteLiquidadoT27) VALUES "
                     "(1, 1, 12, #10/31/2026#, 'Clases de octubre', 'Íñigo Ibáñez', '12345678Z', 350.5), "
                     "(2, 1, 13, #11/30/2026#, 'Clases de noviembre', 'Begoña Ruiz', NULL, 80)"));
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T28LiquidacionesCue (IDLiquidacionCabT28, CodigoT28, DescripcionT28, PrecioUnitarioT28, "
      "UnidadesT28, ImporteLineaT28) VALUES (1, 'H1', 'Horas de inglés', 25, 14, 350), "
      "(1, 'M', 'Material', 0.5, 1, 0.5), (2, 'H2', 'Horas de francés', 20, 4, 80)"));
  // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after the last
  // one, leaving one string per page.
  const QStringList pages = Print(kBuiltInSettlementReport).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  for (const char* w : {"LIQUIDACIÓN", "Liquidación nº: 12", "Fecha: 31/10/2026", "Íñigo Ibáñez",
                        "NIF: 12345678Z", "Clases de octubre", "Horas de inglés", "350,00 €", "Material",
                        "0,50 €", "TOTAL LIQUIDADO", "350,50 €", "Colegio Añil"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(w))) << w << "\n" << qPrintable(pages[0]);
  // The second settlement's line must not leak onto the first settlement's page.
  EXPECT_FALSE(pages[0].contains(QStringLiteral("francés")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Begoña Ruiz")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("80,00 €")));
  // The condition of the printing command selects one settlement.
  EXPECT_EQ(
      Print(kBuiltInSettlementReport, QStringLiteral("IDLiquidacionCabT27 IN (2)")).count(QLatin1Char('\f')),
      1);
}

// These six ids are the built-ins. Each one must be found as built-in and pass validation.
TEST_F(BuiltInReportsTest, EveryBuiltInDefinitionIsValid) {
  for (int id : {kBuiltInInvoiceReport, kBuiltInReceiptReport, kBuiltInInvoiceListReport,
                 kBuiltInStudentListReport, kBuiltInReportCardReport, kBuiltInSettlementReport}) {
    const std::optional<TReportEntry> entry = FindReport(resources, id);
    ASSERT_TRUE(entry) << id;
    EXPECT_TRUE(entry->builtIn);
    EXPECT_NO_THROW(ValidReportDefinition(entry->definition)) << id;
  }
  // This refuses an unknown kind, a definition with no name and JSON that does not parse.
  EXPECT_THROW(ValidReportDefinition(R"({"name": "X", "kind": 7, "master": "SELECT 1"})"), Exception);
  EXPECT_THROW(ValidReportDefinition(R"({"kind": 103, "master": "SELECT 1"})"), Exception);
  EXPECT_THROW(ValidReportDefinition("[1, 2"), Exception);
}

}  // namespace
