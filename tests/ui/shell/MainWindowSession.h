#pragma once
// What the main window's end-to-end tests share: the modal windows driven by a script
// in the order they open, and the installed program started with its main window,
// whose menus, forms and navigator are used as a person uses them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "apps/desktop/TProgramWiring.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULDBNavigator.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/progress/Progress.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/shell/InstalledProgram.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

inline QString Utf8(const char* text) { return QString::fromUtf8(text); }

template <typename T = QWidget>
inline T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The button whose caption starts with `text` (accelerator marks left out).
inline QAbstractButton* ButtonWithText(QWidget& window, const QString& text) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().remove(QLatin1Char('&')).startsWith(text)) return button;
  }
  ADD_FAILURE() << "no button " << text.toStdString() << " in " << window.metaObject()->className();
  return nullptr;
}

inline void Click(QAbstractButton* button) {
  if (button) button->click();
}

// Modal windows handled in the order they open: each step names the window's class
// and drives it while it waits (a step may open further modal windows; their steps
// follow). A window the script does not expect fails the test and is closed, as is
// any window still open after its step, so that nothing ever waits for a person.
class ModalScript {
public:
  using Drive = std::function<void(QWidget&)>;

  ModalScript() { Poll(); }
  ~ModalScript() { *m_alive = false; }

  void Expect(const char* className, Drive drive) {
    m_steps.push_back({QString::fromLatin1(className), drive});
  }
  bool Done() const { return m_steps.empty(); }
  QStringList Seen() const { return m_seen; }

private:
  struct Step {
    QString className;
    Drive drive;
  };

  void Poll() {
    std::shared_ptr<bool> alive = m_alive;
    QTimer::singleShot(5, [this, alive] {
      if (!*alive) return;
      Poll();  // the next look runs inside any window this step opens
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || m_handled.contains(modal)) return;
      m_handled << modal;
      const QString className = QString::fromLatin1(modal->metaObject()->className());
      m_seen << className;
      QPointer<QWidget> guard(modal);
      if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected window " << className.toStdString() << ": "
                      << modal->windowTitle().toStdString();
      } else {
        const Step step = m_steps.front();
        m_steps.pop_front();
        EXPECT_EQ(className, step.className);
        if (className == step.className) step.drive(*modal);
      }
      if (auto* dialog = qobject_cast<QDialog*>(guard.data()); dialog && dialog->isVisible())
        dialog->reject();
    });
  }

  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::deque<Step> m_steps;
  QList<QPointer<QWidget>> m_handled;
  QStringList m_seen;
};

// The installed program started as lumapro's main starts it, with the keys and clicks
// of a person on its main window and forms.
class MainWindowSession : public ::testing::Test {
protected:
  void SetUp() override {
    InstallProgram(dir, edition);  // and nothing of a person yet
  }
  void TearDown() override {
    EndProgram();
    ProcessSlots::ResetAll();
  }

  // What lumapro's main does up to the event loop.
  void StartProgram() {
    wiring.emplace(TWiringOptions{edition, dir.Path(), {}, TProgramPerson::Scripted});
    window = std::make_unique<TFRMMenuLevel0Ext>();
    ASSERT_TRUE(window->Start());
    window->ShowAsLastTime();
    window->activateWindow();
    Wait([this] { return window->FirstActivationDone(); });
    ASSERT_TRUE(window->FirstActivationDone());
  }
  // The person closes the main window and says yes; then the process ends.
  void CloseProgram() {
    dialogs->Answer(dbYes);
    ASSERT_TRUE(window->close());
    EndProgram();
  }
  void EndProgram() {
    window.reset();
    wiring.reset();
    FreeProgress();
    Parametres().Clear();
  }

  static void Wait(const std::function<bool()>& until) {
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  void Trigger(const char* action) {
    QAction* a = window->Action(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
    QApplication::processEvents();
  }
  TZULFormView* Open(const char* action, int node) {
    Trigger(action);
    for (TZULFormView* view : window->ChildForms()) {
      if (view->Form() && view->Form()->Node() == node) return view;
    }
    ADD_FAILURE() << "no form for node " << node;
    return nullptr;
  }
  static QWidget* Control(TZULFormView& view, const char* name) {
    QWidget* widget = view.ControlWidget(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Type(TZULFormView& view, const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Control(view, name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);  // as typed: the form hears textEdited
  }
  // Chooses the entry of a look-up whose text starts with `text`.
  static void Choose(TZULFormView& view, const char* name, const QString& text) {
    ChooseWhere(view, name, text, [&text](const QString& entry) { return entry.startsWith(text); });
  }
  // Chooses the entry of a look-up whose text holds `text`.
  static void ChooseHolding(TZULFormView& view, const char* name, const QString& text) {
    ChooseWhere(view, name, text, [&text](const QString& entry) { return entry.contains(text); });
  }
  static void ChooseWhere(TZULFormView& view, const char* name, const QString& text,
                          const std::function<bool(const QString&)>& fits) {
    auto* combo = qobject_cast<QComboBox*>(Control(view, name));
    ASSERT_NE(combo, nullptr) << name;
    int index = -1;
    for (int i = 0; i < combo->count() && index < 0; ++i) {
      if (fits(combo->itemText(i))) index = i;
    }
    ASSERT_GE(index, 0) << name << ": " << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // The look-up's one entry after the blank one ("no value").
  static void ChooseOnlyEntry(TZULFormView& view, const char* name) {
    auto* combo = qobject_cast<QComboBox*>(Control(view, name));
    ASSERT_NE(combo, nullptr) << name;
    ASSERT_EQ(combo->count(), 2) << name;
    combo->setCurrentIndex(1);
    emit combo->activated(1);
  }
  void Press(TZULFormView& view, TZULDBNavigator::Button button) {
    EXPECT_TRUE(view.Navigator()->Run(button))
        << "navigator button " << button << ": " << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    QApplication::processEvents();
  }
  void ExpectNoMessages() {
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    dialogs->errors.clear();
  }

  static QString Stored(const QString& sql) {
    auto rows = AppConfig().DataBase().GetTSQLDataSet(sql);
    rows->Open();
    return rows->IsEmpty() ? QStringLiteral("<none>") : rows->Fields(0).AsString();
  }

  TEdition edition = TEdition::Full();
  TempDir dir;
  ScriptedDialogs::Scope dialogs;
  std::optional<TProgramWiring> wiring;
  std::unique_ptr<TFRMMenuLevel0Ext> window;
};
