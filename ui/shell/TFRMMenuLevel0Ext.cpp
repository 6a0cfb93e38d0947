/*
 * The shell's main window. The constructor builds the bars, the menus and a first client area.
 * Start must follow: it wires the seams, initialises the configuration, menus and translation,
 * restores the geometry and then shows the first error it caught. Child forms opened by node are
 * tracked as QPointers in m_views and hosted either in an MDI area or one at a time in a plain
 * client. A form that refuses to close blocks the operation that asked for it. Shutdown runs once,
 * guarded by m_shutDown; it closes the forms and, only if Start ran, saves geometry and settings.
 */
#include "ui/shell/TFRMMenuLevel0Ext.h"

#include "services/backup/BackupWork.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "domain/records/CurrentCentre.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULFormView.h"
#include "services/online/AutomaticUpdate.h"
#include "services/online/UpdateSettings.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/catalogue/TLocalization.h"
#include "shell/config/StartUp.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/users/LoginPrompt.h"
#include "shell/users/TZULPasswordsZULApp.h"
#include "ui/shell/CentreCommands.h"
#include "ui/shell/ChildGeometry.h"
#include "ui/shell/DataBaseCommands.h"
#include "ui/shell/SepaCheckCommand.h"
#include "ui/shell/TLanguageMenu.h"
#include "ui/shell/TZULAppPaintBackGround.h"
#include "ui/shell/TZULAppPaintBackGroundForm.h"
#include "ui/shell/TccFRMAsistenteMDI.h"
#include "ui/shell/UpdateCommands.h"
#include "ui/widgets/TAppImages.h"

namespace {

// The INI section and the keys that hold the window style flag and the base64 window geometry.
const QString kInit = QStringLiteral("INIT");
const QString kMdi = QStringLiteral("MDI");
const QString kGeometry = QStringLiteral("MainWindowGeometry");

// Shows an error that left a step the way the event loop would.
void ShowPending(const std::exception_ptr& pending) {
  // The saved exception is rethrown inside GuardedAction, so it is reported the way GuardedAction
  // reports any error; an empty pointer shows nothing.
  if (pending) GuardedAction([&pending] { std::rethrow_exception(pending); });
}

}  // namespace

TFRMMenuLevel0Ext::TFRMMenuLevel0Ext(QWidget* parent)
    : QMainWindow(parent),
      m_title(AppConfig().ApplicationName),
      m_background(
          std::make_unique<TZULAppPaintBackGroundForm>(m_title, AppImages(), AppConfig().DataBase())) {
  setObjectName(QStringLiteral("FRMMenu"));
  setWindowTitle(m_title);
  // The program's own icon, for the window and its children.
  if (!AppImages().ApplicationImage().isNull())
    setWindowIcon(QIcon(QPixmap::fromImage(AppImages().ApplicationImage())));
  // A default size, used until Start restores a saved geometry.
  resize(1024, 700);
  BuildTopBar();
  BuildMenus();
  // Builds the first client area. AllowsMDI may turn the request into the single-window style.
  // Writing the INI file fails at this point and is swallowed.
  SetMDI(true);
  UpdateActions();
  RefreshCentreLabel();
}

TFRMMenuLevel0Ext::~TFRMMenuLevel0Ext() {
  // Returns at once when closeEvent or EndForUpdate has already shut the window down.
  Shutdown();
  // Clears the callbacks that capture this, so they are not called on a destroyed window.
  CurrentCentre::SetChangeNotification({});
  ChildGeometry::KeepProcessWindowSizes({}, {});
  // The earlier shower is put back only if Start replaced it.
  if (m_started) {
    FormModalShowerSeam().Set(std::move(m_previousShower));
  }
  if (TLocalization* localization = AppConfig().Localization()) localization->SetMainWindow(nullptr);
}

