// The built-in invoice written as a PDF and read back with pdftotext.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Seam.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "schema/MasterDatabase.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/TempDir.h"

namespace {

// The request leaves its output at the default, which is the destination these tests treat as the
// printer. The printer name defaults to empty.
TReportPrintRequest ToPrinter(int report, const QString& where, int copies, bool preview, bool choosePrinter,
                              const QString& printerName = QString()) {
  TReportPrintRequest request;
  request.report = report;
  request.where = where;
  request.copies = copies;
  request.preview = preview;
  request.choosePrinter = choosePrinter;
  request.printerName = printerName;
  return request;
}

// Only the report, the condition, the PDF output and the file are set. Copies, preview and printer
// choice stay at their defaults.
TReportPrintRequest ToPdf(int report, const QString& where, const QString& file) {
  TReportPrintRequest request;
  request.report = report;
  request.where = where;
  request.output = TReportOutput::Pdf;
  request.pdfFile = file;
  return request;
}

// The receipt of invoice 58 asked for one copy after the preview, the person choosing
// the printer, "Secretaría" offered.
void ExpectReceiptOfInvoice58(const TReportPrintJob& job) {
  // Both callers ask for 0 copies, so expecting 1 shows a zero count is raised to one. The two
  // pages come from A-58's 70 lines.
  EXPECT_EQ(job.report.name, QStringLiteral("Recibo"));
  EXPECT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.copies, 1);
  EXPECT_TRUE(job.preview);
  EXPECT_TRUE(job.choosePrinter);
  EXPECT_EQ(job.printerName, QStringLiteral("Secretaría"));
}

class InvoicePdfTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessSlots::ResetAll();
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    SetSampleCompany();
  }
  void TearDown() override { ProcessSlots::ResetAll(); }

  // Pages, when given, receives the page count PrintReportToPdf returns. The text is read back
  // from the same factura.pdf each time.
  QString Print(const QString& where, int* pages = nullptr) {
    const QString pdf = dir.File(QStringLiteral("factura.pdf"));
    const int n = PrintReportToPdf(db, resources, kBuiltInInvoiceReport, where, pdf);
    if (pages) *pages = n;
    return PdfText(pdf);
  }

  TempDir dir;
  TDataBaseZUL db;
  TRecursosZUL resources;
};

