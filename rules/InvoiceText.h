#pragma once
// The texts an invoice line contributes to its header: a fixed-width detail line laid
// out by a template of single-letter fields, and the values of the remittance
// placeholders. Numbers are written with a decimal comma, months with their Spanish
// names.

#include <QString>
#include <QStringList>

#include "platform/core/Currency.h"

class TSQLDataSet;

namespace InvoiceText {

constexpr int kAnchoLinea = 80;

// "0.00" and "0.#" (no decimal when it is 0), halves away from zero: "12,50", "21", "10,5".
QString Importe(Currency value);
QString Porcentaje(Currency value);

// Writes `value` into the field of `letter` in `line`: the first run of that letter in
// the template. A run that does not lie wholly within the line is left out; the value
// is padded to the run's width (on the left when right-aligned) and cut to it.
void RellenaCampo(QString& line, const QString& templateText, QChar letter, const QString& value,
                  bool rightAligned);

// The 80-column detail line of a row of an invoice line joined with its header.
QString LineaDetalle(const QString& templateText, TSQLDataSet& row);
// The values of the twenty remittance placeholders of such a row, in their order.
QStringList ValoresConceptoSEPA(TSQLDataSet& row);

}  // namespace InvoiceText
