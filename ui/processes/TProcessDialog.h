#pragma once
// The base of the process windows: a dialog made from its launch (the calling form,
// grid and dataset, and the arguments of its launch row) and shown through the program's
// one modal runner, so tests and the unattended start drive it like any other.

#include <QDialog>
#include <functional>
#include <memory>

#include "domain/records/ProcessWindows.h"

class QBoxLayout;
class QPushButton;

class TProcessDialog : public QDialog, public TProcessWindow {
  Q_OBJECT
public:
  // Without a parent the active window is the parent.
  explicit TProcessDialog(TProcessLaunch launch, QWidget* parent = nullptr);

  // Through RunModal; true when the dialog was accepted.
  bool ShowModal() override;
  const TProcessLaunch& Launch() const { return m_launch; }

protected:
  // The window's accept and cancel buttons at the end of `layout`: the accept button
  // closes the window only when `accept` returns true; cancel rejects. Returns the
  // accept button.
  QPushButton* AddButtons(QBoxLayout* layout, const QString& acceptText, const char* acceptName,
                          const QString& cancelText, const char* cancelName, std::function<bool()> accept);

private:
  TProcessLaunch m_launch;
};

// The factory of a process window class made from its launch.
template <typename Window>
TProcessWindowFactory ProcessDialogFactory() {
  return [](const TProcessLaunch& launch) -> std::unique_ptr<TProcessWindow> {
    return std::make_unique<Window>(launch);
  };
}
