// "Imprimir…" and "Vista previa" in the toolbar of the forms of the application file:
// the selected invoices printed through the print dialog (here a PDF printer), the
// current record in the preview, the format each form prints and the refusal of a
// form without records.
#include "ui/printing/PrintCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/RulesEdition.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/FormCommands.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULFormView.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/reports/ReportPrinterOutput.h"
#include "ui/reports/TFRMVistaPrevia.h"

namespace {

namespace Node = DataObjects::Node;

// Creates three invoices in the working centre, each dated and named "Familia n" after its number,
// then loads the application file. It registers the print commands and the report procedures,
// whose context is built on each call from the fixture's database and resources. Open shows a
// form's view. Command finds a toolbar action by name, Row fetches list rows lazily until the
// wanted one exists, and SelectRows selects whole rows. The tests replace the report printer and
// the modal runner through scoped seams. With them, print and preview output goes to PDF files
// whose text is checked, or the printer call is only recorded.
class PrintCommandsTest : public SchoolFixture {
protected:
  PrintCommandsTest() {
    centre = Centre();
    WorkInCentre(centre);
    for (int number : {1, 2, 3}) {
      invoices.push_back(Invoice(centre, 0, number));
      // Each invoice gets series A and the name "Familia n", so printed pages can be told apart by
      // their text.
      db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET SerieT15='A', FechaT15=#9/%1/2026#, "
                                   "NombreT15='Familia %1' WHERE NumeroT15=%1")
                        .arg(number));
    }
    LoadApplicationFile();
    // Registered before any form opens, so the forms' toolbars can show the commands.
    PrintCommands::Register();
    RegisterReportProcedures(app.Procedures(), [this] { return TReportContext{db, resources, {}}; });
  }
  ~PrintCommandsTest() override {
    // The view is released before its form is closed, since the view shows that form.
    view.reset();
    if (form) form->Close();
    form.reset();
    // Clears the registered form commands, so the next test starts without them.
    FormCommands::Clear();
  }
  // Opens the form in a fresh, shown view, releasing any earlier view before its form is closed.
  void Open(int node) {
    view.reset();
    if (form) form->Close();
    form.reset(app.ObreComponent(node));
    ASSERT_NE(form, nullptr);
    view = std::make_unique<TZULFormView>(form.get());
    view->resize(1000, 800);
    view->show();
    // Lets the shown view lay itself out and fill its list before the test reads it.
    QApplication::processEvents();
  }
  QAction* Command(const char* name) const {
    // Only actions owned directly by the toolbar are matched.
    return view->ToolBar()->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  }
  // A row of the list, read as the person scrolls to it.
  QModelIndex Row(int row) const {
    // Fetches more rows until the wanted one exists or there is nothing left to fetch; past the
    // end, the index is invalid.
    QAbstractItemModel* model = view->ListGrid()->model();
    while (row >= model->rowCount() && model->canFetchMore(QModelIndex())) model->fetchMore(QModelIndex());
    return model->index(row, 0);
  }
  // Rows of the list selected as a person does.
  void SelectRows(std::initializer_list<int> rows) {
    QTableView* grid = view->ListGrid();
    // Select together with Rows adds each whole row and keeps the rows selected before it.
    for (int row : rows)
      grid->selectionModel()->select(Row(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  int centre = 0;
  std::vector<int> invoices;
  TRecursosZUL resources;
  std::unique_ptr<TZULForm> form;
  std::unique_ptr<TZULFormView> view;
};

TEST_F(PrintCommandsTest, PrintTheSelectedInvoicesThroughThePrintDialog) {
  ScriptedDialogs::Scope dialogs;
  const Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(), DesktopReportPrinter());
  const QString pdf = dir.File(QStringLiteral("impresora.pdf"));
  QStringList shown;
  // Records every dialog's title. A print dialog is sent to the PDF file and accepted; any other
  // dialog is rejected.
  const Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&](QDialog& dialog) {
    shown << dialog.windowTitle();
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    if (print == nullptr) return static_cast<int>(QDialog::Rejected);
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(pdf);
    return static_cast<int>(QDialog::Accepted);
  });
  Open(Node::kFacturas);
  QAction* print = Command(PrintCommands::kPrintCommand);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("Imprimir…"));
  EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  ASSERT_NE(Command(PrintCommands::kPreviewCommand), nullptr);

  // The list is newest first: rows 0 and 2 are invoices 3 and 1.
  SelectRows({0, 2});
  print->trigger();
  // A single print dialog serves both selected invoices, so they print as one job.
  EXPECT_EQ(shown, QStringList{QStringLiteral("Imprimir «Factura»")});
  EXPECT_TRUE(dialogs->errors.isEmpty()) << qPrintable(dialogs->errors.join(QLatin1Char('\n')));
  // Pages are split on form feeds; invoice 1 prints before invoice 3 although its row is lower in
  // the list.
  const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Familia 1")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Familia 3")));
  EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("Familia 2")));

  // Ctrl+P prints the current record alone once the selection is gone.
  view->ListGrid()->clearSelection();
  view->ListGrid()->setCurrentIndex(Row(1));
  // The shortcut only reaches the action while the view is the active window and the list has
  // focus.
  QApplication::setActiveWindow(view.get());
  view->ListGrid()->setFocus();
  QTest::keyClick(view->ListGrid(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(shown.size(), 2);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Familia 2")));
  // The same file is overwritten; one form feed means the current record printed on one page.
  EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
}

TEST_F(PrintCommandsTest, ThePreviewOpensWithTheCurrentRecord) {
  ScriptedDialogs::Scope dialogs;
  const Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(), DesktopReportPrinter());
  QStringList shown;
  const Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&](QDialog& dialog) {
    // Records the preview's page count and saves what it shows, then closes it by rejecting.
    if (auto* preview = qobject_cast<TFRMVistaPrevia*>(&dialog)) {
      shown << QString::number(preview->PageCount());
      // The preview saves what it shows.
      dialogs->AnswerFile(dir.File(QStringLiteral("vista.pdf")));
      EXPECT_TRUE(preview->SavePdf());
    }
    return static_cast<int>(QDialog::Rejected);
  });
  Open(Node::kFacturasPendientes);
  view->ListGrid()->setCurrentIndex(Row(1));
  Command(PrintCommands::kPreviewCommand)->trigger();
  EXPECT_EQ(shown, QStringList{QStringLiteral("1")});
  const QString text = PdfText(dir.File(QStringLiteral("vista.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("Familia 2"))) << qPrintable(text);
  EXPECT_FALSE(text.contains(QStringLiteral("Familia 3")));
}

// What each form prints: its built-in format over the current record; the options'
// invoice format when set; receipts in the lite edition.
TEST_F(PrintCommandsTest, EachFormPrintsItsOwnFormatOverItsRecords) {
  // Creates a report card and a settlement, so those forms have a record to print.
  const int card = ReportCard(Course(centre));
  const int settlement = Settlement(centre, 7);
  struct Case {
    int node;
    bool lite;
    QVariant format;
    int report;
    QString where;
  };
  const QString invoice = QStringLiteral("IDFacturaCabT15 IN (%1)").arg(invoices[2]);
  // The cases are: the invoices form prints the built-in invoice by default, and the receipt in
  // the lite edition with format -1. The collected-invoices form prints the stored format 90001,
  // and its where is not checked. Report cards and settlements print their built-in formats. The
  // current invoice is invoices[2], number 3, the newest and so the first row.
  for (const Case& c : {Case{Node::kFacturas, false, QVariant(), kBuiltInInvoiceReport, invoice},
                        Case{Node::kFacturas, true, -1, kBuiltInReceiptReport, invoice},
                        Case{Node::kFacturasCobradas, false, 90001, 90001, QString()},
                        Case{Node::kBoletines, false, QVariant(), kBuiltInReportCardReport,
                             QStringLiteral("IDBoletinNotasT25 IN (%1)").arg(card)},
                        Case{Node::kLiquidaciones, false, QVariant(), kBuiltInSettlementReport,
                             QStringLiteral("IDLiquidacionCabT27 IN (%1)").arg(settlement)}}) {
    SCOPED_TRACE(c.node);
    RulesEdition::SetLite(c.lite);
    ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), c.format);
    // Marks every invoice collected so the collected-invoices form has records.
    if (c.node == Node::kFacturasCobradas)
      db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET CobradaT15=True"));
    Open(c.node);
    ASSERT_NE(Command(PrintCommands::kPrintCommand), nullptr);
    // false asks for printing; true asks for the preview.
    const TReportPrintRequest request = PrintCommands::RequestFor(*view, false);
    EXPECT_EQ(request.report, c.report);
    if (!c.where.isEmpty()) {
      EXPECT_EQ(request.where, c.where);
    }
    EXPECT_EQ(request.output, TReportOutput::Printer);
    EXPECT_TRUE(request.choosePrinter);
    EXPECT_FALSE(request.preview);
    EXPECT_TRUE(PrintCommands::RequestFor(*view, true).preview);
  }
  // Back to the full edition for the rest of the test and for later tests.
  RulesEdition::SetLite(false);
  // Forms that print nothing show neither command.
  Open(Node::kAlumnos);
  EXPECT_EQ(Command(PrintCommands::kPrintCommand), nullptr);
  EXPECT_EQ(Command(PrintCommands::kPreviewCommand), nullptr);
}

TEST_F(PrintCommandsTest, AFormWithoutRecordsSaysThereIsNothingToPrint) {
  ScriptedDialogs::Scope dialogs;
  bool printed = false;
  // This printer only records whether it was called.
  const Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(),
                                                     [&](const TReportPrintJob&) { printed = true; });
  // No settlement is created in this test, so this form opens without records.
  Open(Node::kLiquidaciones);
  Command(PrintCommands::kPrintCommand)->trigger();
  EXPECT_FALSE(printed);
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("No hay ningún registro que imprimir")))
      << qPrintable(dialogs->errors[0]);
}

}  // namespace
