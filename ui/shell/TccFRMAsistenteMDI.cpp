/*
 * A dialog that asks once for the window style. Each of the two large buttons writes INIT/MDI to
 * the INI file and accepts the dialog, and the keys 1/F1 and 2/F2 do the same. Hovering a button
 * swaps the side preview to a sample picture of that style. The background is scaled to the
 * 320×240 preview once, in the constructor, and both samples are drawn from it; leaving a button
 * shows the plain background again. AskOnce surrounds the dialog with the INIT/RememberMDIOption
 * flag.
 */
#include "ui/shell/TccFRMAsistenteMDI.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/core/IniFile.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/windows/ModalRunner.h"
#include "ui/widgets/TAppImages.h"

namespace {

// This is the size of the preview label, of the scaled background and of both samples.
const QSize kPreview(320, 240);

QPushButton* ChoiceButton(const QString& title, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(title + QLatin1Char('\n') + text, parent);
  button->setMinimumHeight(64);
  button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
  return button;
}

}  // namespace

TccFRMAsistenteMDI::TccFRMAsistenteMDI(TIniFile& ini, const QString& appName, const QImage& background,
                                       QWidget* parent)
    : QDialog(parent), m_ini(ini), m_background(background.scaled(kPreview)) {
  setObjectName(QStringLiteral("TccFRMAsistenteMDI"));
  setWindowTitle(QStringLiteral("¿Cómo deseas trabajar?"));
  // Index 0 holds the multiple-window sample and index 1 the single-window sample; eventFilter
  // relies on this order.
  m_samples[0] = SamplePicture(m_background, true);
  m_samples[1] = SamplePicture(m_background, false);

  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("imgApplication"));
  image->setPixmap(QPixmap::fromImage(
      AppImages().ApplicationImage().scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  auto* name = new QLabel(appName, this);
  name->setObjectName(QStringLiteral("lblAppName"));
  QFont bold = name->font();
  bold.setBold(true);
  // The name is shown bold at 1.4 times the label's default size.
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  name->setFont(bold);

  m_single = ChoiceButton(
      QStringLiteral("1 - Ventana única"),
      QStringLiteral(
          "Mayor facilidad en el uso del programa, con un único espacio de trabajo y ventanas emergentes"),
      this);
  m_single->setObjectName(QStringLiteral("btnVentanaUnica"));
  m_multiple =
      ChoiceButton(QStringLiteral("2 - Múltiples ventanas (MDI)"),
                   QStringLiteral("Usuarios experimentados. Permite tener varias ventanas abiertas a la vez. "
                                  "(Resolución mínima 1024*768)"),
                   this);
  m_multiple->setObjectName(QStringLiteral("btnMultiplesVentanas"));
  m_note =
      new QLabel(QStringLiteral("Solo se pregunta esta vez. Puede cambiarlo cuando quiera en «Aplicación > "
                                "Configuración > Configurar formulario principal»."),
                 this);
  m_note->setObjectName(QStringLiteral("lblNota"));
  m_note->setWordWrap(true);
  m_preview = new QLabel(this);
  m_preview->setObjectName(QStringLiteral("imgPreview"));
  m_preview->setFixedSize(kPreview);
  ShowPreview(m_background);

  auto* grid = new QGridLayout(this);
  grid->addWidget(image, 0, 0);
  grid->addWidget(name, 0, 1);
  grid->addWidget(m_single, 1, 0, 1, 2);
  grid->addWidget(m_multiple, 2, 0, 1, 2);
  grid->addWidget(m_note, 3, 0, 1, 2);
  // The preview spans all four rows in the third column, to the right of the buttons and the note.
  grid->addWidget(m_preview, 0, 2, 4, 1);

  connect(m_single, &QPushButton::clicked, this, [this] { Choose(false); });
  connect(m_multiple, &QPushButton::clicked, this, [this] { Choose(true); });
  // The filter watches Enter and Leave on the two buttons to switch the preview.
  m_single->installEventFilter(this);
  m_multiple->installEventFilter(this);

  // Translation runs last, once every child exists and has its object name.
  BPLTranslate().Execute(this, QStringLiteral("CC_TccFRMAsistenteMDI"));
}

bool TccFRMAsistenteMDI::AskOnce(TIniFile& ini, const QString& appName, const QImage& background,
                                 QWidget* parent) {
  const QString init = QStringLiteral("INIT");
  const QString asked = QStringLiteral("RememberMDIOption");
  // If the flag is already set, the dialog is not shown and the result is false.
  if (ini.ReadBool(init, asked, false)) return false;
  TccFRMAsistenteMDI assistant(ini, appName, background, parent);
  RunModal(assistant);
  // The flag is written however the dialog ended, including when it was closed without a choice.
  // In that case INIT/MDI is left as it was.
  ini.WriteBool(init, asked, true);
  return true;
}

QImage TccFRMAsistenteMDI::SamplePicture(const QImage& background, bool multiple) {
  // A null background gives a light grey canvas; a non-null one is stretched to 320×240. Both are
  // converted to RGB32 so QPainter can draw on them.
  QImage out = background.isNull() ? QImage(kPreview, QImage::Format_RGB32) : background.scaled(kPreview);
  if (background.isNull()) out.fill(Qt::lightGray);
  out = out.convertToFormat(QImage::Format_RGB32);
  QPainter p(&out);
  if (multiple) {
    // The multiple-window sample draws two overlapping windows. The single-window sample draws one
    // window 8 pixels inside each edge, 304×224.
    AppImages().DrawMdiFormGrid(p, QRect(20, 24, 170, 120));
    AppImages().DrawMdiFormGrid(p, QRect(110, 80, 180, 130));
  } else {
    AppImages().DrawMdiFormGrid(p, QRect(8, 8, kPreview.width() - 16, kPreview.height() - 16));
  }
  return out;
}

void TccFRMAsistenteMDI::Choose(bool mdi) {
  // The value is written before accept, so it is already in the INI file when the modal run
  // returns.
  m_ini.WriteBool(QStringLiteral("INIT"), QStringLiteral("MDI"), mdi);
  accept();
}

void TccFRMAsistenteMDI::ShowPreview(const QImage& image) { m_preview->setPixmap(QPixmap::fromImage(image)); }

void TccFRMAsistenteMDI::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_1:
    case Qt::Key_F1:
      Choose(false);
      return;
    case Qt::Key_2:
    case Qt::Key_F2:
      Choose(true);
      return;
    default:
      // Any other key, such as Escape, keeps the dialog's default handling.
      QDialog::keyPressEvent(event);
  }
}

bool TccFRMAsistenteMDI::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    // Only the two buttons have this filter installed, so any watched object other than m_multiple
    // is m_single. The event is passed on without being consumed.
    ShowPreview(watched == m_multiple ? m_samples[0] : m_samples[1]);
  } else if (event->type() == QEvent::Leave) {
    ShowPreview(m_background);
  }
  return QDialog::eventFilter(watched, event);
}
