#pragma once
// The main window's "Idioma" menu: the program's own language and the translations
// found, the current one checked; picking one, once confirmed, changes the language
// and translates the window. Hidden when there is no translation.

#include <QPointer>
#include <functional>

class QMenu;
class QWidget;

class TLanguageMenu {
public:
  // `window` is translated after a change; `beforeChange` runs first (the main window
  // closes its child forms): false, and the language stays as it was.
  TLanguageMenu(QMenu* menu, QWidget* window, std::function<bool()> beforeChange);

  // Lists the languages again.
  void Build();
  // Changes to the language at `index` of the available ones (-1: the program's own)
  // when the person confirms it.
  void ChangeLanguage(int index);

private:
  QPointer<QMenu> m_menu;
  QWidget* m_window;
  std::function<bool()> m_beforeChange;
};
