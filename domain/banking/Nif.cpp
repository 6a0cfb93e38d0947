/*
 * Normalises a Spanish tax identifier. The digits are reduced modulo 23 as they are read, and
 * LetraNIF picks the control letter from that remainder.
 */
#include "domain/banking/Nif.h"

#include "domain/banking/BankText.h"

namespace {

const char kLetters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr int kLetterCount = 23;

}  // namespace

QChar LetraNIF(int resto23) {
  // Folds any remainder into 0-22. Example: -1 gives ((-1%23)+23)%23 = 22.
  const int index = ((resto23 % kLetterCount) + kLetterCount) % kLetterCount;
  return QLatin1Char(kLetters[index]);
}

QString NormalizaNIF(const QString& nif) {
  QString kept;
  QString digits;  // the number as written: kept as text, so no length overflows
  int remainder = 0;
  bool digitSeen = false;
  bool letterSeen = false;
  bool irregular = false;
  for (QChar c : nif.trimmed()) {
    c = BankText::Upper(c);
    if (BankText::IsDigit(c)) {
      kept += c;
      digits += c;
      remainder = (remainder * 10 + (c.unicode() - '0')) % kLetterCount;
      digitSeen = true;
    } else if (BankText::IsUpperLetter(c)) {
      kept += c;
      // Only a letter before every digit, or a second letter, makes the input irregular. A single
      // trailing letter is dropped from the result, which puts the computed letter in its place.
      if (!digitSeen || letterSeen) irregular = true;
      letterSeen = true;
    }
  }
  qsizetype firstNonZero = 0;
  while (firstNonZero < digits.size() && digits.at(firstNonZero) == QLatin1Char('0')) ++firstNonZero;
  const QString number = digits.mid(firstNonZero);
  // Leading zeros are stripped before padding, so "00012345" and "12345" give the same result. A
  // number longer than 8 digits keeps its full length.
  if (irregular || number.isEmpty()) return kept;
  return number.rightJustified(8, QLatin1Char('0')) + LetraNIF(remainder);
}
