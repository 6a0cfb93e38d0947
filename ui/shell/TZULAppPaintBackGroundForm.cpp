/*
 * Connects a TZULAppPaintBackGround to a client widget. AttachTo records the widget and uses
 * either the QMdiArea viewport or a new label child as the drawing surface. It installs an event
 * filter on that surface. Repaint renders at the surface's size and passes the image to the MDI
 * background brush or to the label. Resize events trigger Repaint, and context-menu events open
 * the two-item menu, whose actions change framework parameters and then call ApplySettings to
 * re-read them and repaint. Detach, also called by the destructor, restores the saved brush and
 * context-menu policy and deletes the label.
 */
#include "ui/shell/TZULAppPaintBackGroundForm.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPixmap>
#include <QResizeEvent>

#include "platform/core/Dialogs.h"
#include "platform/zul/TParametres.h"

namespace {
const QString kLogoFile = QStringLiteral("PRMLogoFileName");
const QString kUseCompanyLogo = QStringLiteral("PRMUsarLogoEmpresa");
const QString kFitPicture = QStringLiteral("PRMAjustarImagenFondo");
// Menu captions; the main window's translation finds the items by object name.
const QString kSelectCaption = QStringLiteral("Seleccionar imagen de fondo");
const QString kFitCaption = QString::fromUtf8("Ajustar el tamaño de la imagen");
}  // namespace

TZULAppPaintBackGroundForm::TZULAppPaintBackGroundForm(const QString& appName, const TAppImages& images,
                                                       TDataBaseZUL& company, QObject* parent)
    : QObject(parent), m_painter(appName, images), m_company(company) {}

TZULAppPaintBackGroundForm::~TZULAppPaintBackGroundForm() { Detach(); }

QWidget* TZULAppPaintBackGroundForm::Surface() const {
  // For a QMdiArea, the viewport receives the resize and context-menu events and has the size of
  // the visible background.
  if (m_mdi) return m_mdi->viewport();
  return m_client;
}

void TZULAppPaintBackGroundForm::AttachTo(QWidget* client) {
  Detach();
  if (client == nullptr) return;
  m_client = client;
  m_mdi = qobject_cast<QMdiArea*>(client);
  // An area destroyed first is forgotten without being touched.
  connect(client, &QObject::destroyed, this, [this] {
    m_client = nullptr;
    m_mdi = nullptr;
    m_label = nullptr;
  });
  if (m_mdi) {
    // The brush is saved so that Detach can restore it.
    m_originalBrush = m_mdi->background();
  } else {
    m_label = new QLabel(client);
    m_label->setObjectName(QStringLiteral("ZULAppPaintBackGround"));
    // The label lets mouse events pass through, and lower() puts it beneath its siblings, so it
    // acts only as a backdrop.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->lower();
    m_label->show();
  }
  QWidget* surface = Surface();
  m_originalPolicy = surface->contextMenuPolicy();
  // DefaultContextMenu makes the surface receive QContextMenuEvent, which the filter intercepts.
  // Detach restores the old policy.
  surface->setContextMenuPolicy(Qt::DefaultContextMenu);
  surface->installEventFilter(this);
  Repaint();
}

void TZULAppPaintBackGroundForm::Detach() {
  // Disconnecting first keeps the destroyed handler from clearing the members of a later
  // attachment.
  if (m_client) disconnect(m_client, &QObject::destroyed, this, nullptr);
  if (QWidget* surface = Surface()) {
    surface->removeEventFilter(this);
    surface->setContextMenuPolicy(m_originalPolicy);
  }
  if (m_mdi) m_mdi->setBackground(m_originalBrush);
  delete m_label;
  m_label = nullptr;
  m_mdi = nullptr;
  m_client = nullptr;
}

void TZULAppPaintBackGroundForm::Repaint() {
  QWidget* surface = Surface();
  // Nothing is drawn for a missing or zero-sized surface, such as one not yet shown; the next
  // Resize event repaints it.
  if (surface == nullptr || surface->width() <= 0 || surface->height() <= 0) return;
  m_picture = m_painter.Render(surface->size());
  if (m_mdi) {
    m_mdi->setBackground(QBrush(m_picture));
  } else if (m_label) {
    // The label is resized to the client's whole rectangle on every repaint.
    m_label->setGeometry(m_client->rect());
    m_label->setPixmap(QPixmap::fromImage(m_picture));
    m_label->lower();
  }
}

void TZULAppPaintBackGroundForm::ApplySettings() {
  m_painter.ApplySettings(m_company);
  Repaint();
}

void TZULAppPaintBackGroundForm::AddMenuItems(QMenu& menu) {
  QAction* select = menu.addAction(kSelectCaption);
  select->setObjectName(QStringLiteral("ZULmiSeleccionarImagenFondo"));
  connect(select, &QAction::triggered, this, &TZULAppPaintBackGroundForm::SelectPicture);
  QAction* fit = menu.addAction(kFitCaption);
  fit->setObjectName(QStringLiteral("ZULmiAjustarImagenFondo"));
  fit->setCheckable(true);
  // The check mark shows the parameter's value at the time the menu is built, and ShowMenu builds
  // a new menu for each popup.
  fit->setChecked(Parametres().AsBoolean(kFitPicture, false));
  connect(fit, &QAction::triggered, this, &TZULAppPaintBackGroundForm::ToggleFitPicture);
}

void TZULAppPaintBackGroundForm::SelectPicture() {
  TParametres& prm = Parametres();
  const QString current = prm.AsString(kLogoFile);
  // The file dialog opens in the folder of the current file, or at its default location when no
  // file is set.
  const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
  const QString file = Dialogs::Current().PickOpenFile(
      kSelectCaption, folder, QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)"));
  if (file.isEmpty()) return;
  prm.AddParam(kLogoFile, file, true);
  // ApplySettings uses PRMLogoFileName only when PRMUsarLogoEmpresa is false, so clearing it makes
  // the chosen file appear.
  prm.AddParam(kUseCompanyLogo, false, true);
  ApplySettings();
}

void TZULAppPaintBackGroundForm::ToggleFitPicture() {
  TParametres& prm = Parametres();
  prm.AddParam(kFitPicture, !prm.AsBoolean(kFitPicture, false), true);
  ApplySettings();
}

void TZULAppPaintBackGroundForm::ShowMenu(const QPoint& pos) {
  QMenu menu;
  AddMenuItems(menu);
  // exec blocks until the menu closes. The menu on the stack is destroyed afterwards, together
  // with the actions it created.
  menu.exec(pos);
}

bool TZULAppPaintBackGroundForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Surface()) {
    if (event->type() == QEvent::Resize) {
      Repaint();
    } else if (event->type() == QEvent::ContextMenu) {
      ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      // Returning true consumes the event, so no other handler shows a menu. Resize events are
      // passed on.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
