#pragma once
// What the editor of a concept's coded text does, apart from drawing it: the
// placeholders its "INSERTAR CAMPO" menu offers, their insertion at the caret within
// the 80 characters of a concept, and the preview of the text for an example month.

#include <QString>
#include <QStringList>

namespace ConceptTextEditor {

constexpr int kLargoConcepto = 80;

// The menu's 24 captions, "[MES1] Primer mes (...)" ... "[AÑO12] Año del Duodécimo mes".
const QStringList& MenuEntries();
// The placeholder a caption inserts: its beginning up to and including the first "]".
QString Placeholder(const QString& entry);

struct TInsertion {
  QString text;
  int caret = 0;
};
// Inserts the placeholder at `selStart`; a selection of two or more characters is
// removed first. The text is cut to 80 characters; the caret goes after the placeholder.
TInsertion InsertField(const QString& text, int selStart, int selLength, const QString& placeholder);

// The text as a line of the example month and year will show it.
QString Vista(int year, int month, const QString& text);

}  // namespace ConceptTextEditor
