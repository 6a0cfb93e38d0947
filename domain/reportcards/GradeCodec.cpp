/*
 * Converts report-card concept definitions and grades to and from their stored text. Limpia, Une
 * and Divide are the building blocks: items are stripped of "=", "{", "|" and "}" and joined or
 * split at "|". Decoding a definition expects two brace blocks and falls back to the older plain
 * form when it does not find them. GradeText formats a stored grade for display, and ExigeLargo
 * checks the encoded length before a definition is kept.
 */
#include "domain/reportcards/GradeCodec.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

namespace GradeCodec {

namespace {

const QChar kSeparador = QLatin1Char('|');

QString SinBlancosIniciales(const QString& text) {
  // Only leading whitespace is removed; trailing whitespace stays.
  int i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  return text.mid(i);
}

// The lines of a text: a line break at the very end adds no empty line.
QStringList Lineas(const QString& text) {
  QString normal = text;
  // CRLF and a lone CR both become LF before splitting.
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = normal.split(QLatin1Char('\n'));
  // Only one trailing empty line is dropped: "a\n" gives ["a"], while "a\n\n" gives ["a", ""].
  if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

// A plain list written as a grade is shown ("Notable|Excelente"): its values apart, as
// "|" is never part of one and would be dropped from the single value on saving.
TDefinition FormaPlana(const QString& text) {
  const bool braces = text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}'));
  // Braces that are not a valid two-block form make each line one whole value; "|" is not split
  // there.
  if (braces) return {QStringList(), Lineas(text)};
  QStringList values;
  for (const QString& line : Lineas(text)) values << line.split(kSeparador);
  return {QStringList(), values};
}

}  // namespace

QString Limpia(const QString& item) {
  QString out;
  out.reserve(item.size());
  for (const QChar c : item) {
    if (c != QLatin1Char('=') && c != QLatin1Char('{') && c != kSeparador && c != QLatin1Char('}')) out += c;
  }
  return out;
}

QString Une(const QStringList& items) {
  QStringList cleaned;
  cleaned.reserve(items.size());
  for (const QString& item : items) cleaned << Limpia(item);
  return cleaned.join(kSeparador);
}

QStringList Divide(const QString& text) {
  if (text.isEmpty()) return {};
  // Pieces keep their empty items: "a||" gives ["a", "", ""].
  return text.split(kSeparador);
}

QString GradeText(const QString& nota) {
  // Text without "|" is a single value and is returned untouched, even when it is empty.
  if (!nota.contains(kSeparador)) return nota;
  QStringList values = DecodeGrade(nota);
  if (std::all_of(values.cbegin(), values.cend(), [](const QString& v) { return v.trimmed().isEmpty(); }))
    return QString();
  for (QString& value : values)
    if (value.trimmed().isEmpty()) value = QStringLiteral("—");
  return values.join(QStringLiteral(" · "));
}

QString EncodeDefinition(const TDefinition& definicion) {
  return QLatin1Char('{') + Une(definicion.subconceptos) + QStringLiteral("}{") + Une(definicion.valores) +
         QLatin1Char('}');
}

TDefinition DecodificaValoresConcepto(const QString& text) {
  const QString s = SinBlancosIniciales(text);
  const int close = s.indexOf(QLatin1Char('}'));
  // For "{A|B}{1|2}", close is 4, so the subconcepts are ["A", "B"]. Blanks before either block
  // are skipped, and text after the second "}" is ignored.
  if (!s.startsWith(QLatin1Char('{')) || close < 0) return FormaPlana(s);
  const QString rest = SinBlancosIniciales(s.mid(close + 1));
  const int valuesClose = rest.indexOf(QLatin1Char('}'));
  if (!rest.startsWith(QLatin1Char('{')) || valuesClose < 0) return FormaPlana(s);
  return {Divide(s.mid(1, close - 1)), Divide(rest.mid(1, valuesClose - 1))};
}

void ExigeLargo(const TDefinition& definicion) {
  // The length is measured on the exact text EncodeDefinition would store, after cleaning.
  const int length = static_cast<int>(EncodeDefinition(definicion).size());
  if (length <= kLargoMaximo) return;
  throw Exception(
      QStringLiteral(
          "Demasiado largo\n\nDebe asignar menos subconceptos o menos valores posibles, ya que no\n"
          "se puede guardar un campo tan largo en la base de datos\n(") +
      QString::number(length) + QStringLiteral(" caracteres codificados)"));
}

}  // namespace GradeCodec