TEST_F(InvoicePdfTest, AnInvoiceCarriesWhatAFamilyNeeds) {
  WriteSampleInvoices(db);
  int pages = 0;
  // Header id 1 is A-57, the first invoice WriteSampleInvoices inserts.
  const QString text = Print(QStringLiteral("IDFacturaCabT15 IN (1)"), &pages);
  EXPECT_EQ(pages, 1);
  // Traced: the 21 % line of 100 gives 121,00 €, and the exempt line of 5 × 10 gives 50,00 €. The
  // VAT slots show 21,00 € on 100 and 0,00 € on 50, for a total of 171,00 €.
  for (const char* wanted : {"Colegio Añil",
                             "NIF: B12345678",
                             "Avenida del Río, 7",
                             "46001 Valencia",
                             "Número: A-57",
                             "Fecha: 30/09/2026",
                             "Familia Pérez Núñez",
                             "NIF: 12345678Z",
                             "Calle Mayor, 1",
                             "28001 Madrid",
                             "Cuota de septiembre",
                             "121,00 €",
                             "Comedor escolar",
                             "50,00 €",
                             "Operación exenta de IVA según el artículo 20.Uno.9º de la Ley 37/1992",
                             "100,00 €",
                             "21 %",
                             "21,00 €",
                             "0,00 €",
                             "TOTAL FACTURA",
                             "171,00 €",
                             "Forma de pago: Domiciliación bancaria",
                             "**** **** **** **** **** 1332",
                             "MAND-0001",
                             "Identificador del acreedor: ES12000B12345678",
                             "Página 1 de 1"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << "\n" << qPrintable(text);
  }
  // The full IBAN must never be printed, only its masked form.
  EXPECT_FALSE(text.contains(QStringLiteral("ES9121000418450200051332")));
  // The exemption text goes with the exempt line only.
  EXPECT_EQ(text.count(QStringLiteral("Operación exenta")), 1);
}

TEST_F(InvoicePdfTest, ALongInvoiceRepeatsItsHeaderAndNumbersItsPages) {
  // Seventy lines of 10 at 21 % give A-58 a base of 700, VAT of 147 and a total of 847.
  WriteSampleInvoices(db, 70);
  int pages = 0;
  // Without SkipEmptyParts a trailing empty piece remains, but only indexes 0 to 2 are read.
  const QStringList text = Print(QStringLiteral("NumeroT15 >= 57"), &pages).split(QLatin1Char('\f'));
  ASSERT_EQ(pages, 3);
  EXPECT_TRUE(text[0].contains(QStringLiteral("Número: A-57")));
  // A-57 fills one page, "1 de 1", so page numbering restarts for each invoice and A-58's pages
  // read "1 de 2" and "2 de 2".
  EXPECT_TRUE(text[0].contains(QStringLiteral("Página 1 de 1")));
  for (int p : {1, 2}) {
    EXPECT_TRUE(text[p].contains(QStringLiteral("Número: A-58"))) << p;
    EXPECT_TRUE(text[p].contains(QStringLiteral("Familia Ruiz"))) << p;
    EXPECT_TRUE(text[p].contains(QStringLiteral("Página %1 de 2").arg(p))) << qPrintable(text[p]);
  }
  // The last page carries the seventieth line and the total, 70 × 12.1 = 847,00 €.
  EXPECT_TRUE(text[2].contains(QStringLiteral("Actividad 70")));
  EXPECT_TRUE(text[2].contains(QStringLiteral("847,00 €")));
  // The total appears only on an invoice's last page.
  EXPECT_FALSE(text[1].contains(QStringLiteral("TOTAL FACTURA")));
}

TEST_F(InvoicePdfTest, ReportsOfTheResourceStoreJoinTheBuiltInOnes) {
  WriteSampleInvoices(db);
  // No invoice matches 999, and printing with nothing selected is an error.
  EXPECT_THROW(Print(QStringLiteral("NumeroT15 = 999")), Exception);
  EXPECT_FALSE(FindReport(resources, 90001));
  QByteArray own = FindReport(resources, kBuiltInInvoiceReport)->definition;
  // Only the copy changes, turning "TOTAL FACTURA" into "TOTAL RECIBO". That lets the check at the
  // end prove the stored definition was the one printed.
  own.replace("FACTURA", "RECIBO");
  resources.InsertTRecursos(90001, QStringLiteral("Recibo"), kReportKindReceipt, own);
  resources.InsertTRecursos(90002, QStringLiteral("Roto"), kReportKindReceipt, "{");
  const QList<TReportEntry> list = ListReports(resources);
  // Six built-ins plus 90001 make 7. The unparsable 90002 is left out of the list rather than
  // making it fail.
  ASSERT_EQ(list.size(), 7);
  EXPECT_EQ(list.last().name, QStringLiteral("Recibo"));
  EXPECT_EQ(list.last().kind, kReportKindReceipt);
  // The invoice formats: the built-in invoice and receipt and the stored one.
  QList<int> formats;
  for (const TReportEntry& e : InvoiceFormats(resources)) formats << e.id;
  // The stored receipt follows the built-in invoice and receipt.
  EXPECT_EQ(formats, (QList<int>{101, 102, 90001}));
  const QString pdf = dir.File(QStringLiteral("recibo.pdf"));
  PrintReportToPdf(db, resources, 90001, QString(), pdf);
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("TOTAL RECIBO")));
}

