/*
 * Looks up the BIC of a Spanish bank entity by binary search over the sorted entity table. It
 * takes the entity from characters 5 to 8 of a Spanish IBAN and combines the IBAN validation with
 * a check that the BIC exists and matches.
 */
#include "domain/banking/BicCodes.h"

#include <algorithm>

#include "domain/banking/BankText.h"
#include "domain/banking/Iban.h"

QString BuscaBICEntidad(const QString& entidad) {
  const std::span<const TBICCode> table = BICTable();
  // The binary search needs the table sorted by code under the same case-sensitive comparison used
  // here.
  const auto it =
      std::lower_bound(table.begin(), table.end(), entidad, [](const TBICCode& row, const QString& code) {
        return QString::compare(QLatin1String(row.entidad), code, Qt::CaseSensitive) < 0;
      });
  // lower_bound only finds the insertion point, so the code must also be equal: "49" finds nothing
  // even though "0049" would.
  if (it == table.end() || QLatin1String(it->entidad) != entidad) return QString();
  return QString::fromLatin1(it->bic);
}

// For "ES9121000418..." this returns "2100".
QString EntidadDeIBAN(const QString& iban) { return BankText::IsSpanish(iban) ? iban.mid(4, 4) : QString(); }

QString CompruebaIBANyBIC(const QString& iban, const QString& bic, bool avisarExtranjero) {
  // A BIC with no IBAN is refused even though an empty IBAN alone would pass.
  if (iban.isEmpty() && !bic.isEmpty())
    return QStringLiteral("Se ha indicado un código BIC pero ningún código IBAN");
  const QString message = CompruebaIBAN(iban, avisarExtranjero);
  if (!message.isEmpty()) return message;
  if (BankText::IsSpanish(iban)) {
    const QString entity = iban.mid(4, 4);
    const QString found = BuscaBICEntidad(entity);
    // For a Spanish IBAN it is an error when its entity has no BIC, even when no BIC was given.
    if (found.isEmpty()) return QStringLiteral("No se encuentra el código BIC para la entidad: ") + entity;
    // The BIC as given: a stray blank makes it a different BIC.
    if (!bic.trimmed().isEmpty() && !BankText::SameIgnoringCase(bic, found)) {
      return QStringLiteral("El BIC calculado (") + found +
             QStringLiteral(") no coincide con el BIC existente (") + bic + QLatin1Char(')');
    }
    return QString();
  }
  if (avisarExtranjero) {
    return QStringLiteral(
        "El IBAN tiene un código de país distinto a \"ES\" y no se puede buscar el código BIC");
  }
  return QString();
}
