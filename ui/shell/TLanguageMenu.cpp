/*
 * Fills a menu with one checkable entry for the program's own language and one for each available
 * translation, and hides the menu when there is no translation. Picking an entry runs
 * ChangeLanguage inside GuardedAction. ChangeLanguage first asks the person to confirm, then runs
 * the caller's beforeChange hook. It then switches the language, translates the window and calls
 * Build again, so the check mark follows the new language.
 */
#include "ui/shell/TLanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "platform/core/Dialogs.h"
#include "platform/zul/windows/GuardedAction.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/catalogue/TLocalization.h"
#include "shell/config/TZULAppConfig.h"

TLanguageMenu::TLanguageMenu(QMenu* menu, QWidget* window, std::function<bool()> beforeChange)
    : m_menu(menu), m_window(window), m_beforeChange(std::move(beforeChange)) {}

void TLanguageMenu::Build() {
  TLocalization* localization = AppConfig().Localization();
  m_menu->clear();
  const QStringList languages = localization ? localization->AvailableLanguages() : QStringList();
  m_menu->menuAction()->setVisible(!languages.isEmpty());
  if (languages.isEmpty()) return;
  const QString current = ExeTranslate().Language();
  // The group is a child of the menu and is exclusive by default, so checking one entry unchecks
  // the others.
  auto* group = new QActionGroup(m_menu);
  const auto add = [this, group, &current](const QString& caption, int index) {
    QAction* action = m_menu->addAction(caption);
    action->setObjectName(QStringLiteral("MenuIdioma_%1").arg(index));
    action->setData(index);
    action->setCheckable(true);
    QString plain = caption;
    // Captions may carry '&' mnemonic markers, so these are stripped before comparing with the
    // current language. The own-language entry (index -1) is checked when the current language is
    // empty.
    plain.remove(QLatin1Char('&'));
    action->setChecked(index < 0 ? current.isEmpty() : plain == current);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, m_window,
                     [this, index] { GuardedAction([this, index] { ChangeLanguage(index); }); });
  };
  add(ccTranslate(108), -1);
  for (int i = 0; i < languages.size(); ++i) add(languages.at(i), i);
}

void TLanguageMenu::ChangeLanguage(int index) {
  TLocalization* localization = AppConfig().Localization();
  if (!localization) return;
  const QStringList languages = localization->AvailableLanguages();
  // An index outside the list, such as -1, selects the empty language, which is the program's own.
  // The list is read again here, so the index maps to whatever now sits at that position.
  const QString language = index >= 0 && index < languages.size() ? languages.at(index) : QString();
  const QString shown = language.isEmpty() ? ccTranslate(108) : language;
  if (!Dialogs::AskYesNo(ccTranslateFmt(1005, {shown}), TDialogIcon::Information, dbYes)) return;
  // If the hook refuses, this returns before SetLanguage, so the language and the menu stay as
  // they were.
  if (m_beforeChange && !m_beforeChange()) return;
  localization->SetLanguage(language);
  localization->TranslateForm(m_window);
  Build();
}
