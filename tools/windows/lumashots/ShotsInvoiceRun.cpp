// The invoice run's windows: "Generar Facturas" on a students list filtered by March
// with three students selected and series A chosen, and the month filter window.
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/invoices/MonthFilter.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/invoices/TFRMFiltroMesFacturar.h"
#include "ui/invoices/TFRMGenerarFacturas.h"

namespace {

// Builds the invoice run window over four students. Rows 0, 1 and 3 are selected, so the window
// gets three of the four, with Vidal Roca left out.
QWidget* GenerarFacturas(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  // Series A is inserted before series B. The parameter set below names a series by its key.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T18Series (SerieT18, NSiguienteFacturaT18) VALUES ('A', 154)"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T18Series (SerieT18, NSiguienteFacturaT18) VALUES ('B', 12)"));
  // Names go through fromUtf8 because they hold accented letters.
  for (const char* name :
       {"García López, Marta", "Pérez Soler, Jordi", "Ruiz Navarro, Lucía", "Vidal Roca, Pau"}) {
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreCompletoT01, ActivoT01) VALUES ('%1', TRUE)")
                      .arg(QString::fromUtf8(name)));
  }
  auto students = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos ORDER BY IDAlumnoT01"));
  students->Open();
  auto grid = std::make_unique<TDBGrid>(students.get());
  grid->SetMultiSelect(true);
  for (int row : {0, 1, 3}) grid->SelectRow(row);
  // The month filter is applied before the window is built, so the constructor runs while March
  // 2026 is set.
  MonthFilter::Apply(db, 3, 2026);
  // The parameter is set to 1, a series key, before the window is constructed.
  Parametres().AddParam(QStringLiteral("PRM_DLL_Facturar_IDSerie"), 1, true);
  TProcessLaunch launch;
  launch.procedure = InvoiceProcesses::kAutofacturar;
  launch.context.grid = grid.get();
  auto window = std::make_unique<TFRMGenerarFacturas>(launch);
  // The list's query and grid live as long as the window.
  students.release()->setParent(window.get());
  grid.release()->setParent(window.get());
  // The filter is cleared once the window exists, so it is not left set for whatever runs next.
  MonthFilter::Clear();
  keep = std::move(window);
  return keep.get();
}

// This window needs no database. It is given the same March 2026 that the run window is filtered
// by.
QWidget* FiltroMes(std::unique_ptr<QWidget>& keep) {
  auto window = std::make_unique<TFRMFiltroMesFacturar>();
  window->SetMonth(3);
  window->SetYear(2026);
  keep = std::move(window);
  return keep.get();
}

const ShotRegistration kInvoiceRunShots{
    {"TFRMGenerarFacturas.png", GenerarFacturas},
    {"TFRMFiltroMesFacturar.png", FiltroMes},
};

}  // namespace
