#include "platform/core/Dialogs.h"

#include "platform/core/ProcessSlots.h"

namespace {

class TSilentDialogs : public TDialogs {
public:
  TDialogButton Ask(const QString&, const QString&, TDialogIcon, int, TDialogButton defaultButton) override {
    return defaultButton;
  }
  void Notify(const QString&, const QString&, TDialogIcon) override {}
  void Error(const QString&, const QString&) override {}
  QString PickOpenFile(const QString&, const QString&, const QString&) override { return QString(); }
  QString PickSaveFile(const QString&, const QString&, const QString&) override { return QString(); }
  bool InputText(const QString&, const QString&, QString&) override { return false; }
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
