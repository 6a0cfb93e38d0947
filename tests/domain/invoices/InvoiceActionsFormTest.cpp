// The invoice actions window's state without its widgets: the invoices of the
// calling grid, what each action enables, the payment methods, the two remembered
// boxes and "Aceptar".
#include <gtest/gtest.h>

#include "domain/invoices/InvoiceActionsForm.h"

#include "domain/dispatch/RulesEdition.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class InvoiceActionsFormTest : public SchoolFixture {
protected:
  void SetUp() override {
    // The executable's strings are registered so that ccExeTranslate gives the texts the form
    // shows and raises.
    RegisterExeStrings(ExeStringsTable());
    const int centre = Centre();
    // The three invoices' keys are kept in creation order, which is also their row order in the
    // grid.
    for (int number : {1, 2, 3}) invoices << Invoice(centre, 0, number);
    // The form lists payment methods after "(La misma)", by code as "code-description", so EF
    // comes before RB.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17) VALUES "
                       "('RB', 'Recibo'), ('EF', 'Efectivo')"));
  }
  // The data set is kept in `list` because the grid is built on it. Rows are selected in the given
  // order, and that order is the order of the selected invoices.
  std::unique_ptr<TDBGrid> Grid(std::initializer_list<int> selectedRows) {
    list = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15"));
    list->Open();
    auto grid = std::make_unique<TDBGrid>(list.get());
    grid->SetMultiSelect(true);
    for (int row : selectedRows) grid->SelectRow(row);
    return grid;
  }

  ScriptedDialogs::Scope dialogs;
  TArrayOfInteger invoices;
  std::unique_ptr<TSQLDataSet> list;
};

TEST_F(InvoiceActionsFormTest, OpensWithTodayTheRememberedBoxesAndThePaymentMethods) {
  TInvoiceActionsForm form(db);
  EXPECT_EQ(form.Action(), TInvoiceAction::None);
  EXPECT_EQ(form.CollectionDate(), DayDate::Today());
  EXPECT_EQ(form.ReturnDate(), DayDate::Today());
  // With no stored values, "rebill" opens checked and "print" opens unchecked.
  EXPECT_TRUE(form.Rebill());
  EXPECT_FALSE(form.Print());
  ASSERT_EQ(form.PaymentMethods().size(), 3u);
  EXPECT_EQ(form.PaymentMethods()[0].text, QStringLiteral("(La misma)"));
  EXPECT_EQ(form.PaymentMethods()[1].text, QStringLiteral("EF-Efectivo"));
  form.SetPaymentMethodIndex(1);
  EXPECT_EQ(form.PaymentMethodIndex(), 1);

  // The print box is remembered only while an invoice report is configured.
  Parametres().AddParam(QStringLiteral("PRM_DLL_ImprimirFacturaEnFuncFact"), true, true);
  Parametres().AddParam(QStringLiteral("PRM_DLL_DesfacturarAlBorrar"), false, true);
  EXPECT_FALSE(TInvoiceActionsForm(db).Print());
  EXPECT_FALSE(TInvoiceActionsForm(db).Rebill());
  ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), 30001);
  EXPECT_TRUE(TInvoiceActionsForm(db).Print());
}

TEST_F(InvoiceActionsFormTest, TakesTheCurrentAllOrSelectedInvoicesOfTheGrid) {
  auto single = Grid({});
  TInvoiceActionsForm form(db);
  form.SetGrid(single.get());
  // With no selected rows, the Selected scope is not offered and the form starts on the current
  // row's invoice.
  EXPECT_FALSE(form.SelectedOffered());
  EXPECT_EQ(form.Scope(), TInvoicesScope::Current);
  EXPECT_EQ(form.Invoices(), TArrayOfInteger{invoices[0]});
  form.SetScope(TInvoicesScope::All);
  EXPECT_EQ(form.Invoices(), invoices);

  auto selected = Grid({2, 0});
  TInvoiceActionsForm chosen(db);
  chosen.SetGrid(selected.get());
  EXPECT_TRUE(chosen.SelectedOffered());
  EXPECT_EQ(chosen.Scope(), TInvoicesScope::Selected);
  // Selecting rows 2 and 0 gives the Selected scope, with the invoices in selection order.
  EXPECT_EQ(chosen.Invoices(), (TArrayOfInteger{invoices[2], invoices[0]}));
}

