#pragma once
// Alt-letter shortcuts for menus whose captions come from the application file: every
// entry of a menu level gets a letter of its own ("&Tablas", "&Facturación"), the
// letters a caption already marks with "&" are kept, and the others are taken from
// the start of a word first, then from anywhere in the caption.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace MenuMnemonics {

// The captions of one menu level with their letters, in order.
QStringList Assign(const QStringList& captions);
// The letters of the bar's menus and, level by level, of every entry below them.
void AssignAll(QMenuBar* bar);
void AssignAll(QMenu* menu);

}  // namespace MenuMnemonics
