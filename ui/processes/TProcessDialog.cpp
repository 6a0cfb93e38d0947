#include "ui/processes/TProcessDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/zul/windows/ModalRunner.h"

TProcessDialog::TProcessDialog(TProcessLaunch launch, QWidget* parent)
    : QDialog(parent != nullptr ? parent : QApplication::activeWindow()), m_launch(std::move(launch)) {
  setWindowTitle(m_launch.caption);
}

bool TProcessDialog::ShowModal() { return RunModal(*this) == QDialog::Accepted; }

QPushButton* TProcessDialog::AddButtons(QBoxLayout* layout, const QString& acceptText, const char* acceptName,
                                        const QString& cancelText, const char* cancelName,
                                        std::function<bool()> accept) {
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QString::fromLatin1(acceptName));
  QPushButton* cancel = buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
  cancel->setObjectName(QString::fromLatin1(cancelName));
  connect(ok, &QPushButton::clicked, this, [this, accept = std::move(accept)] {
    if (accept()) this->accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
  layout->addWidget(buttons);
  return ok;
}