TEST_F(InvoiceActionsFormTest, EachActionEnablesItsOwnControls) {
  using A = TInvoiceAction;
  struct Case {
    TInvoiceAction action;
    bool collection, giving, rebill, print;
  };
  // Printing is enabled for every action except Delete, which enables only rebill. Only Collect
  // enables the collection date and only Return enables the return date.
  for (const Case& c :
       {Case{A::None, false, false, false, true}, Case{A::Collect, true, false, false, true},
        Case{A::Return, false, true, false, true}, Case{A::CancelReturn, false, false, false, true},
        Case{A::CancelCollection, false, false, false, true}, Case{A::Delete, false, false, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    const TInvoiceActionControls controls = TInvoiceActionsForm::ControlsFor(c.action);
    EXPECT_EQ(controls.collectionDate, c.collection);
    EXPECT_EQ(controls.returnDate, c.giving);
    EXPECT_EQ(controls.rebill, c.rebill);
    EXPECT_EQ(controls.print, c.print);
  }
}

TEST_F(InvoiceActionsFormTest, AcceptWithoutActionOrPrintingIsRefused) {
  TInvoiceActionsForm form(db);
  form.SetPrint(true);  // no invoice report configured
  // Without a configured invoice format, checking print is undone and a notice explains why.
  EXPECT_FALSE(form.Print());
  EXPECT_EQ(dialogs->notices, QStringList{ccExeTranslate(10456)});
  // Aceptar with no action and no printing raises the 10433 text.
  EXPECT_EQ(MessageOf([&] { form.Aceptar(); }), ccExeTranslate(10433));

  // Printing alone changes nothing but the remembered boxes.
  ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), 30001);
  auto grid = Grid({});
  form.SetGrid(grid.get());
  form.SetPrint(true);
  form.SetRebill(false);
  // With a format set, printing alone is accepted without an error.
  EXPECT_EQ(MessageOf([&] { form.Aceptar(); }), QString());
  EXPECT_TRUE(Parametres().AsBoolean(QStringLiteral("PRM_DLL_ImprimirFacturaEnFuncFact")));
  EXPECT_TRUE(Parametres().IsWritable(QStringLiteral("PRM_DLL_DesfacturarAlBorrar")));
  // Rebill is stored as false in a writable parameter, and the print value stored earlier in the
  // test is still true.
  EXPECT_FALSE(Parametres().AsBoolean(QStringLiteral("PRM_DLL_DesfacturarAlBorrar"), true));
  EXPECT_TRUE(form.PrintingAsked());
  form.SetAction(TInvoiceAction::Delete);
  // Choosing Delete turns printing off, since printing is not enabled for that action.
  EXPECT_FALSE(form.PrintingAsked());
}

// What "DoPrintIDReport" is asked: the configured format (the built-in invoice when
// none), the preview on the printer with the printer chosen, the invoices processed.
TEST_F(InvoiceActionsFormTest, PrintsTheInvoicesThroughDoPrintIDReport) {
  // The stub records each decoded request instead of printing, and fails if the arguments cannot
  // be decoded.
  std::vector<TReportPrintRequest> asked;
  app.Procedures().RegisterProcedure(
      QStringLiteral("DoPrintIDReport"), QString(), [&](QObject*, const QVariantList& args) {
        const std::optional<TReportPrintRequest> r = ReportPrintRequestOf(args);
        ASSERT_TRUE(r.has_value());
        asked.push_back(*r);
      });
  struct Case {
    QVariant format;
    int printed;
  };
  // A null format or -1 falls back to the built-in invoice report 101, while 90001 is used as it
  // is.
  for (const Case& c : {Case{QVariant(), 101}, Case{-1, 101}, Case{90001, 90001}}) {
    ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), c.format);
    asked.clear();
    InvoicePrinting::PrintInvoices(db, {invoices[2], invoices[0]});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].report, c.printed);
    EXPECT_EQ(asked[0].copies, 1);
    EXPECT_TRUE(asked[0].preview);
    EXPECT_EQ(asked[0].output, TReportOutput::Printer);
    EXPECT_TRUE(asked[0].choosePrinter);
    // The where clause lists the keys in the order they were passed, not sorted.
    EXPECT_EQ(asked[0].where, QStringLiteral("IDFacturaCabT15 IN (%1,%2)").arg(invoices[2]).arg(invoices[0]));
  }
  // The lite edition's invoices are receipts: the built-in receipt unless one is configured.
  RulesEdition::SetLite(true);
  for (const Case& c : {Case{-1, 102}, Case{90001, 90001}}) {
    ParametrosApp(db).SetValue(QStringLiteral("DefaultFormatoFactura"), c.format);
    EXPECT_EQ(InvoicePrinting::InvoiceFormat(db), c.printed);
  }
  RulesEdition::SetLite(false);
  asked.clear();
  // An empty list makes no request at all.
  InvoicePrinting::PrintInvoices(db, {});
  EXPECT_TRUE(asked.empty());

  // The window's "Aceptar" then "Imprime": the invoices it worked on.
  auto grid = Grid({});
  TInvoiceActionsForm form(db);
  form.SetGrid(grid.get());
  form.SetPrint(true);
  form.Aceptar();
  form.PrintSelected();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].report, 90001);
  EXPECT_EQ(asked[0].where, QStringLiteral("IDFacturaCabT15 IN (%1)").arg(invoices[0]));
}

}  // namespace
