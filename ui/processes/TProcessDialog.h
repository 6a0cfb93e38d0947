#pragma once
// The base of the process windows: a dialog made from its launch (the calling form,
// grid and dataset, and the arguments of its launch row) and shown through the program's
// one modal runner, so tests and the unattended start drive it like any other.

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>

#include "domain/records/ProcessWindows.h"

class QBoxLayout;
class QPushButton;

// Where process windows keep their size between openings, by object name; the main
// window keeps them in its INI file. Without a store (lumatool, tests) nothing is kept.
struct TWindowSizeStore {
  std::function<QSize(const QString& name)> read;  // an invalid size when none was kept
  std::function<void(const QString& name, QSize size)> write;
};
void SetWindowSizeStore(TWindowSizeStore store);

class TProcessDialog : public QDialog, public TProcessWindow {
  Q_OBJECT
public:
  // Without a parent the active window is the parent.
  explicit TProcessDialog(TProcessLaunch launch, QWidget* parent = nullptr);

  // Through RunModal, at the size the window had when last closed (never below what
  // its controls need); true when the dialog was accepted.
  bool ShowModal() override;
  const TProcessLaunch& Launch() const { return m_launch; }

protected:
  // The window's accept and cancel buttons at the end of `layout`: the accept button
  // closes the window only when `accept` returns true; cancel rejects. Returns the
  // accept button.
  QPushButton* AddButtons(QBoxLayout* layout, const QString& acceptText, const char* acceptName,
                          const QString& cancelText, const char* cancelName, std::function<bool()> accept);

  bool event(QEvent* event) override;

private:
  TProcessLaunch m_launch;
  bool m_shown = false;
};

// The factory of a process window class made from its launch.
template <typename Window>
TProcessWindowFactory ProcessDialogFactory() {
  return [](const TProcessLaunch& launch) -> std::unique_ptr<TProcessWindow> {
    return std::make_unique<Window>(launch);
  };
}
