/*
 * Defines the window entries of the two invoice processes, each with its constant key, its title
 * and a grid launch check.
 */
#include "domain/invoices/InvoiceProcesses.h"

#include "domain/dispatch/TProcessDefinition.h"

namespace InvoiceProcesses {

TProcessDefinition InvoiceRunProcess() {
  TProcessDefinition process;
  // The run and the actions differ only in key, title and the argument given to OnGrid.
  process.window = {
      QString(kAutofacturar), QStringLiteral("Generar Facturas"), TLaunchChecks::OnGrid(true), false, {}};
  return process;
}

TProcessDefinition InvoiceActionsProcess() {
  TProcessDefinition process;
  process.window = {
      QString(kFuncionesFacturas), QStringLiteral("Facturas"), TLaunchChecks::OnGrid(), false, {}};
  return process;
}

}  // namespace InvoiceProcesses
