#pragma once
// The numbers of invoices: the number the next invoice of a series receives. The
// counter is read, not reserved: whoever numbers an invoice advances it in the same
// transaction.

class TDataBaseZUL;

namespace InvoiceNumbering {

// `NSiguienteFacturaT18` of the series (0 when empty); without such a series, one
// above the highest number of the invoices without series (1 when there are none).
int SiguienteNumeroFactura(TDataBaseZUL& db, int serie);

}  // namespace InvoiceNumbering
