/*
 * Implements the progress window that TSplash drives through TSplashView. Update copies a
 * TSplashDisplay into the title, the three gauge rows and the Escape label, and SetVisible shows
 * and centres the window or hides it. An application-wide event filter, installed in the
 * constructor and removed in the destructor, records Escape presses in a flag. TakeEscape reads
 * and clears that flag, so each press is reported once. RegisterSplashWindow puts a factory that
 * builds this window into SplashViewSeam().
 */
#include "ui/shell/TCCFRMSplash.h"

#include "ui/widgets/TAppImages.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/translate/TZULTranslate.h"
#include "shell/progress/TSplash.h"

namespace {

const QColor kBackground(0xDB, 0xDB, 0xDB);  // the window colour of the shell's dialogs
const QColor kInk(0x1F, 0x4E, 0x79);         // dark blue, the emblem's ink: the window frame
// Side of the emblem in pixels; the same value sizes the drawn image and fixes the label, so the
// pixmap is shown unscaled.
constexpr int kImageSize = 96;

}  // namespace

TCCFRMSplash::TCCFRMSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("CCFRMSplash"));
  // Makes the widget fill itself with the palette's Window colour, which is set to kBackground
  // just below.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBackground);
  setPalette(pal);

  m_image = new QLabel(this);
  m_image->setObjectName(QStringLiteral("Image1"));
  m_image->setPixmap(QPixmap::fromImage(DrawImage(kImageSize)));
  m_image->setFixedSize(kImageSize, kImageSize);

  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("lblTitle"));
  QFont bold = m_title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  m_title->setFont(bold);
  m_title->setWordWrap(true);

  auto* grid = new QGridLayout(this);
  // The image spans rows 0 and 1 of column 0, so the title and the gauge rows sit beside it in
  // column 1; the Escape label in row 2 spans both columns.
  grid->addWidget(m_image, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(m_title, 0, 1, Qt::AlignVCenter);
  auto* rows = new QVBoxLayout;
  // Exactly three rows are built, matching the two arrays; their object names count from 1
  // (lblDescription1 to lblDescription3, Gauge1 to Gauge3).
  for (int i = 0; i < 3; ++i) {
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("lblDescription%1").arg(i + 1));
    auto* gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("Gauge%1").arg(i + 1));
    gauge->setRange(0, 100);
    gauge->setMinimumWidth(320);
    rows->addWidget(description);
    rows->addWidget(gauge);
    m_descriptions[i] = description;
    m_gauges[i] = gauge;
  }
  grid->addLayout(rows, 1, 1);
  m_escape = new QLabel(QStringLiteral("Presione ESC para cancelar el proceso"), this);
  m_escape->setObjectName(QStringLiteral("lblEscape"));
  m_escape->setAlignment(Qt::AlignCenter);
  grid->addWidget(m_escape, 2, 0, 1, 2);

  // Runs after every named child exists, so the translation sees all the labels.
  BPLTranslate().Execute(this, QStringLiteral("CC_TCCFRMSplash"));
  // Filtering on the application object routes key presses for every widget through eventFilter;
  // the destructor removes the filter again.
  qApp->installEventFilter(this);
}

TCCFRMSplash::~TCCFRMSplash() {
  // The filter goes first, so no event reaches the window while it is being destroyed.
  qApp->removeEventFilter(this);
  BringBackPrevious();
}

void TCCFRMSplash::SetVisible(bool visible) {
  if (visible) {
    QWidget* active = QApplication::activeWindow();
    // The active window is remembered only when the splash is hidden and is not itself active, so
    // a repeated SetVisible(true) cannot overwrite it with the splash. The QPointer turns null if
    // that window is deleted.
    if (!isVisible() && active != this) m_previous = active;
    // Sizing comes before Centre so that frameGeometry already has the final size.
    adjustSize();
    Centre();
    show();
    raise();
  } else if (isVisible()) {
    hide();
    BringBackPrevious();
  }
}

void TCCFRMSplash::BringBackPrevious() {
  if (!m_previous || !m_previous->isVisible()) return;
  m_previous->raise();
  m_previous->activateWindow();
}

void TCCFRMSplash::Update(const TSplashDisplay& display, bool repaintNow) {
  // Painting stays off while all the widgets change, so no half-updated state is drawn.
  setUpdatesEnabled(false);
  m_title->setText(display.title);
  for (int i = 0; i < 3; ++i) {
    // display.rows must hold at least three entries, indexed 0 to 2.
    const TSplashRow& row = display.rows[static_cast<size_t>(i)];
    m_gauges[i]->setValue(row.position);
    m_gauges[i]->setTextVisible(row.showNumber);
    m_descriptions[i]->setText(row.text);
    m_gauges[i]->setVisible(row.visible);
    m_descriptions[i]->setVisible(row.visible);
  }
  // Only the label follows cancelVisible; eventFilter still records Escape presses while it is
  // hidden.
  m_escape->setVisible(display.cancelVisible);
  m_escape->setEnabled(display.cancelVisible);
  setUpdatesEnabled(true);
  // Resizing and painting happen only on request and only while the window is shown; the event
  // pump then delivers pending paints and key presses.
  if (repaintNow && isVisible()) {
    adjustSize();
    repaint();
    // Long operations run on the main thread: let the window paint and Escape arrive.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  }
}

bool TCCFRMSplash::TakeEscape() {
  // The flag is read and cleared in one step: two presses before a call are reported once.
  const bool pressed = m_escapePressed;
  m_escapePressed = false;
  return pressed;
}

bool TCCFRMSplash::eventFilter(QObject* watched, QEvent* event) {
  // A modal question (the cancel confirmation among them) keeps its own Escape.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      QApplication::activeModalWidget() == nullptr) {
    m_escapePressed = true;
    // For example, Escape pressed in the main window while no modal dialog is open sets the flag
    // and never reaches that window.
    return true;  // consumed: Escape must not also close the window below
  }
  return QWidget::eventFilter(watched, event);
}

void TCCFRMSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  p.setPen(kInk);  // the window has no frame of its own
  // Shrinking by one pixel keeps the right and bottom edges inside the widget: a 400×200 window
  // gets a frame from (0,0) to (399,199).
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TCCFRMSplash::Centre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, the window stays where it is.
  if (screen == nullptr) {
    return;
  }
  QRect r = frameGeometry();
  // The whole frame is centred on the screen's available area, so taskbars are left out.
  r.moveCenter(screen->availableGeometry().center());
  move(r.topLeft());
}

QImage TCCFRMSplash::DrawImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A transparent premultiplied image lets the window background show wherever the emblem does not
  // paint.
  image.fill(Qt::transparent);
  QPainter p(&image);
  TAppImages::DrawEmblem(p, QRectF(0, 0, size, size));
  return image;
}

TSplash::TViewFactory SplashWindowFactory() {
  // Each call of the factory creates a new window, owned by the returned unique_ptr.
  return [] { return std::make_unique<TCCFRMSplash>(); };
}

void RegisterSplashWindow() { SplashViewSeam().Set(SplashWindowFactory()); }