bool TFRMMenuLevel0Ext::Start() {
  TZULAppConfig& config = AppConfig();
  TZULApp::SetMain(&config.App());
  CurrentCentre::SetChangeNotification([this] { RefreshCentreLabel(); });
  ChildGeometry::KeepProcessWindowSizes([] { return &AppConfig().IniFile(); },
                                        [] { AppConfig().DataBases().SaveIniFile(); });
  // The one record-picker seam: the centre label and the rules pick through it.
  m_previousShower =
      FormModalShowerSeam().Set([this](TZULForm& form, const TPickRequest&) { return ShowPicker(form); });
  // Marks the window as started; the destructor uses this to restore the shower and Shutdown uses
  // it to decide whether to save settings.
  m_started = true;

  // pending keeps the first error; the later steps still run, and it is shown at the end.
  std::exception_ptr pending;
  bool goOn = true;
  try {
    // The edition's names, procedures and schema upkeep come configured (TProgramWiring).
    if (config.ExecutableFile.isEmpty()) config.ExecutableFile = QCoreApplication::applicationFilePath();
    StartUp::CarryOverEarlierConfiguration(config.ResourcesBase(), m_title, config.IniFileName());
    // When Init returns false, Start returns false before the menus are built.
    goOn = config.Init(this);
    // A restore that a kill interrupted is completed, or undone, before a database opens.
    if (goOn) TEventRestaura::ForProgram().FinishInterrupted();
  } catch (const EAbort&) {
    goOn = false;  // the person chose not to go on (damaged saved parameters)
  } catch (...) {
    pending = std::current_exception();
  }
  if (!goOn) return false;
  // The menus, the messages and the translation whatever happened before.
  try {
    InitMenus();
  } catch (...) {
    // A later error never replaces an earlier one.
    if (!pending) pending = std::current_exception();
  }
  try {
    RegisterExeStrings(config.ExeStrings);
    if (TLocalization* localization = config.Localization()) {
      localization->SetMainWindow(this);
      localization->TranslateForm(this);
    }
  } catch (...) {
    if (!pending) pending = std::current_exception();
  }
  UpdateActions();
  UpdateCaption();
  RefreshCentreLabel();
  UpdateSettings::ApplyProxy();
  // Reading the saved geometry also sets m_geometryRead, which lets StoreWindowGeometry write it
  // back later.
  GuardedAction([this] { RestoreWindowGeometry(); });
  // The error is shown only after the window is fully set up.
  ShowPending(pending);
  return true;
}

// The main window's place and size, kept in the INI file between sessions.
// Only a place that was read is written back: without the INI file there is nothing
// to keep it in.
void TFRMMenuLevel0Ext::RestoreWindowGeometry() {
  const QString saved = AppConfig().IniFile().ReadString(kInit, kGeometry, QString());
  m_geometryRead = true;
  // An empty or unreadable saved value leaves m_geometryRestored false, and ShowAsLastTime then
  // maximises the window.
  m_geometryRestored = !saved.isEmpty() && restoreGeometry(QByteArray::fromBase64(saved.toLatin1()));
}

void TFRMMenuLevel0Ext::StoreWindowGeometry() {
  if (!m_geometryRead) return;
  // Saves the geometry as base64 Latin-1 text under INIT/MainWindowGeometry.
  AppConfig().IniFile().WriteString(kInit, kGeometry, QString::fromLatin1(saveGeometry().toBase64()));
  AppConfig().DataBases().SaveIniFile();
}

void TFRMMenuLevel0Ext::ShowAsLastTime() {
  if (m_geometryRestored) {
    show();
  } else {
    showMaximized();
  }
}

bool TFRMMenuLevel0Ext::LoadWindowSettings() {
  TIniFile& ini = AppConfig().IniFile();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The MDI assistant is offered only when MDI is allowed and the primary screen is at least 1024
  // pixels wide. The INI file is saved when AskOnce returns true.
  if (AllowsMDI() && screen && screen->geometry().width() >= 1024 &&
      TccFRMAsistenteMDI::AskOnce(ini, m_title, AppImages().Background(), this))
    AppConfig().DataBases().SaveIniFile();
  // Without a stored flag, the current window style stays.
  if (ini.ValueExists(kInit, kMdi)) SetMDI(ini.ReadBool(kInit, kMdi, true));
  TZULPasswordsZULApp& users = AppConfig().AppPasswords();
  // A refused login makes this return false.
  if (users.RequireLogin() && !ShowLoginPrompt(users)) return false;
  return true;
}

bool TFRMMenuLevel0Ext::event(QEvent* event) {
  if (event->type() == QEvent::Show) m_shownOnce = true;
  if (event->type() == QEvent::WindowActivate && !m_activated) {
    m_activated = true;
    // Runs only on the first activation, and through a zero-delay timer, so the activation event
    // finishes before any dialog opens.
    QTimer::singleShot(0, this, [this] { EnsureFirstActivation(); });
  }
  return QMainWindow::event(event);
}

void TFRMMenuLevel0Ext::EnsureFirstActivation() {
  // Guards against running twice, so the signal is emitted once.
  if (m_firstActivationDone) return;
  m_firstActivationDone = true;
  FirstActivation();
  emit FirstActivationFinished();
}

