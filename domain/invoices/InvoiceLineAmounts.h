#pragma once
// The amounts of an invoice line and the two ways its form derives them from the
// field the person typed. Unlike a concept's, the line's taxable base is rounded to
// cents when it comes from the price.

#include "platform/core/Currency.h"

struct InvoiceLineAmounts {
  Currency p;   // price per unit, VAT excluded
  Currency u;   // units
  Currency d;   // discount, %
  Currency v;   // VAT rate, %
  Currency bi;  // taxable base
  Currency t;   // total, VAT included

  // From the price: base and total to cents.
  void LineaDesdePrecio();
  // From the total: base and price to four decimals; when the units left after the
  // discount are 0, price, base and total all become 0.
  void LineaDesdeTotal();
};
