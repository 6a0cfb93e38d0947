#pragma once
// The state of an invoice, read from its header record, and the refusal to change an
// invoice that is collected or returned.

class TDataBaseZUL;
class TSQLDataSet;

enum TInvoiceState : int {
  efIndeterminado = 0,  // the record lacks the collected or returned field
  efPendiente = 1,
  efCobrada = 2,
  efDevuelta = 3,
};

// Returned before collected; an empty record (a missing invoice) is pending.
TInvoiceState EstadoFactura(TSQLDataSet& record);

// Raises message 10102 (state undetermined), 10103 naming number and series
// (collected) or 10104 (returned); a pending or missing invoice passes.
void ExigeFacturaModificable(TDataBaseZUL& db, int idFactura);
