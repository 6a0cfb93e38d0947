/*
 * Base dialog of process windows: it falls back to the active window as parent, takes its title
 * from the launch's caption, and ShowModal reports whether it was accepted.
 */
#include "processes/windows/TProcessDialog.h"

#include <QApplication>

#include "platform/zul/windows/ModalRunner.h"

TProcessDialog::TProcessDialog(TProcessLaunch launch, QWidget* parent)
    : QDialog(parent != nullptr ? parent : QApplication::activeWindow()), m_launch(std::move(launch)) {
  setWindowTitle(m_launch.caption);
}

bool TProcessDialog::ShowModal() { return RunModal(*this) == QDialog::Accepted; }
