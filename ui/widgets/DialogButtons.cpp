/*
 * Adds the "Aceptar" and "Cancelar" buttons to a dialog and wires them to the caller's apply check
 * and to reject.
 */
#include "ui/widgets/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, std::function<bool()> apply) {
  auto* buttons = new QDialogButtonBox(dialog);
  auto* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnAceptar"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // The dialog is accepted only when apply returns true; on false it stays open with its values.
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, apply = std::move(apply)] {
    if (apply()) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}
