// The print preview over a three-page job: the page buttons, the zoom, "Guardar PDF";
// the pages printed on a QPrinter set to PDF output; the desktop's printing shows the
// preview through the modal runner.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>

#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/windows/ModalRunner.h"
#include "reports/ReportCatalog.h"
#include "schema/MasterDatabase.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/reports/ReportPrinterOutput.h"
#include "ui/reports/TFRMVistaPrevia.h"

namespace {

// Each test starts from a new temporary company database holding the sample company and 70 sample
// invoices. The built-in invoice report is laid out into one print job, which the tests expect to
// span three pages.
class TFRMVistaPreviaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Process slots are global, so resetting them before and after each test keeps tests from
    // seeing each other's.
    ProcessSlots::ResetAll();
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    SetSampleCompany();
    WriteSampleInvoices(db, 70);
    job = LayoutReportById(db, resources, kBuiltInInvoiceReport, QString());
  }
  void TearDown() override { ProcessSlots::ResetAll(); }

  TempDir dir;
  TDataBaseZUL db;
  TRecursosZUL resources;
  TReportPrintJob job;
};

// Page() counts from 0 while the label counts from 1. The first and previous buttons are off on
// the first page, and the next and last buttons are off on the last.
TEST_F(TFRMVistaPreviaTest, TheButtonsGoThroughThePages) {
  TFRMVistaPrevia preview(job);
  auto* label = preview.findChild<QLabel*>(QStringLiteral("LBPagina"));
  auto button = [&](const char* name) { return preview.findChild<QToolButton*>(QLatin1String(name)); };
  ASSERT_EQ(preview.PageCount(), 3);
  EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
  EXPECT_FALSE(button("BBPrimera")->isEnabled());
  EXPECT_FALSE(button("BBAnterior")->isEnabled());
  button("BBSiguiente")->click();
  EXPECT_EQ(preview.Page(), 1);
  EXPECT_EQ(label->text(), QStringLiteral("Página 2 de 3"));
  button("BBUltima")->click();
  EXPECT_EQ(preview.Page(), 2);
  EXPECT_FALSE(button("BBSiguiente")->isEnabled());
  EXPECT_FALSE(button("BBUltima")->isEnabled());
  button("BBAnterior")->click();
  EXPECT_EQ(preview.Page(), 1);
  button("BBPrimera")->click();
  EXPECT_EQ(preview.Page(), 0);
}

TEST_F(TFRMVistaPreviaTest, TheZoomScalesThePage) {
  TFRMVistaPrevia preview(job);
  preview.SetZoom(100);
  const QImage full = preview.PageImage();
  // At 100% the image is an A4 sheet at the screen's logical resolution. At 96 dpi, 210 mm × 96 /
  // 25.4 ≈ 793.7, so the page is 794 pixels wide, with one pixel of slack for rounding.
  EXPECT_NEAR(full.width(), qRound(210 * preview.logicalDpiX() / 25.4), 1);
  // The height, scaled to a 210 mm width, must come to 297 mm, the A4 proportion.
  EXPECT_NEAR(full.height() * 210.0 / full.width(), 297, 1);
  preview.SetZoom(200);
  // Two pixels of slack, since each size is rounded on its own.
  EXPECT_NEAR(preview.PageImage().width(), 2 * full.width(), 2);
  // The page is painted: not all white.
  bool ink = false;
  // Grey below 128 counts as ink, and both loops stop at the first such pixel.
  const QImage gray = full.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < gray.height() && !ink; ++y) {
    for (int x = 0; x < gray.width() && !ink; ++x) ink = qGray(gray.pixel(x, y)) < 128;
  }
  EXPECT_TRUE(ink);
}

TEST_F(TFRMVistaPreviaTest, SavesThePagesAsAPdfChosenByThePerson) {
  // Once plugged, the seam owns the dialogs. The raw pointer scripts answers and reads what was
  // asked for as long as plugged is alive.
  auto* dialogs = new ScriptedDialogs;
  const Seam<std::unique_ptr<TDialogs>>::Scoped plugged(DialogsSeam(), std::unique_ptr<TDialogs>(dialogs));
  TFRMVistaPrevia preview(job);
  // A folder that is not there: the person is told why and asked again, with the
  // name chosen proposed.
  const QString missing = dir.File(QStringLiteral("no/existe/copia.pdf"));
  dialogs->AnswerFile(missing);
  // Given without an extension, the name is saved as copia.pdf.
  dialogs->AnswerFile(dir.File(QStringLiteral("copia")));
  ASSERT_TRUE(preview.SavePdf());
  // The report's name is proposed first, then the path that failed.
  EXPECT_EQ(dialogs->saveProposals, (QStringList{QStringLiteral("Factura.pdf"), missing}));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].startsWith(QStringLiteral("No se ha podido guardar «%1»:\n").arg(missing)))
      << qPrintable(dialogs->errors[0]);
  EXPECT_TRUE(dialogs->errors[0].endsWith(QStringLiteral("Elija otra carpeta u otro nombre.")));
  // PdfText separates pages with form feeds. The third page belongs to the second invoice, which
  // is numbered within its own invoice.
  const QStringList pages = PdfText(dir.File(QStringLiteral("copia.pdf"))).split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Número: A-58")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Página 2 de 2")));
  // An empty answer stands for a cancelled file dialog, and nothing is saved.
  dialogs->AnswerFile(QString());
  EXPECT_FALSE(preview.SavePdf());
}

TEST_F(TFRMVistaPreviaTest, PrintsThePagesOnAPrinter) {
  // Prints directly to a PDF file on a high-resolution printer, with two copies.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.File(QStringLiteral("impresora.pdf")));
  printer.setCopyCount(2);
  PrintReportPages(job, printer);
  const QString text = PdfText(dir.File(QStringLiteral("impresora.pdf")));
  EXPECT_EQ(text.count(QStringLiteral("TOTAL FACTURA")), 4);  // two invoices, two copies
  // Six times in all, three in each of the two copies.
  EXPECT_EQ(text.count(QStringLiteral("Colegio Añil")), 6);
  // Amounts print in the Spanish format, with a decimal comma and the euro sign after the number.
  EXPECT_TRUE(text.contains(QStringLiteral("847,00 €")));
}

TEST_F(TFRMVistaPreviaTest, TheDesktopShowsThePreviewThroughTheModalRunner) {
  QStringList shown;
  // Takes the place of showing modal dialogs: it records each dialog's object name and, for a
  // preview, its page count, then rejects at once.
  Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&](QDialog& dialog) {
    shown << dialog.objectName();
    if (auto* preview = qobject_cast<TFRMVistaPrevia*>(&dialog))
      shown << QString::number(preview->PageCount());
    return static_cast<int>(QDialog::Rejected);
  });
  job.preview = true;
  // DesktopReportPrinter gives the desktop's printing function. With preview set, it must show the
  // preview instead of printing.
  DesktopReportPrinter()(job);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FRMVistaPrevia"), QStringLiteral("3")}));
  // "Imprimir" asks for the printer; cancelled, the preview stays open.
  shown.clear();
  TFRMVistaPrevia preview(job);
  // The printer dialog is the only dialog shown. Once it is rejected, printing stops and the
  // preview is not closed with a result.
  preview.Imprimir();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(preview.result(), QDialog::Rejected);
}

}  // namespace
