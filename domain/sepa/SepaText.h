#pragma once
// Texts of SEPA files are limited to the Latin character set of the rulebook:
// letters a-z and A-Z, digits, space and / - ? : ( ) . , ' +. Accented letters and ñ
// become their base letter; anything else is left out.

#include <QString>

namespace SepaText {

// The text reduced to the SEPA set, blanks collapsed and trimmed, cut to `maxLength`
// characters (0: no limit).
QString Texto(const QString& text, int maxLength = 0);

// An identifier (message, payment, end-to-end, mandate): the SEPA set without spaces,
// and it may not start or contain "//" nor start or end with "/".
QString Identificador(const QString& text, int maxLength = 35);

}  // namespace SepaText
