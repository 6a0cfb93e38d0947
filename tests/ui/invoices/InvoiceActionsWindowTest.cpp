// The invoice actions window: the enabling rule as the person sees it, and
// "Aceptar" deleting the selected invoices of the calling grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "domain/invoices/InvoiceProcesses.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/invoices/TFRMFuncionesFacturas.h"
#include "ui/processes/TProcessDateEdit.h"

namespace {

// Builds a school with three invoices and lists them in a multi-select grid with rows 0 and 2
// selected. It then opens the invoice actions window with that grid as its launch context. The
// first test checks that the count label follows the selection and "all" radio buttons, and that
// each action radio enables only the controls that action uses. The second test checks that
// Aceptar refuses with an error while no action is chosen. After a confirmed delete, it checks
// that the two selected invoices are removed and invoice 2 is left.
class InvoiceActionsWindowTest : public SchoolFixture {
protected:
  void SetUp() override {
    // Registered before the window is built, so the window's texts and the error expected from
    // ccExeTranslate come from the same table.
    RegisterExeStrings(ExeStringsTable());
    const int centre = Centre();
    // Invoices are created as numbers 1, 2 and 3, and the list is ordered by id, so rows 0 and 2
    // are invoices 1 and 3.
    for (int number : {1, 2, 3}) Invoice(centre, 0, number);
    list = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15"));
    list->Open();
    grid = std::make_unique<TDBGrid>(list.get());
    grid->SetMultiSelect(true);
    // Two of three rows are selected, so the selection count is 2 and the "all" count is 3.
    for (int row : {0, 2}) grid->SelectRow(row);
    TProcessLaunch launch;
    launch.procedure = InvoiceProcesses::kFuncionesFacturas;
    launch.context.grid = grid.get();
    window = std::make_unique<TFRMFuncionesFacturas>(launch);
  }
  template <typename W>
  W* Child(const char* name) {
    // EXPECT_NE reports the missing name but does not stop the test; the pointer is returned
    // either way.
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Collects the errors the window shows and supplies the scripted answers to its questions.
  ScriptedDialogs::Scope dialogs;
  std::unique_ptr<TSQLDataSet> list;
  std::unique_ptr<TDBGrid> grid;
  std::unique_ptr<TFRMFuncionesFacturas> window;
};

TEST_F(InvoiceActionsWindowTest, EnablesWhatTheChosenActionUses) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Facturas"));
  EXPECT_TRUE(Child<QRadioButton>("rbSeleccio")->isChecked());
  EXPECT_EQ(Child<QLabel>("stTotalRebuts")->text(), QStringLiteral("2"));
  Child<QRadioButton>("rbTots")->click();
  EXPECT_EQ(Child<QLabel>("stTotalRebuts")->text(), QStringLiteral("3"));
  Child<QRadioButton>("rbCobrarRecibos")->click();
  EXPECT_TRUE(Child<TProcessDateEdit>("dtpFechaCobro")->isEnabled());
  EXPECT_FALSE(Child<TProcessDateEdit>("dtpFechaDevolucion")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("cbDesfacturar")->isEnabled());
  Child<QRadioButton>("rbBorrarRecibos")->click();
  EXPECT_FALSE(Child<TProcessDateEdit>("dtpFechaCobro")->isEnabled());
  EXPECT_TRUE(Child<QCheckBox>("cbDesfacturar")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("cbImprimirFactura")->isEnabled());
}

TEST_F(InvoiceActionsWindowTest, AcceptDeletesTheSelectedInvoicesOrStaysOpen) {
  EXPECT_FALSE(window->Aceptar()) << "no action chosen";
  EXPECT_EQ(dialogs->errors, QStringList{ccExeTranslate(10433)});
  Child<QRadioButton>("rbBorrarRecibos")->click();
  // The answer is queued before Aceptar, so the delete confirmation receives "yes".
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window->Aceptar());
  // One row remains and it is number 2, so exactly the selected rows 0 and 2 were deleted.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 1);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("NumeroT15=2")), 1);
}

}  // namespace
