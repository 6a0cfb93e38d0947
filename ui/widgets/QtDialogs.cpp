#include "ui/widgets/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/os/DocumentsFolder.h"
#include "platform/zul/windows/ModalRunner.h"

namespace {

// A window a question can stand on: shown, and a normal window or dialog (never the
// progress window, which steps aside while the question is up).
bool CanOwn(const QWidget* window) {
  if (window == nullptr || !window->isVisible()) return false;
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

// The modal window up, else the active window, else the program's main window.
QWidget* Owner() {
  for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    if (CanOwn(window)) return window;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(window) != nullptr && CanOwn(window)) return window;
  }
  return nullptr;
}

// Shows the dialog modally, brought to the front and active as soon as it is up.
int RunInFront(QDialog& dialog) {
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.raise();
    dialog.activateWindow();
  });
  return dialog.exec();
}

QMessageBox::Icon BoxIcon(TDialogIcon icon) {
  switch (icon) {
    case TDialogIcon::Information:
      return QMessageBox::Information;
    case TDialogIcon::Warning:
      return QMessageBox::Warning;
    case TDialogIcon::Error:
      return QMessageBox::Critical;
    case TDialogIcon::Question:
      return QMessageBox::Question;
    case TDialogIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// A box whose buttons carry our own texts; returns the button pressed.
TDialogButton RunBox(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                     TDialogButton defaultButton) {
  const Dialogs::TShownScope shown;
  QMessageBox box(BoxIcon(icon), title, text, QMessageBox::NoButton, Owner());
  const struct {
    TDialogButton button;
    const char* text;
    QMessageBox::ButtonRole role;
  } kinds[] = {{dbYes, "Sí", QMessageBox::YesRole},
               {dbNo, "No", QMessageBox::NoRole},
               {dbOk, "Aceptar", QMessageBox::AcceptRole},
               {dbCancel, "Cancelar", QMessageBox::RejectRole}};
  std::vector<std::pair<QAbstractButton*, TDialogButton>> made;
  for (const auto& kind : kinds) {
    if ((buttons & kind.button) == 0) continue;
    QPushButton* button = box.addButton(QString::fromUtf8(kind.text), kind.role);
    made.emplace_back(button, kind.button);
    if (kind.button == defaultButton) box.setDefaultButton(button);
  }
  if (made.empty())
    made.emplace_back(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole), dbOk);
  // Escape answers the cancelling button, or "No" when there is none.
  for (const auto& [button, answer] : made) {
    if (answer == dbCancel || (answer == dbNo && (buttons & dbCancel) == 0)) box.setEscapeButton(button);
  }
  RunInFront(box);
  for (const auto& [button, answer] : made) {
    if (box.clickedButton() == button) return answer;
  }
  // Closed without a button: the cancelling answer, else the default.
  if (buttons & dbCancel) return dbCancel;
  if (buttons & dbNo) return dbNo;
  return defaultButton != dbNone ? defaultButton : made.front().second;
}

// Where a file dialog opens: the folder or file the caller proposes; a bare file
// name, or nothing, in the person's documents folder; a proposed file whose folder is
// gone, with its name in the documents folder.
QString FileDialogStart(const QString& proposed) {
  if (proposed.isEmpty() || !proposed.contains(QLatin1Char('/'))) return DocumentsFolder::FilePath(proposed);
  const QFileInfo info(proposed);
  if (info.isDir() || QFileInfo(info.absolutePath()).isDir()) return proposed;
  return DocumentsFolder::FilePath(info.fileName());
}

// Why a file chosen to save cannot be written there; empty when it can.
QString WhyNotWritable(const QString& file) {
  const QFileInfo info(file);
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) return QStringLiteral("la carpeta no existe");
  if (!folder.isWritable()) return QStringLiteral("no tiene permiso para escribir en esa carpeta");
  if (info.isDir()) return QStringLiteral("es una carpeta");
  if (info.exists() && !info.isWritable()) return QStringLiteral("el archivo es de solo lectura");
  return {};
}

}  // namespace

TDialogButton TQtDialogs::Ask(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                              TDialogButton defaultButton) {
  return RunBox(title, text, icon, buttons, defaultButton);
}

void TQtDialogs::Notify(const QString& title, const QString& text, TDialogIcon icon) {
  RunBox(title, text, icon, dbOk, dbOk);
}

void TQtDialogs::Error(const QString& title, const QString& text) {
  RunBox(title, text, TDialogIcon::Error, dbOk, dbOk);
}

QString TQtDialogs::PickOpenFile(const QString& title, const QString& folder, const QString& filter) {
  QFileDialog dialog(Owner(), title, FileDialogStart(folder), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::PickSaveFile(const QString& title, const QString& folder, const QString& filter) {
  QString start = FileDialogStart(folder);
  for (;;) {
    QFileDialog dialog(Owner(), title, start, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The proposed name, typed in the name box (the constructor only opens its folder).
    if (!QFileInfo(start).isDir()) dialog.selectFile(QFileInfo(start).fileName());
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().constFirst();
    const QString why = WhyNotWritable(file);
    if (why.isEmpty()) return file;
    // Said why, and the dialog again with the name chosen.
    RunBox(title,
           QStringLiteral("No se puede guardar en «%1»: %2.\n\nElija otra carpeta u otro nombre.")
               .arg(QDir::toNativeSeparators(file), why),
           TDialogIcon::Warning, dbOk, dbOk);
    start = FileDialogStart(file);
  }
}

bool TQtDialogs::InputText(const QString& title, const QString& prompt, QString& value) {
  const Dialogs::TShownScope shown;
  QInputDialog dialog(Owner());
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  dialog.setOkButtonText(QStringLiteral("Aceptar"));
  dialog.setCancelButtonText(QStringLiteral("Cancelar"));
  if (RunInFront(dialog) != QDialog::Accepted) return false;
  value = dialog.textValue();
  return true;
}

TDialogButton TUnattendedDialogs::Ask(const QString&, const QString& text, TDialogIcon, int buttons,
                                      TDialogButton defaultButton) {
  Write(QStringLiteral("Pregunta"), text);
  if (defaultButton != dbNone && (buttons & defaultButton)) return defaultButton;
  for (TDialogButton button : {dbCancel, dbNo, dbOk, dbYes}) {
    if (buttons & button) return button;
  }
  return dbNone;
}

void TUnattendedDialogs::Notify(const QString&, const QString& text, TDialogIcon icon) {
  if (icon == TDialogIcon::Warning || icon == TDialogIcon::Error) {
    ++m_faults;
    Write(QStringLiteral("Aviso"), text);
  } else {
    Write(QStringLiteral("Información"), text);
  }
}

void TUnattendedDialogs::Error(const QString&, const QString& text) {
  ++m_faults;
  Write(QStringLiteral("Error"), text);
}

void TUnattendedDialogs::Write(const QString& kind, const QString& text) {
  QTextStream err(stderr);
  err << kind << QStringLiteral(": ") << text << '\n';
}
