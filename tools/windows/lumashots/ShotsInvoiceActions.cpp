// The invoice actions window over an invoices list with two invoices selected,
// "&Cobrar " chosen.
#include "domain/invoices/InvoiceProcesses.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/invoices/TFRMFuncionesFacturas.h"

#include <QRadioButton>

namespace {

// Builds the window, hands ownership to keep and returns a raw pointer to the same window, which
// stays valid as long as keep holds it.
QWidget* FuncionesFacturas(std::unique_ptr<QWidget>& keep) {
  // The sample database is made the default before any insert, so code that reads the default
  // database sees these rows.
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17) VALUES "
                     "('EF', 'Efectivo'), ('RB', 'Recibo bancario')"));
  // Three invoices, numbers 154 to 156, each with a total of 121.
  for (int number : {154, 155, 156})
    db.ExecuteSQL(QStringLiteral("INSERT INTO T15FacturasCab (NumeroT15, ImporteTotalT15) VALUES (%1, 121)")
                      .arg(number));
  auto invoices = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15"));
  invoices->Open();
  auto grid = std::make_unique<TDBGrid>(invoices.get());
  grid->SetMultiSelect(true);
  // Rows 0 and 2 of the key-ordered list are selected, which gives the window a two-row selection
  // out of three.
  for (int row : {0, 2}) grid->SelectRow(row);
  TProcessLaunch launch;
  launch.procedure = InvoiceProcesses::kFuncionesFacturas;
  launch.context.grid = grid.get();
  auto window = std::make_unique<TFRMFuncionesFacturas>(launch);
  // The list's query and grid live as long as the window.
  invoices.release()->setParent(window.get());
  grid.release()->setParent(window.get());
  // The form must have a radio button with this object name, because findChild returns null when
  // none matches.
  window->findChild<QRadioButton*>(QStringLiteral("rbCobrarRecibos"))->click();
  keep = std::move(window);
  return keep.get();
}

const ShotRegistration kInvoiceActionsShots{
    {"TFRMFuncionesFacturas.png", FuncionesFacturas},
};

}  // namespace
