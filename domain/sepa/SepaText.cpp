/*
 * Reduces free text to the SEPA character set. Texto walks the characters in order: it maps each
 * non-ASCII one to a base form through Base, keeps only what Allowed accepts, and collapses runs
 * of white space into single blanks. Identificador starts from Texto and turns the result into an
 * identifier with no blanks and with its slashes tidied.
 */
#include "domain/sepa/SepaText.h"

namespace SepaText {

namespace {

bool Allowed(QChar c) {
  const char16_t u = c.unicode();
  // Only ASCII letters and digits pass here; accented letters must first go through Base.
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
  return QStringView(u"/-?:().,'+ ").contains(c);
}

// The base letter of an accented Latin letter ("Ñ" -> "N"); the character itself otherwise.
QString Base(QChar c) {
  switch (c.unicode()) {
    case u'ß':
      return QStringLiteral("ss");
    case u'Æ':
      return QStringLiteral("AE");
    case u'æ':
      return QStringLiteral("ae");
    case u'Ø':
      return QStringLiteral("O");
    case u'ø':
      return QStringLiteral("o");
    case u'ª':
      return QStringLiteral("a");
    case u'º':
      return QStringLiteral("o");
    case u'’':
    case u'‘':
    case u'´':
    case u'`':
      return QStringLiteral("'");
    default:
      break;
  }
  // Canonical decomposition splits "é" into "e" and a combining accent, and only the first code
  // unit is kept. A character with no decomposition comes back unchanged, and Allowed then drops
  // it.
  const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
  return decomposed.isEmpty() ? QString(c) : QString(decomposed.at(0));
}

}  // namespace

QString Texto(const QString& text, int maxLength) {
  QString out;
  out.reserve(text.size());
  bool blank = false;
  for (const QChar c : text) {
    if (c.isSpace()) {
      // The pending blank is set only once something has been written, and it is written only
      // before a later character. This drops leading and trailing white space.
      blank = !out.isEmpty();
      continue;
    }
    const QString base = c.unicode() < 128 ? QString(c) : Base(c);
    for (const QChar b : base) {
      if (!Allowed(b) || b == QLatin1Char(' ')) continue;
      if (blank) out += QLatin1Char(' ');
      blank = false;
      out += b;
    }
  }
  // The text is trimmed after the cut, so a cut that ends on a blank loses that blank. The result
  // can then be shorter than maxLength.
  if (maxLength > 0 && out.size() > maxLength) out = out.left(maxLength).trimmed();
  return out;
}

QString Identificador(const QString& text, int maxLength) {
  QString out = Texto(text).remove(QLatin1Char(' '));
  while (out.contains(QStringLiteral("//"))) out.replace(QStringLiteral("//"), QStringLiteral("/"));
  out = out.left(maxLength);
  while (out.startsWith(QLatin1Char('/'))) out.remove(0, 1);
  while (out.endsWith(QLatin1Char('/'))) out.chop(1);
  return out;
}

}  // namespace SepaText
