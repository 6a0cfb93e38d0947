#pragma once
// What an invoice header derives from its lines: the totals, the breakdown by VAT
// rate (three slots), the eight 80-column text lines of the printed detail and the
// remittance text of a SEPA direct debit. Everything is rewritten from the lines on
// every call; edits made to these header fields by hand do not survive.

#include <QString>
#include <functional>

#include "platform/core/Currency.h"

class TDataBaseZUL;

namespace InvoiceTotals {

// Receives the remittance template's error of one invoice line ("Encontrado un
// carácter..."). Without one, each error is shown in a warning box.
using TTemplateErrorSink = std::function<void(const QString& error)>;

// Recomputes the header's amounts and VAT slots from the lines (completing the price
// and base of lines entered by their total), rebuilds the texts and returns the
// invoice total.
Currency RecalculaFactura(TDataBaseZUL& db, int idFactura, const TTemplateErrorSink& onTemplateError = {});

// Rebuilds `Linea01T15`..`Linea08T15` and `ConceptoSEPAT15` from the lines and the
// layout parameters ("GR_D_...").
void GeneraTextoFactura(TDataBaseZUL& db, int idFactura, const TTemplateErrorSink& onTemplateError = {});

// Recalculates every invoice with a discounted line or a line entered by its total,
// in one transaction kept only when the person accepts the count.
void RecalculaFacturasConDescuento(TDataBaseZUL& db);

}  // namespace InvoiceTotals