TEST_F(InvoicePdfTest, DoPrintIDReportWritesThePdfOrHandsThePagesToThePrinter) {
  WriteSampleInvoices(db, 70);
  TProcedureZUL procedures;
  // Each procedure call gets db and resources from this fixture through the captured this.
  RegisterReportProcedures(procedures, [this] { return TReportContext{db, resources, {}}; });
  const QString pdf = dir.File(QStringLiteral("proc.pdf"));
  // Without the desktop's printer the printer destination is refused.
  EXPECT_THROW(PrintIDReport(ToPrinter(101, QString(), 0, true, true), &procedures), Exception);
  EXPECT_FALSE(QFile::exists(pdf));
  PrintIDReport(ToPdf(101, QStringLiteral("IDFacturaCabT15 IN (1)"), pdf), &procedures);
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Número: A-57")));
  // A PDF needs its file.
  EXPECT_THROW(PrintIDReport(ToPdf(101, QString(), QString()), &procedures), Exception);

  std::vector<TReportPrintJob> jobs;
  // For this scope, each printer request lands in jobs instead of reaching a printer.
  Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(),
                                               [&](const TReportPrintJob& job) { jobs.push_back(job); });
  PrintIDReport(ToPrinter(102, QStringLiteral("NumeroT15 = 58"), 0, true, true, QStringLiteral("Secretaría")),
                &procedures);
  // An empty condition selects every invoice: A-57's single page plus A-58's two give 3 pages.
  PrintIDReport(ToPrinter(101, QString(), 3, false, false), &procedures);
  ASSERT_EQ(jobs.size(), 2u);
  ExpectReceiptOfInvoice58(jobs[0]);
  EXPECT_EQ(jobs[1].pages.size(), 3u);
  EXPECT_EQ(jobs[1].copies, 3);
  EXPECT_FALSE(jobs[1].preview);
  EXPECT_FALSE(jobs[1].choosePrinter);
  // No invoice has number 1, so the request throws before any job is handed over and the count
  // stays at 2.
  EXPECT_THROW(PrintIDReport(ToPrinter(101, QStringLiteral("NumeroT15 = 1"), 1, true, true), &procedures),
               Exception);
  EXPECT_EQ(jobs.size(), 2u);
}

// A button of the application file launches the procedure with its arguments in the
// framework parameters "PRME01".."PRME06": they are read once into the request.
TEST_F(InvoicePdfTest, AButtonOfTheApplicationFilePrintsThroughItsParameters) {
  WriteSampleInvoices(db, 70);
  TProcedureZUL procedures;
  RegisterReportProcedures(procedures, [this] { return TReportContext{db, resources, {}}; });
  // The six values go into Argument(1) to Argument(6) in this order: report, copies, preview,
  // output, printer choice, condition. The procedure is then run by name, so the order must match
  // what it reads.
  const auto launch = [&](int report, int copies, bool preview, int output, bool choose,
                          const QString& where) {
    const QVariantList args{report, copies, preview, output, choose, where};
    for (int n = 1; n <= 6; ++n) Parametres().SetParametreValue(PRM::Argument(n), args.at(n - 1));
    procedures.ExecuteProcedure(QString::fromLatin1(kDoPrintIDReport));
  };
  const QString pdf = dir.File(QStringLiteral("boton.pdf"));
  // The PDF file travels in its own parameter, not among the six arguments.
  Parametres().SetParametreValue(QString::fromLatin1(kReportPdfParameter), pdf);
  launch(101, 1, false, kReportToPdf, false, QStringLiteral("IDFacturaCabT15 IN (1)"));
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Número: A-57")));

  std::vector<TReportPrintJob> jobs;
  Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(),
                                               [&](const TReportPrintJob& job) { jobs.push_back(job); });
  // The offered printer name is also set as its own parameter before the launch.
  Parametres().SetParametreValue(QString::fromLatin1(kReportPrinterParameter), QStringLiteral("Secretaría"));
  launch(102, 0, true, kReportToPrinter, true, QStringLiteral("NumeroT15 = 58"));
  ASSERT_EQ(jobs.size(), 1u);
  ExpectReceiptOfInvoice58(jobs[0]);
}

}  // namespace
