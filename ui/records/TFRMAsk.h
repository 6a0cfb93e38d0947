#pragma once
// The question window of Pregunta: a picture, the message, the answers "Sí", "No" and
// "Cancelar" (those not allowed stay visible, disabled), and, when the question has
// a key, the box that remembers the answer for the rest of the run. The keys S, N
// and Escape answer too; a key of an answer not allowed does nothing. Closed in any
// other way it answers nothing (closedWithOk false), which Pregunta takes as cancel.

#include <QDialog>

#include "domain/dispatch/Ask.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QAction;

class TFRMAsk : public QDialog {
  Q_OBJECT
public:
  explicit TFRMAsk(QWidget* parent = nullptr);

  // Caption, message, allowed answers and the remember box; sizes the window.
  void Setup(const TAskRequest& request);
  TAskReply Reply() const;

  // The label's width for a message: its widest line in the label's font, within 300..700.
  static int MessageWidth(const QFont& font, const QString& message);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void Choose(quint8 answer);
  QPushButton* Button(quint8 answer) const;

  QLabel* m_picture;
  QLabel* m_message;
  QPushButton* m_yes;
  QPushButton* m_no;
  QPushButton* m_cancel;
  QCheckBox* m_remember;
  QMenu* m_menu;
  QAction* m_items[3];  // yes, no, cancel
  QAction* m_rememberItem;
  quint8 m_answer = askCancel;
  bool m_chosen = false;
  bool m_withKey = false;
};

// The window as the AskDialog seam's function: made over the active window, centred on
// it and shown through RunModal. The desktop person plugs it:
// AskDialogSeam().Set(AskWindowDialog()).
TAskDialog AskWindowDialog();
