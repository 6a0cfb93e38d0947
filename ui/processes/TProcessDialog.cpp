/*
 * Base behaviour of the process windows: it keeps the launch, takes the active window as parent
 * when none is given, and remembers window sizes in one process-wide store keyed by object name.
 * ShowModal reads a kept size before running the dialog through RunModal and writes the size back
 * afterwards. AddButtons builds a button box whose accept button closes the dialog only when the
 * caller's check passes.
 */
#include "ui/processes/TProcessDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>

#include "platform/zul/windows/ModalRunner.h"

TProcessDialog::TProcessDialog(TProcessLaunch launch, QWidget* parent)
    : QDialog(parent != nullptr ? parent : QApplication::activeWindow()), m_launch(std::move(launch)) {
  setWindowTitle(m_launch.caption);
}

namespace {

TWindowSizeStore& SizeStore() {
  // A function-local static, so the store exists at first use; both functions stay empty until
  // SetWindowSizeStore sets them.
  static TWindowSizeStore store;
  return store;
}

}  // namespace

void SetWindowSizeStore(TWindowSizeStore store) { SizeStore() = std::move(store); }

bool TProcessDialog::ShowModal() {
  const TWindowSizeStore& store = SizeStore();
  const QString name = objectName();
  // A dialog with no object name, or a store without a read function, opens at its own size.
  if (store.read && !name.isEmpty()) {
    const QSize kept = store.read(name);
    // For example, a kept 300x200 with a minimum hint of 400x150 opens at 400x200.
    if (kept.isValid()) resize(kept.expandedTo(minimumSizeHint()));
  }
  const bool accepted = RunModal(*this) == QDialog::Accepted;
  // Only a window that was on screen has a size the person chose.
  if (m_shown && store.write && !name.isEmpty()) store.write(name, size());
  return accepted;
}

bool TProcessDialog::event(QEvent* event) {
  if (event->type() == QEvent::Show) m_shown = true;
  return QDialog::event(event);
}

QPushButton* TProcessDialog::AddButtons(QBoxLayout* layout, const QString& acceptText, const char* acceptName,
                                        const QString& cancelText, const char* cancelName,
                                        std::function<bool()> accept) {
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QString::fromLatin1(acceptName));
  QPushButton* cancel = buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
  cancel->setObjectName(QString::fromLatin1(cancelName));
  // A false result from `accept` leaves the dialog open, so the check can refuse the input and
  // keep the window.
  connect(ok, &QPushButton::clicked, this, [this, accept = std::move(accept)] {
    if (accept()) this->accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Removes every receiver of the box's own accepted signal, so the AcceptRole button closes the
  // dialog only through the lambda above.
  disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
  layout->addWidget(buttons);
  return ok;
}
