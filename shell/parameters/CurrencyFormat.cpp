/*
 * Formats amounts with the framework's "DIVISA_MASK" parameter, falling back to
 * kDefaultCurrencyMask when that parameter is absent or empty.
 */
#include "shell/parameters/CurrencyFormat.h"

#include "platform/zul/TParametres.h"

QString CurrencyMask() {
  const QString mask =
      Parametres().AsString(QStringLiteral("DIVISA_MASK"), QString::fromLatin1(kDefaultCurrencyMask));
  return mask.isEmpty() ? QString::fromLatin1(kDefaultCurrencyMask) : mask;
}

QString FormatCurrency(Currency amount) { return FormatCurrencyMask(amount, CurrencyMask()); }