void TFRMMenuLevel0Ext::FirstActivation() {
  GuardedAction([this] { AfterFirstActivation(); });
  // The update check after start-up, where the program plugged one in.
  if (const TAutomaticUpdate& check = AutomaticUpdateSeam().Get())
    GuardedAction([this, &check] { UpdateCommands::ApplyOutcome(check(), [this] { EndForUpdate(); }); });
  // Applying an update may have called EndForUpdate, which sets m_shutDown; nothing more may run
  // then.
  if (m_shutDown) return;
  TZULAppConfig& config = AppConfig();
  // The database selection opens only when no database is connected and the configuration asks for
  // it.
  if (!config.IsConnected() && config.OpenSelectionAtStart)
    GuardedAction([this] { DataBaseCommands::SelectDataBase(this); });
}

void TFRMMenuLevel0Ext::AfterFirstActivation() { RefreshCentreLabel(); }

void TFRMMenuLevel0Ext::closeEvent(QCloseEvent* event) {
  // After EndForUpdate there is no question; otherwise a No answer, which is also the default,
  // keeps the window open.
  if (!m_shutDown && !Dialogs::AskYesNo(ccTranslateFmt(1002, {m_title}), TDialogIcon::Question, dbNo)) {
    event->ignore();
    return;
  }
  // A form whose record the person keeps (Cancel) keeps the program open.
  for (TZULFormView* view : m_shutDown ? std::vector<TZULFormView*>() : ChildForms()) {
    if (!view->close()) {
      event->ignore();
      return;
    }
  }
  Shutdown();
  event->accept();
}

void TFRMMenuLevel0Ext::EndForUpdate() {
  // Shutting down first sets m_shutDown, so closeEvent skips the question.
  Shutdown();
  close();
}

void TFRMMenuLevel0Ext::Shutdown() {
  if (m_shutDown) return;
  // The flag is set before any work, so calls made during the shutdown return at once.
  m_shutDown = true;
  GuardedAction([this] { CloseChildForms(nullptr); });
  // Child forms are closed even without Start; settings, geometry and Finish are saved only after
  // Start, and geometry only if the window was ever shown.
  if (!m_started) return;
  if (m_shownOnce) GuardedAction([this] { StoreWindowGeometry(); });
  GuardedAction([] { MainWindowSettings::StoreWithDefaults(Parametres(), AppImages()); });
  GuardedAction([] { AppConfig().Finish(); });
}

// The connection events.

void TFRMMenuLevel0Ext::AfterConnect() {
  // Settings are stored before the background reads them through ApplySettings.
  MainWindowSettings::StoreWithDefaults(Parametres(), AppImages());
  m_background->ApplySettings();
  UpdateCaption();
  UpdateActions();
  // The bank data of a database not converted yet is checked once; declining it
  // leaves it for the next connection.
  GuardedAction([this] { SepaCheckCommand::CheckSepaDataIfDue(this); });
  // The current centre is reloaded last, after the caption and actions reflect the new connection.
  CurrentCentre::RecargaCentroActual(AppConfig().DataBase());
}

void TFRMMenuLevel0Ext::AfterDisconnect() {
  m_background->ApplySettings();
  UpdateCaption();
  UpdateActions();
  RefreshCentreLabel();
}

void TFRMMenuLevel0Ext::UpdateCaption() {
  TZULAppConfig& config = AppConfig();
  if (!config.IsConnected()) {
    setWindowTitle(m_title);
    return;
  }
  // For a title X and database Y this gives X "Y"; text 1004 is appended when the database is
  // read-only.
  QString caption = m_title + QStringLiteral(" \"") + config.CurrentDataBase().Nombre + QLatin1Char('"');
  if (config.ReadOnly()) caption += QLatin1Char(' ') + ccTranslate(1004);
  setWindowTitle(caption);
}

void TFRMMenuLevel0Ext::RefreshCentreLabel() {
  if (!m_centreLabel) return;
  const TParametres& prm = Parametres();
  // A centre counts as set only while connected and when PRMIDCentroActual is above 0; the label
  // then reads "(code) - name" in navy, otherwise a red warning.
  if (AppConfig().IsConnected() && prm.AsInteger(QStringLiteral("PRMIDCentroActual"), 0) > 0) {
    m_centreLabel->setText(QLatin1Char('(') + prm.AsString(QStringLiteral("PRMCodigoCentroActual")) +
                           QStringLiteral(") - ") + prm.AsString(QStringLiteral("PRMNombreCentroActual")));
    m_centreLabel->setStyleSheet(
        QStringLiteral("QLabel { color: navy; background: #dedede; padding: 2px 6px; }"));
  } else {
    m_centreLabel->setText(QStringLiteral("SIN CENTRO PREDETERMINADO"));
    m_centreLabel->setStyleSheet(
        QStringLiteral("QLabel { color: red; background: #dedede; padding: 2px 6px; }"));
  }
}

