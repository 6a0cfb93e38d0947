#include "platform/core/Dialogs.h"

#include "platform/core/ProcessSlots.h"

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

}  // namespace

TDialogButton TAcceptingDialogs::Ask(const QString&, const QString&, TDialogIcon, int buttons,
                                     TDialogButton defaultButton) {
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

}  // namespace Dialogs

Seam<std::unique_ptr<TDialogs>>& DialogsSeam() {
  static Seam<std::unique_ptr<TDialogs>> seam("Dialogs");
  return seam;
}
