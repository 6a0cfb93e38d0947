#pragma once
// The reference rows a new company database starts with, so that a school can bill
// before it has set anything up: the Spanish VAT rates (general 21 %, reduced 10 %,
// super-reduced 4 % and 0 % for exempt teaching), an invoice series "A" numbering
// from 1, and two payment methods, cash and direct debit (the creditor's data are
// the school's own, so they are left for it to fill in).

#include <QStringList>

class TDataBaseZUL;

namespace MasterRows {

// The VAT rates written, as texts of exact decimals.
const QStringList& TiposIva();

// Writes the rows a table lacks, in one transaction: each VAT rate that is missing,
// the series when there is none, the payment methods when there are none. Running it
// again changes nothing.
void Write(TDataBaseZUL& db);

}  // namespace MasterRows
