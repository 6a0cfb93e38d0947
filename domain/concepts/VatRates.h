#pragma once
// The VAT rates a concept, tariff or invoice line may carry: those of the VAT types
// table (T22TiposIva) of the default database.

#include <QString>
#include <QVariant>

#include "platform/core/Currency.h"

// True when some VAT type has exactly this rate.
class TDataBaseZUL;

bool IVAValido(TDataBaseZUL& db, Currency rate);
// Raises the Spanish message naming the rate ("4", "10,5") unless the value is null
// or a valid rate.
void ExigeIVAValido(TDataBaseZUL& db, const QVariant& rate);
QString InvalidVatRateMessage(Currency rate);
// The VAT rate of a new concept or tariff: the framework parameter "PRMDefaultIVA"
// when it exists, else 0.
Currency IVAPorDefecto();
