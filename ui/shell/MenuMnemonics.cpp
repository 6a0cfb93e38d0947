#include "ui/shell/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace MenuMnemonics {

namespace {

// The letter a caption marks ("&&" is a plain ampersand), or a null char.
QChar Marked(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != QLatin1Char('&')) continue;
    if (caption.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption.at(i + 1).toLower();
  }
  return QChar();
}

// Where to put the mark: the first free letter starting a word, else any free letter.
qsizetype FreeLetter(const QString& caption, const QSet<QChar>& used) {
  qsizetype anywhere = -1;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption.at(i);
    if (!c.isLetterOrNumber() || used.contains(c.toLower())) continue;
    const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
    if (wordStart) return i;
    if (anywhere < 0) anywhere = i;
  }
  return anywhere;
}

void AssignActions(const QList<QAction*>& actions) {
  QStringList captions;
  QList<QAction*> entries;
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    entries << action;
    captions << action->text();
  }
  const QStringList marked = Assign(captions);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries.at(i)->text() != marked.at(i)) entries.at(i)->setText(marked.at(i));
    if (QMenu* sub = entries.at(i)->menu()) AssignAll(sub);
  }
}

}  // namespace

QStringList Assign(const QStringList& captions) {
  QSet<QChar> used;
  for (const QString& caption : captions) {
    if (const QChar c = Marked(caption); !c.isNull()) used.insert(c);
  }
  QStringList result;
  for (const QString& caption : captions) {
    if (!Marked(caption).isNull()) {
      result << caption;
      continue;
    }
    const qsizetype at = FreeLetter(caption, used);
    if (at < 0) {
      result << caption;  // every letter is taken: no shortcut rather than a shared one
      continue;
    }
    used.insert(caption.at(at).toLower());
    result << caption.left(at) + QLatin1Char('&') + caption.mid(at);
  }
  return result;
}

void AssignAll(QMenuBar* bar) {
  if (bar) AssignActions(bar->actions());
}

void AssignAll(QMenu* menu) {
  if (menu) AssignActions(menu->actions());
}

}  // namespace MenuMnemonics
