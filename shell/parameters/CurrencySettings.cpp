/*
 * Builds, checks and saves the currency settings the currency window edits. LoadCurrencySettings
 * reads the framework parameters and turns each rounding factor into a count of decimals.
 * SaveCurrencySettings turns both decimal texts back into factors before writing anything, so a
 * bad text raises before any parameter changes. It then writes the six values through the
 * parameters object of the given database and runs the declaration procedures.
 */
#include "shell/parameters/CurrencySettings.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "shell/parameters/TParametrosApp.h"

TCurrencySettings LoadCurrencySettings() {
  const TParametres& prm = Parametres();
  TCurrencySettings s;
  s.name = prm.AsString(QStringLiteral("DIVISA_NOM"), QStringLiteral("EUR"));
  s.longName = prm.AsString(QStringLiteral("DIVISA_LONGNAME"), QStringLiteral("EURO"));
  // The stored value is a rounding factor, shown as decimals: a factor of 100 becomes "2", and a
  // missing parameter falls back to 100, so also "2".
  s.priceDecimals = QString::number(DecimalsOfFactor(prm.AsInteger(QStringLiteral("DIVISA_ROUND"), 100)));
  s.totalDecimals =
      QString::number(DecimalsOfFactor(prm.AsInteger(QStringLiteral("DIVISA_TOTALROUND"), 100)));
  // No fallback is given here, unlike the names and decimals above.
  s.mask = prm.AsString(QStringLiteral("DIVISA_MASK"));
  s.editMask = prm.AsString(QStringLiteral("DIVISA_EDITMASK"));
  return s;
}

TCurrencySettings DefaultCurrencySettings() {
  return {QStringLiteral("EUR"), QStringLiteral("EURO"),     QStringLiteral("2"),
          QStringLiteral("2"),   QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00##")};
}

int DecimalsOfFactor(int factor) {
  int decimals = 0;
  // The count is how many divisions by ten it takes to reach 1 or less: 1000 gives 3. A factor
  // that is not a power of ten rounds up, so 50 becomes 5 and then 0, giving 2. A factor of 1, 0
  // or less gives 0.
  while (factor > 1) {
    factor /= 10;
    ++decimals;
  }
  return decimals;
}

int FactorOfDecimals(const QString& text) {
  bool ok = false;
  // Surrounding spaces are ignored, so " 3 " gives 1000, while "abc" or "-1" raise the first
  // message.
  const int decimals = text.trimmed().toInt(&ok);
  if (!ok || decimals < 0) {
    throw Exception(QString::fromUtf8("El número de decimales introducido no es válido"));
  }
  if (decimals > 4) {  // 10^decimals above 10000; also keeps the power within int
    throw Exception(QStringLiteral("El redondeo máximo es de 4 decimales"));
  }
  int factor = 1;
  for (int i = 0; i < decimals; ++i) {
    factor *= 10;
  }
  return factor;
}

void SaveCurrencySettings(TDataBaseZUL& db, const TCurrencySettings& settings) {
  // Both texts are converted before the first SetValue, so a bad price or total text raises here
  // and leaves every parameter as it was.
  const int round = FactorOfDecimals(settings.priceDecimals);
  const int roundTotal = FactorOfDecimals(settings.totalDecimals);
  TParametrosApp& params = ParametrosApp(db);
  params.SetValue(QStringLiteral("DIVISAROUND"), round);
  params.SetValue(QStringLiteral("DIVISAROUNDTOT"), roundTotal);
  params.SetValue(QStringLiteral("DIVISANAME"), settings.name);
  params.SetValue(QStringLiteral("DIVISALONGNAME"), settings.longName);
  params.SetValue(QStringLiteral("DIVISAMASK"), settings.mask);
  params.SetValue(QStringLiteral("DIVISAEDITMASK"), settings.editMask);
  // Runs the registered declaration procedures on this database after the six values are written.
  params.NotifyParametersChanged();
}
