/*
 * Builds the launcher window, with the artwork above two bold edition buttons, each wired to
 * Launch under its program name. Launch looks for that program in the window's folder, starts it
 * through the starter and closes the window, or reports the missing file through the error shower.
 * The constructor sets both hooks to a critical message box and a detached start, and a test can
 * replace either one afterwards. The fixed size and the centring on the screen are worked out
 * once, at construction.
 */
#include "apps/launcher/TLaunchWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

const QString kLite = QStringLiteral("lumastd");
const QString kFull = QStringLiteral("lumapro");

// The artwork at its own size: it is never scaled.
QPixmap Artwork() {
  QSvgRenderer renderer(QStringLiteral(":/lumalaunch/artwork.svg"));
  // The pixmap takes the SVG's default size, and the transparent fill keeps see-through any area
  // the SVG leaves unpainted.
  QPixmap picture(renderer.defaultSize());
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  renderer.render(&painter);
  return picture;
}

QPushButton* EditionButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  button->setMinimumHeight(40);
  return button;
}

}  // namespace

TLaunchWindow::TLaunchWindow(QString folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_folder(std::move(folder)) {
  setWindowTitle(Title());
  setObjectName(QStringLiteral("TLaunchWindow"));
  m_showError = [this](const QString& title, const QString& text) {
    QMessageBox::critical(this, title, text);
  };
  m_start = [](const QString& program) { QProcess::startDetached(program, {}); };

  auto* picture = new QLabel(this);
  picture->setPixmap(Artwork());
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  m_lite = EditionButton(QStringLiteral("Edición Estándar (STD)"), this);
  // Each object name equals its program name, so Button, Launch and the click handlers all use the
  // same two strings.
  m_lite->setObjectName(kLite);
  m_full = EditionButton(QStringLiteral("Edición Profesional (PRO)"), this);
  m_full->setObjectName(kFull);
  connect(m_lite, &QPushButton::clicked, this, [this] { Launch(kLite); });
  connect(m_full, &QPushButton::clicked, this, [this] { Launch(kFull); });

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 12, 12, 12);
  buttons->setSpacing(12);
  buttons->addWidget(m_lite);
  buttons->addWidget(m_full);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(picture);
  layout->addLayout(buttons);
  // SetFixedSize fixes the window at the layout's size hint, so the person cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  adjustSize();
  if (const QScreen* screen = this->screen()) {
    // Subtracting the window's centre from the available area's centre gives a top-left corner
    // that puts both centres on the same point.
    move(screen->availableGeometry().center() - rect().center());
  }
}

QPushButton* TLaunchWindow::Button(const QString& program) const {
  if (program == kLite) return m_lite;
  if (program == kFull) return m_full;
  return nullptr;
}

bool TLaunchWindow::Launch(const QString& program) {
  const QString path = QDir(m_folder).filePath(program);
  // Only the file's existence is checked here, and a start that fails later goes unseen.
  if (!QFileInfo::exists(path)) {
    m_showError(Title(), MissingProgramMessage(path));
    return false;
  }
  m_start(path);
  close();
  return true;
}

QString TLaunchWindow::Title() { return QStringLiteral("ZUL-Lumaresca 2014"); }

QString TLaunchWindow::MissingProgramMessage(const QString& path) {
  return QStringLiteral("ERROR:\nNo se ha encontrado el archivo\n") + path + QStringLiteral("\n\n") +
         QString::fromUtf8("La reinstalación de la aplicación puede solucionar el problema");
}
