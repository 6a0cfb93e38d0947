/*
 * Works on IBANs. AnalizaIBAN splits a text into country, check digits and BBAN and classifies it
 * by ISO 13616 modulo 97 and, for Spain, by the CCC. CompruebaIBAN turns that outcome into a
 * single message, and SpanishMessage supplies the detail for Spanish failures. CalculaIBAN
 * rebuilds an IBAN with computed check digits. StoredIban compacts typed text and then lets
 * NormalizaIBAN fill in check digits written as two blanks.
 */
#include "domain/banking/Iban.h"

#include <optional>

#include "domain/banking/BankText.h"
#include "domain/banking/Ccc.h"
#include "domain/banking/CountryCodes.h"

namespace {

constexpr qsizetype kMinLength = 5;
constexpr qsizetype kMaxLength = 34;
constexpr qsizetype kSpanishLength = 24;

// The check digits as a number; 0 (which never matches) unless they are two digits.
int CheckDigitsValue(const QString& text) {
  if (text.size() != 2 || !BankText::AllDigits(text)) return 0;
  return text.toInt();
}

// The message for a Spanish IBAN whose analysis failed.
QString SpanishMessage(const QString& iban, const TAnalisisIBAN& analysis) {
  const QString& bban = analysis.bban;
  // The message reports the length of the whole IBAN, not of the BBAN.
  if (bban.size() != kSpanishLength - 4) return IbanMessages::LongitudEspanola(iban.size());
  if (CompruebaCCC(bban) != cccCorrecto) {
    const QString entity = bban.mid(0, 4);
    const QString office = bban.mid(4, 4);
    const QString account = bban.mid(10, 10);
    // The control digits are recomputed from entity, office and account so that the rebuilt IBAN
    // can be compared with the one given.
    const std::optional<QString> digits = CalculaDigitosControlCCC(entity, office, account);
    // A part that is not all digits leaves nothing to rebuild.
    if (!digits) return IbanMessages::Incalculable();
    const QString corrected = CalculaIBAN(QStringLiteral("ES"), entity + office + *digits + account, true);
    // The text is accepted only when rebuilding it with the computed digits gives it back,
    // ignoring case; otherwise the account itself is reported.
    return BankText::SameIgnoringCase(corrected, iban) ? QString() : IbanMessages::WrongAccount(bban);
  }
  // A correct CCC: only two blanks may stand for the check digits.
  if (analysis.digitosControl != QLatin1String("  ")) return IbanMessages::DigitosControl();
  return QString();
}

}  // namespace

QString CalculaIBAN(const QString& pais, const QString& bban, bool estricto) {
  // The strict form gives its check digits directly and raises on a character that has no value.
  if (estricto) return pais + Modulo97::StrictCheckDigits(bban, pais) + bban;
  // As ISO 13616 requires, the country and "00" are moved behind the BBAN before the text is
  // turned into digits.
  const std::optional<QString> digits = Modulo97::DigitString(bban + pais + QStringLiteral("00"));
  if (!digits) return QString();
  return pais + Modulo97::CheckDigits(*digits) + bban;
}

TAnalisisIBAN AnalizaIBAN(const QString& iban) {
  TAnalisisIBAN analysis;
  // The pieces are cut before the length check, so a rejected text still carries them.
  analysis.pais = iban.mid(0, 2);
  analysis.digitosControl = iban.mid(2, 2);
  analysis.bban = iban.mid(4);
  if (iban.size() < kMinLength || iban.size() > kMaxLength) {
    analysis.resultado = ibanLongitudIncorrecta;
    return analysis;
  }
  const std::optional<QString> digits =
      Modulo97::DigitString(analysis.bban + analysis.pais + QStringLiteral("00"));
  if (!digits) {
    analysis.resultado = ibanCaracterSinValor;
  } else if (98 - Resto97(*digits) != CheckDigitsValue(analysis.digitosControl)) {
    analysis.resultado = ibanDigitosIncorrectos;
  } else if (BankText::IsSpanish(analysis.pais) && CompruebaCCC(analysis.bban) != cccCorrecto) {
    analysis.resultado = ibanCCCIncorrecto;
  }
  return analysis;
}

QString CompruebaIBAN(const QString& iban, bool avisarExtranjero) {
  // An empty IBAN is accepted with no message.
  if (iban.isEmpty()) return QString();
  if (iban.size() < kMinLength) return IbanMessages::TooShortMessage();
  const TAnalisisIBAN analysis = AnalizaIBAN(iban);
  const bool spanish = BankText::IsSpanish(analysis.pais);
  // A correct IBAN of any country skips the detail; a failed foreign IBAN with a known country
  // falls through to the notice or to no message.
  if (analysis.resultado != ibanCorrecto) {
    if (ExisteCodigoPais(analysis.pais) < 0) return IbanMessages::PaisInexistente(analysis.pais);
    if (spanish) return SpanishMessage(iban, analysis);
  }
  return avisarExtranjero && !spanish ? IbanMessages::Extranjero() : QString();
}

QString NormalizaIBAN(const QString& iban) {
  // An empty text passes the check but holds nothing to compute from.
  if (iban.isEmpty()) return iban;
  if (!CompruebaIBAN(iban, true).isEmpty()) return iban;
  // With the flag set, every foreign IBAN gets a notice, so only Spanish ones reach here; their 20
  // BBAN characters are rebuilt with fresh check digits.
  return CalculaIBAN(iban.mid(0, 2), iban.mid(4, 20), false);
}

QString CompactaIBAN(const QString& iban) {
  const QString typed = iban.trimmed();
  QString compact;
  compact.reserve(typed.size());
  for (const QChar c : typed) {
    if (!c.isSpace()) compact += BankText::Upper(c);
  }
  const bool missingDigits =
      typed.size() > 4 && typed.at(2) == QLatin1Char(' ') && typed.at(3) == QLatin1Char(' ');
  // A compact length of 22 is "ES" plus a 20-character BBAN; for example "ES  2100 0418 4502 0005
  // 1332" gives "ES  21000418450200051332".
  if (missingDigits && BankText::IsSpanish(compact.left(2)) && compact.size() == kSpanishLength - 2)
    return compact.left(2) + QStringLiteral("  ") + compact.mid(2);
  return compact;
}

// The text is compacted before it is normalised, so typed blanks and lower case do not make the
// check fail.
QString StoredIban(const QString& iban) { return NormalizaIBAN(CompactaIBAN(iban)); }

namespace IbanMessages {

QString TooShortMessage() { return QStringLiteral("La longitud del IBAN es demasiado corta"); }

QString PaisInexistente(const QString& code) {
  return QStringLiteral("No existe ningún país con el código ") + code;
}

QString LongitudEspanola(qsizetype length) {
  return QStringLiteral("La longitud del IBAN es incorrecta, deben ser 24 caracteres, ha puesto ") +
         QString::number(length);
}

QString WrongAccount(const QString& bban) {
  return QStringLiteral("El número de cuenta (") + FormateaCCC(bban) + QStringLiteral(") no es correcto");
}

QString Incalculable() { return QStringLiteral("Imposible calcular el número de control"); }

QString DigitosControl() { return QStringLiteral("Error en los dígitos de control del IBAN"); }

QString Extranjero() {
  return QStringLiteral("El IBAN tiene un código de país distinto a \"ES\" y no se comprobará");
}

}  // namespace IbanMessages
