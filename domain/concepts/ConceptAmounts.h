#pragma once
// The amounts of a billing concept and the four ways the concept form derives them
// from the field the person typed. Every intermediate result is exact; round4 (ties
// to even) applies where a result is stored, round2 (halves away from zero) where
// an amount is rounded to cents.

#include "platform/core/Currency.h"

struct ConceptAmounts {
  Currency p;    // price per unit, VAT excluded
  Currency u;    // units
  Currency d;    // discount, %
  Currency v;    // VAT rate, %
  Currency bi;   // taxable base
  Currency iva;  // VAT amount
  Currency t;    // total, VAT included

  // From the price: base, VAT and total.
  void DesdePrecio();
  // From the base: price (to cents), VAT and total; units or discount that leave
  // nothing to invoice set base and total to 0.
  void DesdeBase();
  // From the total: base and price. A VAT rate of exactly 100 % leaves everything as is.
  void DesdeTotal();
  // From the total, keeping the price: the discount that gives that total. A VAT rate
  // of exactly 100 % leaves everything as is; a price of 0 cannot give a discount,
  // which the person is told, and the total becomes 0.
  void DescuentoDesdeTotal();
};

// The message of a VAT rate of -100 %, which no total can be divided by.
QString VatRateMinus100Message();
// The notice when a discount is asked of a concept whose price is 0.
QString DiscountWithoutPriceMessage();
