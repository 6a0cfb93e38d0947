#pragma once
// The invoice windows a data form opens: the invoice run over the students of the
// calling grid (its headless form is TInvoiceRunForm) and the actions on the calling
// grid's invoices (TInvoiceActionsForm). Neither has a core of its own: lumatool
// reaches their work through its invoice commands.

#include <QLatin1StringView>

struct TProcessDefinition;

namespace InvoiceProcesses {

inline constexpr QLatin1StringView kAutofacturar{"AUTOFACTURAR"};
inline constexpr QLatin1StringView kFuncionesFacturas{"FUNCIONES_FACTURAS"};

// The invoice run ("Generar Facturas"), in the current centre.
TProcessDefinition InvoiceRunProcess();
// The invoice actions ("Facturas").
TProcessDefinition InvoiceActionsProcess();

}  // namespace InvoiceProcesses
