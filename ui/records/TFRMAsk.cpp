/*
 * A question dialog with Sí/No/Cancelar buttons, a "remember this answer" check box and a context
 * menu that mirrors them, laid out by hand at fixed pixel positions. Setup prepares the dialog for
 * one request: which answers are enabled, whether the check box shows, and a size fitted to the
 * message. Each route to an answer (a click, a menu item, or the S, N and Escape keys) goes
 * through Choose, which ignores disabled answers. Reply then reports the answer, the remember
 * choice and whether an answer was chosen at all. AskWindowDialog wraps this in a function that
 * builds, centres and runs the dialog.
 */
#include "ui/records/TFRMAsk.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <cmath>

#include "platform/zul/windows/ModalRunner.h"

namespace {

// Pixel sizes: the picture sits at the top left, the message to its right, and the check box and
// buttons below the message.
constexpr int kMargin = 10;
constexpr int kPicture = 32;
constexpr int kMinLabel = 300;
constexpr int kMaxLabel = 700;
constexpr int kBelowLabel = 95;  // room for the check box and the buttons
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;

}  // namespace

TFRMAsk::TFRMAsk(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_picture(new QLabel(this)),
      m_message(new QLabel(this)),
      m_yes(new QPushButton(QStringLiteral("Sí"), this)),
      m_no(new QPushButton(QStringLiteral("No"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancelar"), this)),
      m_remember(new QCheckBox(QStringLiteral("&Responder siempre lo mismo"), this)),
      m_menu(new QMenu(this)) {
  setObjectName(QStringLiteral("FRMAsk"));
  setWindowTitle(QStringLiteral("Pregunta..."));
  m_picture->setObjectName(QStringLiteral("imgPregunta"));
  m_picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kPicture, kPicture));
  m_picture->setGeometry(kMargin, kMargin, kPicture, kPicture);
  m_message->setObjectName(QStringLiteral("lblMensaje"));
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(true);
  m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_yes->setObjectName(QStringLiteral("btnSi"));
  m_no->setObjectName(QStringLiteral("btnNo"));
  m_cancel->setObjectName(QStringLiteral("btnCancelar"));
  m_remember->setObjectName(QStringLiteral("chkResponderSiempre"));
  m_menu->setObjectName(QStringLiteral("mnuPregunta"));

  // Each answer is reachable twice, through its button and through its menu item, and both call
  // Choose.
  for (quint8 answer : {askYes, askNo, askCancel}) {
    connect(Button(answer), &QPushButton::clicked, this, [this, answer] { Choose(answer); });
    m_items[answer] = new QAction(Button(answer)->text(), m_menu);
    connect(m_items[answer], &QAction::triggered, this, [this, answer] { Choose(answer); });
  }
  m_rememberItem = new QAction(m_remember->text(), m_menu);
  m_rememberItem->setCheckable(true);
  // The box and the menu item mirror each other; setChecked emits toggled only on a change, so the
  // pair does not loop.
  connect(m_rememberItem, &QAction::toggled, m_remember, &QCheckBox::setChecked);
  connect(m_remember, &QCheckBox::toggled, m_rememberItem, &QAction::setChecked);
  m_menu->addActions({m_items[askYes], m_items[askNo]});
  m_menu->addSeparator();
  m_menu->addAction(m_rememberItem);
  m_menu->addSeparator();
  m_menu->addAction(m_items[askCancel]);

  // A default request leaves a freshly built dialog usable: every answer allowed, no remember box.
  Setup({windowTitle(), QString(), askAllowAll, false});
}

int TFRMAsk::MessageWidth(const QFont& font, const QString& message) {
  // Measured as the label lays the text out (fractional advances), so the widest line
  // fits without wrapping.
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& line : message.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // For example, a widest line of 412.3 px gives 414; a 100 px line is raised to 300; a 900 px
  // line is capped at 700 and wraps.
  return std::clamp(static_cast<int>(std::ceil(widest)) + 1, kMinLabel, kMaxLabel);
}

void TFRMAsk::Setup(const TAskRequest& request) {
  setWindowTitle(request.caption);
  for (quint8 answer : {askYes, askNo, askCancel}) {
    Button(answer)->setEnabled(AskAllows(request.allowed, answer));
    m_items[answer]->setEnabled(AskAllows(request.allowed, answer));
  }
  m_withKey = request.withKey;
  // Reset on every Setup, so closing without Choose leaves askCancel with chosen false.
  m_chosen = false;
  m_answer = askCancel;
  m_remember->setChecked(false);
  m_remember->setVisible(request.withKey);
  m_remember->setEnabled(request.withKey);
  m_rememberItem->setEnabled(request.withKey);
  m_rememberItem->setVisible(request.withKey);

  const int left = kMargin + kPicture + kMargin;
  const int width = MessageWidth(m_message->font(), request.message);
  m_message->setText(request.message);
  // The label's height at the chosen width, which counts the lines that wrap past the 700 px cap.
  const int height = m_message->heightForWidth(width);
  m_message->setGeometry(left, kMargin, width, height);
  // For example, a 414 px message 40 px tall gives a fixed 476x145 window (52 + 414 + 10 wide, 10
  // + 40 + 95 high).
  setFixedSize(left + width + kMargin, kMargin + height + kBelowLabel);

  // Anchored to the bottom left.
  const int buttonsTop = this->height() - kMargin - kButtonHeight;
  // The check box sits one margin and one button height above the button row.
  m_remember->setGeometry(kMargin, buttonsTop - kMargin - kButtonHeight, 300, kButtonHeight);
  int x = kMargin;
  for (QPushButton* button : {m_yes, m_no, m_cancel}) {
    button->setGeometry(x, buttonsTop, kButtonWidth, kButtonHeight);
    x += kButtonWidth + kMargin;
  }
}

// Remember is reported only for a request that asked for it, even if the box was left checked.
TAskReply TFRMAsk::Reply() const { return {m_answer, m_withKey && m_remember->isChecked(), m_chosen}; }

QPushButton* TFRMAsk::Button(quint8 answer) const {
  switch (answer) {
    case askYes:
      return m_yes;
    case askNo:
      return m_no;
    // Any value other than Yes or No maps to the Cancel button.
    default:
      return m_cancel;
  }
}

void TFRMAsk::Choose(quint8 answer) {
  // A disabled answer is ignored from every route, including the keys.
  if (!Button(answer)->isEnabled()) return;
  m_answer = answer;
  m_chosen = true;
  accept();
}

void TFRMAsk::keyPressEvent(QKeyEvent* event) {
  // Any modifier other than Shift or keypad passes the key on, so Ctrl+S does not answer, while
  // Shift+S still answers Sí.
  if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_S:
      Choose(askYes);
      break;
    case Qt::Key_N:
      Choose(askNo);
      break;
    case Qt::Key_Escape:
      Choose(askCancel);
      break;  // never the dialog's own reject
    default:
      QDialog::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TFRMAsk::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }

TAskDialog AskWindowDialog() {
  return [](const TAskRequest& request) {
    QWidget* owner = QApplication::activeWindow();
    TFRMAsk dialog(owner);
    dialog.Setup(request);
    // Centred on the active window; with no active window the position is left to Qt.
    if (owner != nullptr) dialog.move(owner->geometry().center() - dialog.rect().center());
    RunModal(dialog);
    // Read after RunModal returns, so the reply reflects how the dialog closed.
    return dialog.Reply();
  };
}
