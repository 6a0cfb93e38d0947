/*
 * Holds the process-wide dialog state behind the Dialogs functions: the TDialogs plugged into
 * DialogsSeam, or a silent one that answers each question with its default; the application title;
 * and the count of windows shown, with listeners told of each change. A TShownScope raises the
 * depth when built and lowers it when destroyed, telling every listener both times. The title and
 * the shown state are registered with ProcessSlots. The shown state comes with a function that
 * empties it and one that is true while a depth or a listener remains.
 */
#include "platform/core/Dialogs.h"

#include "platform/core/ProcessSlots.h"

#include <map>

namespace {

// Shows nothing and takes each question's default.
class TSilentDialogs : public TAcceptingDialogs {
public:
  TDialogButton Ask(const QString&, const QString&, TDialogIcon, int, TDialogButton defaultButton) override {
    return defaultButton;
  }
};

TDialogs& Silent() {
  static TSilentDialogs silent;
  return silent;
}

QString& Title() {
  static QString title;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("Dialogs.AppTitle", title)};
  return title;
}

struct TShownState {
  int depth = 0;
  int nextKey = 1;
  std::map<int, Dialogs::TShownListener> listeners;
};

// Never destroyed: a progress window freed at the end of the program still removes
// its listener.
TShownState& Shown() {
  static TShownState& state = *new TShownState;
  static const ProcessSlots::Registration slot{{"Dialogs.Shown", ProcessSlots::TKind::State,
                                                [] { state = TShownState{}; },
                                                [] { return state.depth != 0 || !state.listeners.empty(); }}};
  return state;
}

void TellShown() {
  // A copy: a listener may add or remove listeners while it is told.
  const auto listeners = Shown().listeners;
  for (const auto& [key, listener] : listeners) {
    // A listener removed by an earlier one during this round is skipped. One added during the
    // round is first told at the next change.
    if (Shown().listeners.count(key) != 0) listener(Shown().depth);
  }
}

}  // namespace

TDialogButton TAcceptingDialogs::Ask(const QString&, const QString&, TDialogIcon, int buttons,
                                     TDialogButton defaultButton) {
  // Yes wins when both Yes and OK are offered; a question offering neither, such as No|Cancel,
  // gets its default.
  if (buttons & dbYes) return dbYes;
  if (buttons & dbOk) return dbOk;
  return defaultButton;
}

namespace Dialogs {

TDialogs& Current() {
  TDialogs* plugged = DialogsSeam().Get().get();
  return plugged != nullptr ? *plugged : Silent();
}

QString AppTitle() { return Title(); }
void SetAppTitle(const QString& title) { Title() = title; }

TDialogButton Ask(const QString& text, TDialogIcon icon, int buttons, TDialogButton defaultButton) {
  return Current().Ask(AppTitle(), text, icon, buttons, defaultButton);
}

bool AskYesNo(const QString& text, TDialogIcon icon, TDialogButton defaultButton) {
  return Ask(text, icon, dbYes | dbNo, defaultButton) == dbYes;
}

void Notify(const QString& text, TDialogIcon icon) { Current().Notify(AppTitle(), text, icon); }

int ShownDepth() { return Shown().depth; }

TShownScope::TShownScope() {
  ++Shown().depth;
  TellShown();
}

TShownScope::~TShownScope() {
  // The guard keeps the depth at zero or above, for example when the state was reset while a scope
  // was open.
  if (Shown().depth > 0) --Shown().depth;
  try {
    TellShown();
  } catch (...) {
    // A destructor must not raise; the listeners only show and hide windows.
  }
}

int AddShownListener(TShownListener listener) {
  // Keys count up from 1 and are not handed out twice until the state is reset.
  const int key = Shown().nextKey++;
  Shown().listeners.emplace(key, std::move(listener));
  return key;
}

void RemoveShownListener(int key) { Shown().listeners.erase(key); }

}  // namespace Dialogs

Seam<std::unique_ptr<TDialogs>>& DialogsSeam() {
  static Seam<std::unique_ptr<TDialogs>> seam("Dialogs");
  return seam;
}