// Window style and child forms.

QMdiArea* TFRMMenuLevel0Ext::MdiArea() const { return qobject_cast<QMdiArea*>(m_client.data()); }

void TFRMMenuLevel0Ext::SetMDI(bool on) {
  // A request for MDI is dropped when AllowsMDI refuses it.
  on = on && AllowsMDI();
  // The first call always builds a client; later calls do nothing unless the style changes.
  if (m_client && on == m_mdi) return;
  // If a form refuses to close, the style and the client stay as they are.
  if (!CloseChildForms(nullptr)) return;
  m_mdi = on;
  QWidget* client = nullptr;
  if (m_mdi) {
    auto* area = new QMdiArea(this);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    client = area;
  } else {
    client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  client->setObjectName(QStringLiteral("ZULClient"));
  m_background->AttachTo(client);
  // QMainWindow deletes the previous central widget here.
  setCentralWidget(client);  // the previous client goes
  m_client = client;
  // The window menu is visible only in the MDI style.
  if (m_window) m_window->menuAction()->setVisible(m_mdi);
  try {
    TIniFile& ini = AppConfig().IniFile();
    ini.WriteBool(kInit, kMdi, m_mdi);
    AppConfig().DataBases().SaveIniFile();
  } catch (const Exception&) {
    // Before the INI file is open (the window's creation) there is nothing to write.
  }
}

std::vector<TZULFormView*> TFRMMenuLevel0Ext::ChildForms() const {
  std::vector<TZULFormView*> views;
  // Entries whose widget has been deleted are skipped.
  for (const QPointer<TZULFormView>& view : m_views) {
    if (view) views.push_back(view);
  }
  return views;
}

TZULFormView* TFRMMenuLevel0Ext::OpenNode(int node) {
  try {
    QMdiArea* area = MdiArea();
    if (area) {
      for (TZULFormView* view : ChildForms()) {
        // In MDI style, a visible form for the same node is brought to the front instead of
        // opening a second one; hidden ones do not count.
        if (view->Form() && view->Form()->Node() == node && !view->isHidden()) {
          if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) area->setActiveSubWindow(sub);
          return view;
        }
      }
    }
    // The forms that must go first (all of them in the single-window style): one
    // whose record the person keeps (Cancel) stays, and the new form is not shown.
    const auto keptOpen = [this]() -> TZULFormView* {
      // Tries to close every child form in order and stops at the first that refuses, returning
      // it.
      for (TZULFormView* view : ChildForms()) {
        if (!view->close()) return view;
      }
      return nullptr;
    };
    std::unique_ptr<TZULForm> form(AppConfig().App().ObreComponent(node, nullptr));
    // No form for the node means nothing opens.
    if (!form) return nullptr;
    if (!form->ToolWindow()) CentreCommands::ListOfCurrentCentre(*form);
    if (form->ToolWindow()) {
      // Tool windows replace all child forms; if one refuses to close, the new form is closed and
      // the kept view is returned.
      if (TZULFormView* kept = keptOpen()) {
        form->Close();
        return kept;
      }
      CloseChildForms(nullptr);
      // Shown modally; the form is closed after the dialog ends and nullptr is returned.
      ShowToolWindow(*form);
      form->Close();
      return nullptr;
    }
    // In single-window style, every child form must close before the new view is created.
    if (!area) {
      if (TZULFormView* kept = keptOpen()) {
        form->Close();
        return kept;
      }
    }
    auto* view = new TZULFormView(form.get());
    // The unique_ptr lets go only after the view becomes the parent, so the form is deleted with
    // the view.
    form.release()->setParent(view);  // the view owns its form
    if (!area) {
      // Everything else is closed already; this mainly drops dead entries from m_views, and the
      // new view is excluded.
      CloseChildForms(view);
      m_client->layout()->addWidget(view);
      m_views.push_back(view);
      view->show();
      ChildFormShown(view, false, 0);
      view->setFocus();
      return view;
    }
    QMdiSubWindow* sub = area->addSubWindow(view);
    // Closing the subwindow deletes it and its view, so the QPointer in m_views turns null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
    sub->setWindowIcon(windowIcon());
    m_views.push_back(view);
    sub->show();
    // Places the subwindow using the per-node geometry kept in the INI file.
    ChildGeometry::Place(*sub, *area, AppConfig().IniFile(), node,
                         [] { AppConfig().DataBases().SaveIniFile(); });
    int visible = 0;
    // Counts the visible, non-minimised subwindows: with three the area is tiled when
    // PRMMDIAlinearAutomatico is on, with one or five it is not.
    for (QMdiSubWindow* window : area->subWindowList()) {
      if (window->isVisible() && !window->isMinimized()) ++visible;
    }
    ChildFormShown(view, true, visible);
    if (AppConfig().IsConnected() &&
        Parametres().AsBoolean(QStringLiteral("PRMMDIAlinearAutomatico"), false) && visible >= 2 &&
        visible <= 4)
      area->tileSubWindows();
    return view;
  } catch (const Exception& e) {
    // Adds a prefix to the message; other exception types pass through unchanged.
    throw Exception(QStringLiteral("Error al abrir formulario:\n") + e.Message());
  }
}

