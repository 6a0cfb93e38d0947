/*
 * Derives an invoice line's amounts in exact arithmetic, rounding only each stored result, either
 * forward from the price or backward from the total.
 */
#include "domain/invoices/InvoiceLineAmounts.h"

#include "domain/concepts/ConceptAmounts.h"
#include "domain/dispatch/ExactAmount.h"
#include "platform/core/Exceptions.h"

namespace {

const ExactAmount kOne = ExactAmount::FromInt(1);
const ExactAmount kHundred = ExactAmount::FromInt(100);

// The share left after a discount of d percent: 10 gives 0.9.
ExactAmount AfterDiscount(Currency d) { return kOne - ExactAmount(d) / kHundred; }

}  // namespace

void InvoiceLineAmounts::LineaDesdePrecio() {
  p = ExactAmount(p).Round4();
  bi = (ExactAmount(u) * p * AfterDiscount(d)).Round2();
  const Currency iva = (ExactAmount(bi) * v / kHundred).Round2();
  t = (ExactAmount(bi) + iva).Round2();
}

void InvoiceLineAmounts::LineaDesdeTotal() {
  // k is the units left after the discount. For example, 2 units at 10% give 1.8, so a total of
  // 217.80 at 21% VAT gives a base of 180.0000 and a price of 100.0000.
  const Currency k = (AfterDiscount(d) * u).Round4();
  if (k.IsZero()) {
    p = bi = t = Currency();
    return;
  }
  const ExactAmount factor = kOne + ExactAmount(v) / kHundred;
  // A rate of -100 would make the divisor zero.
  if (factor.IsZero()) throw Exception(VatRateMinus100Message());
  t = ExactAmount(t).Round4();
  bi = (ExactAmount(t) / factor).Round4();
  p = (ExactAmount(bi) / k).Round4();
}
