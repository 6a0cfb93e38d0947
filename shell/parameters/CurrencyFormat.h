#pragma once
// Amounts as text with the program's currency settings; the masks themselves are
// platform/core/CurrencyMask.h.

#include <QString>

#include "platform/core/Currency.h"
#include "platform/core/CurrencyMask.h"

// The framework parameter "DIVISA_MASK", or kDefaultCurrencyMask when it is absent or empty.
QString CurrencyMask();
// Through CurrencyMask().
QString FormatCurrency(Currency amount);