void TFRMMenuLevel0Ext::ChildFormShown(TZULFormView*, bool, int) {}

bool TFRMMenuLevel0Ext::CloseView(TZULFormView* view) {
  // The holder is the subwindow in MDI style and the view itself otherwise; deleting the holder
  // deletes the view.
  QWidget* holder = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  if (!holder) holder = view;
  if (!view->close()) {
    // A refusal counts only before shutdown; afterwards the edits are cancelled and the form is
    // deleted anyway.
    if (!m_shutDown) return false;
    // The program is ending: a record the person keeps cannot be kept.
    view->CancelEdits(view->Form() ? view->Form()->DataSet() : nullptr);
    if (TZULForm* form = view->Form()) form->Close();
  }
  delete holder;
  return true;
}

bool TFRMMenuLevel0Ext::CloseChildForms(TZULFormView* except) {
  bool closed = true;
  try {
    // Iterates over a snapshot, because CloseView deletes views.
    for (TZULFormView* view : ChildForms()) {
      if (view != except && !CloseView(view)) {
        closed = false;
        // Stops at the first refusal; the forms after it stay open.
        break;
      }
    }
  } catch (const Exception& e) {
    throw Exception(e.Message() + QStringLiteral("\nError eliminando formularios guardados"));
  }
  // Drops the entries whose views have now been deleted.
  std::erase_if(m_views, [](const QPointer<TZULFormView>& view) { return view.isNull(); });
  return closed;
}

void TFRMMenuLevel0Ext::CloseChildForms() {
  // Turns a refusal into EAbort for callers that work through exceptions.
  if (!CloseChildForms(nullptr)) throw EAbort();
}

namespace {

// A data form alone in a dialog, with a row of buttons under it.
TZULFormView* FormInDialog(QDialog& dialog, TZULForm& form, QDialogButtonBox*& buttons) {
  dialog.setWindowTitle(form.Caption());
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new TZULFormView(&form, &dialog);
  layout->addWidget(view, 1);
  buttons = new QDialogButtonBox(&dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(800, 560);
  return view;
}

// A dialog that closes (Cerrar, Escape, its title bar) only when its form lets it:
// the record's changes are asked about, and Cancel keeps the window and the record.
class TFormDialog : public QDialog {
public:
  using QDialog::QDialog;
  TZULFormView* view = nullptr;
  void reject() override {
    // With no view attached, the dialog closes directly.
    if (!view || view->close()) QDialog::reject();
  }
};

}  // namespace

void TFRMMenuLevel0Ext::ShowToolWindow(TZULForm& form) {
  TFormDialog dialog(this);
  dialog.setObjectName(QStringLiteral("ZULToolWindow"));
  QDialogButtonBox* buttons = nullptr;
  TZULFormView* view = FormInDialog(dialog, form, buttons);
  dialog.view = view;
  buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
  RunModal(dialog);
  // Closed already when the person closed the window; a runner that ended it
  // otherwise leaves no way to keep the record.
  if (!view->close()) view->CancelEdits(form.DataSet());
}

int TFRMMenuLevel0Ext::ShowPicker(TZULForm& form) {
  QDialog dialog(this);
  QDialogButtonBox* buttons = nullptr;
  TZULFormView* view = FormInDialog(dialog, form, buttons);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  // Aceptar closes the dialog only if the edits commit; a failed commit keeps it open. Cancelar
  // and Escape close the plain QDialog without asking the view.
  connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, view] {
    if (view->CommitEdits()) dialog.accept();
  });
  // The dialog's result is mapped to mrOk or mrCancel.
  return RunModal(dialog) == QDialog::Accepted ? mrOk : mrCancel;
}
