#include "domain/concepts/ConceptAmounts.h"

#include "domain/dispatch/ExactAmount.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

namespace {

const ExactAmount kOne = ExactAmount::FromInt(1);
const ExactAmount kHundred = ExactAmount::FromInt(100);
const Currency kHundredRate = Currency::FromInt(100);

// The share left after a discount of `d` %.
ExactAmount AfterDiscount(Currency d) { return kOne - ExactAmount(d) / kHundred; }

// The factor that takes a base to its total, refused when a total cannot be divided by it.
ExactAmount VatFactor(Currency v) {
  const ExactAmount factor = kOne + ExactAmount(v) / kHundred;
  if (factor.IsZero()) throw Exception(VatRateMinus100Message());
  return factor;
}

// The units left once the discount is taken, as stored; when none are left there is
// nothing to invoice and base and total become 0.
Currency NetUnits(ConceptAmounts& a) {
  const Currency k = (ExactAmount(a.u) * AfterDiscount(a.d)).Round4();
  if (k.IsZero()) {
    a.bi = Currency();
    a.t = Currency();
  }
  return k;
}

void VatAndTotalFromBase(ConceptAmounts& a) {
  a.iva = (ExactAmount(a.bi) * a.v / kHundred).Round2();
  a.t = (ExactAmount(a.bi) + a.iva).Round2();
}

}  // namespace

QString VatRateMinus100Message() { return QStringLiteral("El porcentaje de IVA no puede ser del -100 %"); }

QString DiscountWithoutPriceMessage() {
  return QStringLiteral("No es posible calcular el porcentaje de descuento si el importe base es 0");
}

void ConceptAmounts::DesdePrecio() {
  bi = (ExactAmount(p) * u * AfterDiscount(d)).Round4();
  VatAndTotalFromBase(*this);
}

void ConceptAmounts::DesdeBase() {
  const Currency k = NetUnits(*this);
  if (k.IsZero()) return;
  p = (ExactAmount(bi) / k).Round2();
  VatAndTotalFromBase(*this);
}

void ConceptAmounts::DesdeTotal() {
  if (v == kHundredRate) return;
  bi = (ExactAmount(t) / VatFactor(v)).Round4();
  const Currency k = NetUnits(*this);
  if (k.IsZero()) return;
  p = (ExactAmount(bi) / k).Round4();
}

void ConceptAmounts::DescuentoDesdeTotal() {
  if (v == kHundredRate) return;
  const ExactAmount factor = VatFactor(v);
  if (p.IsZero() && t > Currency()) {
    Dialogs::Notify(DiscountWithoutPriceMessage(), TDialogIcon::Warning);
    t = Currency();
  }
  const Currency g = (ExactAmount(p) * u).Round2();
  if (g.IsZero()) return;
  bi = (ExactAmount(t) / factor).Round4();
  d = (kHundred - ExactAmount(bi) * kHundred / g).Round2();
}
