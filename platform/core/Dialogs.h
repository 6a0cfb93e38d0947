#pragma once
// How the headless core talks to the person: questions, notices, errors and file
// pickers. The programs plug in Qt message boxes; tests plug in a scripted fake.
// Without a plugged implementation questions answer their default button and
// notices go nowhere, so batch tools never block.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/core/Seam.h"

enum class TDialogIcon { None, Information, Warning, Error, Question };

// Buttons and answers, combinable as flags.
enum TDialogButton : int { dbNone = 0, dbYes = 1, dbNo = 2, dbCancel = 4, dbOk = 8 };

class TDialogs {
public:
  virtual ~TDialogs() = default;
  // Returns the button chosen (one of `buttons`).
  virtual TDialogButton Ask(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                            TDialogButton defaultButton) = 0;
  virtual void Notify(const QString& title, const QString& text, TDialogIcon icon) = 0;
  virtual void Error(const QString& title, const QString& text) = 0;
  // Empty when cancelled.
  virtual QString PickOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString PickSaveFile(const QString& title, const QString& folder, const QString& filter) = 0;
  // Text input; false when cancelled.
  virtual bool InputText(const QString& title, const QString& prompt, QString& value) = 0;
};

// Shows nothing and accepts every question (Yes, else OK, else its default): for work
// on data it set up itself, such as the demo school or the screenshots' samples.
class TAcceptingDialogs : public TDialogs {
public:
  TDialogButton Ask(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                    TDialogButton defaultButton) override;
  void Notify(const QString&, const QString&, TDialogIcon) override {}
  void Error(const QString&, const QString&) override {}
  QString PickOpenFile(const QString&, const QString&, const QString&) override { return QString(); }
  QString PickSaveFile(const QString&, const QString&, const QString&) override { return QString(); }
  bool InputText(const QString&, const QString&, QString&) override { return false; }
};

namespace Dialogs {

// The plugged implementation, or the silent default when none is plugged.
TDialogs& Current();

// The application title used as caption of questions and notices.
QString AppTitle();
void SetAppTitle(const QString& title);

// Shortcuts with the application title as caption.
TDialogButton Ask(const QString& text, TDialogIcon icon, int buttons, TDialogButton defaultButton);
bool AskYesNo(const QString& text, TDialogIcon icon = TDialogIcon::Question,
              TDialogButton defaultButton = dbNo);
void Notify(const QString& text, TDialogIcon icon = TDialogIcon::Information);

// The questions, notices and modal windows up at this moment, nested: a window that
// would cover them (the progress window) steps aside while one is up and comes back
// when it goes. The implementations that show something mark each one with a
// TShownScope for as long as it is up.
int ShownDepth();

class TShownScope {
public:
  TShownScope();
  ~TShownScope();
  TShownScope(const TShownScope&) = delete;
  TShownScope& operator=(const TShownScope&) = delete;
};

// Called with the new depth each time one comes up or goes; the key removes it.
using TShownListener = std::function<void(int depth)>;
int AddShownListener(TShownListener listener);
void RemoveShownListener(int key);

}  // namespace Dialogs

// The seam that owns the plugged implementation (nullptr: the silent default).
Seam<std::unique_ptr<TDialogs>>& DialogsSeam();
