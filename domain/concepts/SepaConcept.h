#pragma once
// The remittance text that accompanies a SEPA direct debit of an invoice: each
// invoice line adds a piece laid out by the user's template ("GR_D_ConceptoSepa"),
// whose named placeholders ("{concepto}"...) take the line's values. A bracketed part
// of the template appears only in the piece of the invoice's first line.

#include <QString>
#include <QStringList>
#include <functional>

namespace SepaConcept {

// The twenty placeholders, in the order in which they are replaced and in which
// FormateaConceptoSEPA takes their values.
const QStringList& Placeholders();

struct TSepaConcept {
  QString text;
  QString error;  // empty when no brace is left over
};

// Expands the template for one invoice line. `values` holds the placeholders' values
// in the order of Placeholders() (a missing one is empty). Placeholders are found in
// any letter case; the first "{" and the first "}" left over are reported with their
// 1-based position in the expanded text, and kept in it.
TSepaConcept FormateaConceptoSEPA(bool firstLine, const QString& templateText, const QStringList& values);
// The same, asking `value` for the value of placeholder i (in the order of
// Placeholders()) only when the template holds it.
TSepaConcept FormateaConceptoSEPA(bool firstLine, const QString& templateText,
                                  const std::function<QString(qsizetype)>& value);

}  // namespace SepaConcept
