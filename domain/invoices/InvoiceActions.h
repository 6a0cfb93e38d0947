#pragma once
// What happens to one invoice in its life after the invoice run: collected, returned
// by the bank (the returned invoice stays, a pending copy takes its place), its return
// or its collection cancelled. Each action re-reads the invoice by key, raises when
// its state does not allow it and leaves an automatic incident on it.

#include <QString>

#include "platform/core/DayDate.h"

class TSQLDataSet;

class TDataBaseZUL;

namespace InvoiceActions {

// Collects a pending invoice: marked collected (clearing the return and the review
// mark); `numerar` numbers an invoice without number in its series (advancing the
// series counter); `remesa` > 0 puts it in that direct-debit file; `formaCobro` > 0
// changes its payment method; `cambiaFecha` sets its date to `nuevaFecha`;
// `fijaFechaCobro` sets the collection date. Raises 10407 for a missing invoice and
// "La factura ya está cobrada".
void CobraFactura(TDataBaseZUL& db, int factura, int remesa, bool numerar, int formaCobro,
                  TDateTime nuevaFecha, bool cambiaFecha, TDateTime fechaCobro, bool fijaFechaCobro);

// The longest reason code an invoice keeps (Norma19CodMotivoDevT15).
inline constexpr int kMotivoWidth = 255;

// Marks a collected invoice returned on `fecha` and creates its pending copy (same
// number, series, amounts and lines, marked pending review) with a copy of every
// incident of the invoice. `motivo` is the bank's reason code (empty: none), refused
// when longer than its field. Raises 10407, 10408, 10409 or 10410. Returns the copy's key.
int DevuelveFactura(TDataBaseZUL& db, int factura, const QString& motivo, TDateTime fecha);

// A returned invoice becomes collected again; its copy stays as it is. Raises 10407, 10411.
void AnulaDevolucion(TDataBaseZUL& db, int factura);

// A collected invoice becomes pending. Raises 10407, 10412, or 10413 when it is in a
// direct-debit file.
void AnulaCobro(TDataBaseZUL& db, int factura);

// One line naming the invoice at the dataset's record: number, series, addressee and total.
QString DescripcionFactura(TSQLDataSet& record);

}  // namespace InvoiceActions
