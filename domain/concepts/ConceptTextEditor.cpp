/*
 * Backs the concept-text editor: the menu captions it offers, the placeholder taken from a chosen
 * caption, the splicing of that placeholder into the text at the caret within kLargoConcepto
 * characters, and a preview through ConceptText::SustituyeCamposConcepto.
 */
#include "domain/concepts/ConceptTextEditor.h"

#include <algorithm>

#include "domain/concepts/ConceptText.h"

namespace ConceptTextEditor {

const QStringList& MenuEntries() {
  // Built once by the immediately invoked lambda on the first call; later calls return the same
  // list.
  static const QStringList entries = [] {
    QStringList out;
    for (const char* entry : {"[MES1] Primer mes (en función del mes de los conceptos)",
                              "[AÑO1] Año del primer mes (en función del año seleccionado)",
                              "[MES2] Segundo mes (a partir del mes de los conceptos)",
                              "[AÑO2] Año del segundo mes",
                              "[MES3] Tercer mes",
                              "[AÑO3] Año del tercer mes",
                              "[MES4] Cuarto mes",
                              "[AÑO4] Año del Cuarto mes",
                              "[MES5] Quinto mes",
                              "[AÑO5] Año del Quinto mes",
                              "[MES6] Sexto mes",
                              "[AÑO6] Año del Sexto mes",
                              "[MES7] Séptimo mes",
                              "[AÑO7] Año del Séptimo mes",
                              "[MES8] Octavo mes",
                              "[AÑO8] Año del Octavo mes",
                              "[MES9] Noveno mes",
                              "[AÑO9] Año del Noveno mes",
                              "[MES10] Décimo mes",
                              "[AÑO10] Año del Décimo mes",
                              "[MES11] Onzeavo mes",
                              "[AÑO11] Año del Onzeavo mes",
                              "[MES12] Duodécimo mes",
                              "[AÑO12] Año del Duodécimo mes"})
      out << QString::fromUtf8(entry);
    return out;
  }();
  return entries;
}

// A caption without "]" makes indexOf return -1, which gives an empty placeholder.
QString Placeholder(const QString& entry) { return entry.left(entry.indexOf(u']') + 1); }

TInsertion InsertField(const QString& text, int selStart, int selLength, const QString& placeholder) {
  // The caret is clamped to 0..size, so a stale selection start cannot index outside the text.
  const int at = std::clamp(selStart, 0, static_cast<int>(text.size()));
  QString result = text;
  // A one-character selection is not removed, and the placeholder goes in before that character.
  if (selLength >= 2) result.remove(at, selLength);
  result.insert(at, placeholder);
  // Truncation can cut the placeholder itself, and the caret is capped at the new length. For
  // example, 76 characters plus "[MES1]" at the end keeps "[MES" and puts the caret at 80.
  result.truncate(kLargoConcepto);
  return {result, std::min(at + static_cast<int>(placeholder.size()), static_cast<int>(result.size()))};
}

QString Vista(int year, int month, const QString& text) {
  return ConceptText::SustituyeCamposConcepto(year, month, text);
}

}  // namespace ConceptTextEditor
