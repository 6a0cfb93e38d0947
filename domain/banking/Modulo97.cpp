/*
 * Builds the ISO 13616 check digits from text. DigitString turns each character into its value
 * through ValorCaracterIBAN, Resto97 reduces the digit string modulo 97 and CheckDigits turns that
 * remainder into two digits. StrictCheckDigits runs all three on body, country and "00".
 */
#include "domain/banking/Modulo97.h"

#include "domain/banking/BankText.h"
#include "platform/core/Exceptions.h"

int Resto97(const QString& digits) {
  // Long division one digit at a time: exact for any length.
  int remainder = 0;
  for (QChar c : digits) {
    if (!BankText::IsDigit(c)) {
      throw EConvertError(QStringLiteral("«%1» no es un número entero válido").arg(digits));
    }
    // The running value stays below 97, so remainder*10+9 is at most 969 and never overflows.
    // Example: "123" gives 1, then 12, then 123%97=26.
    remainder = (remainder * 10 + (c.unicode() - '0')) % 97;
  }
  return remainder;
}

QString ValorCaracterIBAN(QChar c) {
  if (BankText::IsDigit(c)) return QString(c);
  // 'A' gives "10" and 'Z' gives "35", so a letter takes two digits.
  if (BankText::IsLetter(c)) return QString::number(BankText::Upper(c).unicode() - 'A' + 10);
  return QString();
}

namespace Modulo97 {

std::optional<QString> DigitString(const QString& text, QChar* invalid) {
  QString digits;
  // At most two digits per character, hence twice the length.
  digits.reserve(text.size() * 2);
  for (QChar c : text) {
    const QString value = ValorCaracterIBAN(c);
    if (value.isEmpty()) {
      if (invalid != nullptr) *invalid = c;
      return std::nullopt;
    }
    digits += value;
  }
  return digits;
}

QString CheckDigits(const QString& digits) {
  // A remainder of 90 gives 8, padded to "08".
  return QStringLiteral("%1").arg(98 - Resto97(digits), 2, 10, QLatin1Char('0'));
}

QString StrictCheckDigits(const QString& body, const QString& country) {
  QChar invalid;
  // A character without a value stops the conversion and is named in the message.
  const std::optional<QString> digits = DigitString(body + country + QStringLiteral("00"), &invalid);
  if (!digits) {
    throw EConvertError(QStringLiteral("Se encontró un carácter no válido: \"%1\"").arg(invalid));
  }
  return CheckDigits(*digits);
}

}  // namespace Modulo97
