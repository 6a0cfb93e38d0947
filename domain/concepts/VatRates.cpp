/*
 * Checks a VAT rate against the VAT types table by counting the rows whose TPCIvaT22 equals the
 * rate, and builds the Spanish message raised when none does. The default rate is read from the
 * framework parameters.
 */
#include "domain/concepts/VatRates.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/sql/SqlBuilders.h"

bool IVAValido(TDataBaseZUL& db, Currency rate) {
  return ComptaRegistres(db, QStringLiteral("IDTipoIvaT22"), QStringLiteral("T22TiposIva"),
                         QStringLiteral("TPCIvaT22=") + ValorSQL(db, QVariant::fromValue(rate))) > 0;
}

void ExigeIVAValido(TDataBaseZUL& db, const QVariant& rate) {
  // A blank rate is accepted, so only a filled-in value has to match a VAT type.
  if (Var::IsNullOrEmpty(rate)) return;
  const Currency value = Var::ToCurrency(rate);
  if (!IVAValido(db, value)) throw Exception(InvalidVatRateMessage(value));
}

// The rate as "0.####" writes it with the Spanish decimal comma.
QString InvalidVatRateMessage(Currency rate) {
  return QStringLiteral("Atención:\nEl TIPO DE IVA que ha indicado : ") +
         rate.ToString().replace(QLatin1Char('.'), QLatin1Char(',')) +
         QStringLiteral("\nno es válido, revise y coloque un valor válido.");
}

Currency IVAPorDefecto() { return Parametres().AsCurrency(QStringLiteral("PRMDefaultIVA")); }
