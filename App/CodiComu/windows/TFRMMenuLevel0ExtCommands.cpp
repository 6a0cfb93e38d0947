// The main window's menus, top bar and commands.
#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/RecordPicker.h"
#include "App/CodiComu/TAboutAppInfo.h"
#include "App/CodiComu/TLocalization.h"
#include "App/CodiComu/TParametrosApp.h"
#include "App/CodiComu/config/TZULAppConfig.h"
#include "App/CodiComu/database/TZULDataBases.h"
#include "App/CodiComu/import/windows/TFRMImportacion.h"
#include "App/CodiComu/users/TZULPasswordsDataBase.h"
#include "App/CodiComu/windows/BackupWindows.h"
#include "App/CodiComu/windows/TCCFRMAboutApp.h"
#include "App/CodiComu/windows/TCCFRMConfDatosEmpresa.h"
#include "App/CodiComu/windows/TCCFRMConfMenuLevel0Ext.h"
#include "App/CodiComu/windows/TCCFRMConfMoneda.h"
#include "App/CodiComu/windows/TFRMConfigZULUpdate.h"
#include "App/CodiComu/windows/TFRMMenuLevel0Ext.h"
#include "App/CodiComu/windows/TFRMResultadoProcceso.h"
#include "App/CodiComu/windows/TFRMSelEmpresa.h"
#include "App/CodiComu/windows/TZULAppPaintBackGroundForm.h"
#include "App/CodiComu/windows/TccFRMPasswords.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULFormView.h"
#include "rules/CurrentCentre.h"
#include "rules/DataObjects.h"
#include "rules/MassDeletion.h"
#include "rules/NodePicker.h"
#include "rules/ProcessWindows.h"
#include "rules/RuleSeams.h"
#include "rules/RulesEdition.h"
#include "rules/SepaDataCheck.h"
#include "rules/windows/TFRMOpciones.h"

namespace {

// The literals hold accented captions such as "Matrículas" in UTF-8, so they are converted from
// UTF-8 rather than from Latin-1.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Converts the UTF-8 message and passes it to the rule seam's current-centre requirement before
// the command goes on.
void NeedCurrentCentre(const char* message) { RuleSeams::RequireCurrentCentre(Utf8(message)); }

}  // namespace

// The centre label: "(code) - name", or red without a current centre; a click picks
// another centre.
void TFRMMenuLevel0Ext::BuildTopBar() {
  // The bar is fixed in place and shows text-only buttons; it is parented to the window, so Qt
  // deletes it with the window.
  auto* bar = new QToolBar(QStringLiteral("Principal"), this);
  bar->setObjectName(QStringLiteral("ZULTopBar"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addToolBar(Qt::TopToolBarArea, bar);

  // Marked as needing a database, so UpdateActions enables the centre picker only while connected.
  QAction* pick = AddCommand(
      nullptr, "ActLSelectCentro", QStringLiteral("Seleccionar centro"), [this] { SelectCentre(); }, true);
  pick->setToolTip(QStringLiteral("Seleccionar centro"));
  bar->addAction(pick);
  auto* caption = new QLabel(QStringLiteral(" Centro: "), bar);
  caption->setObjectName(QStringLiteral("ZULlbCentro"));
  bar->addWidget(caption);
  m_centreLabel = new QLabel(bar);
  m_centreLabel->setObjectName(QStringLiteral("ZULlbCentroActual"));
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  m_centreLabel->setFont(font);
  m_centreLabel->setCursor(Qt::PointingHandCursor);
  // The label is not a button; eventFilter turns a left click on it into a trigger of the picker
  // action.
  m_centreLabel->installEventFilter(this);
  bar->addWidget(m_centreLabel);
  bar->addSeparator();

  // Each speed button has an object name, a UTF-8 caption and a data-object node; every name
  // starts with ActL so that InitMenus can later re-caption it from the application tree.
  const struct {
    const char* name;
    const char* caption;
    int node;
  } speed[] = {{"ActLAlumnos", "Alumnos", DataObjects::Node::kAlumnos},
               {"ActLCursos", "Cursos", DataObjects::Node::kCursos},
               {"ActLGrupos", "Grupos", DataObjects::Node::kGrupos},
               {"ActLMatriculas", "Matrículas", DataObjects::Node::kMatriculas},
               {"ActLFacturas", "Facturas", DataObjects::Node::kFacturas}};
  for (const auto& s : speed) {
    // The node is copied so that each lambda captures its own value rather than the loop element.
    const int node = s.node;
    QAction* action = AddCommand(
        nullptr, s.name, Utf8(s.caption), [this, node] { OpenNode(node); }, true);
    // The node kept in the action's data is what InitMenus reads back to find the tree entry; it
    // must be positive to be re-captioned.
    action->setData(node);
    action->setToolTip(Utf8(s.caption));
    bar->addAction(action);
  }
}

// A left-button release on the centre label goes through the picker action, so clicks do nothing
// while that action is disabled; the event is consumed either way. Every other event goes to the
// base class.
bool TFRMMenuLevel0Ext::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_centreLabel && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (QAction* pick = Action(QStringLiteral("ActLSelectCentro")); pick && pick->isEnabled())
      pick->trigger();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Creates a window-owned action with the given object name, runs command through GuardedAction on
// each trigger, adds it to menu when one is given, and records it for UpdateActions when it needs
// a database. Actions that do not need a database are never disabled by UpdateActions.
QAction* TFRMMenuLevel0Ext::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                       std::function<void()> command, bool needsDataBase) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  // The command is moved into the lambda, so the std::function passed in is consumed.
  connect(action, &QAction::triggered, this, [command = std::move(command)] { GuardedAction(command); });
  if (menu) menu->addAction(action);
  if (needsDataBase) m_dataBaseActions.emplace_back(action);
  return action;
}

// Searches all descendants by object name; returns null when none matches.
QAction* TFRMMenuLevel0Ext::Action(const QString& name) const { return findChild<QAction*>(name); }

void TFRMMenuLevel0Ext::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* app = bar->addMenu(QStringLiteral("Aplicación"));
  app->setObjectName(QStringLiteral("MenuAplicacion"));
  // The database chooser stays enabled without a connection, since it is the way to get one.
  AddCommand(
      app, "ActSelEmpresa", QStringLiteral("Seleccionar Base de Datos"), [this] { SelectDataBase(); }, false);
  // Passed as not needing a database so the generic loop leaves it alone; UpdateActions enables it
  // separately and requires administrator rights as well.
  m_usersAction = AddCommand(
      app, "ActConfUsuariosBaseDatos", QStringLiteral("Usuarios y Permisos de la Base de Datos"),
      [this] { DataBaseUsers(); }, false);
  app->addSeparator();
  // The configuration submenu is created here but filled further down, so it sits between these
  // two separators.
  QMenu* config = app->addMenu(QStringLiteral("Configuración"));
  config->setObjectName(QStringLiteral("MenuConfiguracion"));
  app->addSeparator();
  AddCommand(
      app, "ActRealizarCopiaseguridad", QStringLiteral("Realizar copia de seguridad"),
      [this] { BackupWindows::RealizarCopia(this); }, false);
  AddCommand(
      app, "ActRestaurarCopiaSeguridad", QStringLiteral("Restaurar copia de seguridad"),
      [this] {
        // After a successful restore the database chooser opens again.
        if (BackupWindows::RestaurarCopia(this)) SelectDataBase();
      },
      false);
  app->addSeparator();
  AddCommand(
      app, "ActCerrarAplicacion", QStringLiteral("Cerrar aplicación"), [this] { close(); }, false);

  AddCommand(
      config, "ActConfigureZULUpdate", ccTranslate(2000), [this] { ConfigureUpdates(); }, false);
  AddCommand(
      config, "ActConfDatosEmpresa", QStringLiteral("Datos empresa"), [this] { ConfigureCompany(); }, true);
  AddCommand(
      config, "ActConfMoneda", QStringLiteral("Configurar moneda"), [this] { ConfigureCurrency(); }, true);
  AddCommand(
      config, "ActConfFormularioPrincipal", QStringLiteral("Configurar formulario principal"),
      [this] { ConfigureMainWindow(); }, true);
  // Hidden until BuildLanguageMenu finds at least one available language.
  m_language = config->addMenu(QStringLiteral("Idioma"));
  m_language->setObjectName(QStringLiteral("MenuIdioma"));
  m_language->menuAction()->setVisible(false);
  AddCommand(
      config, "ActLOpcionesAplicacion", QStringLiteral("Opciones"),
      [this] {
        CloseChildForms(nullptr);
        TFRMOpciones options(AppConfig().DataBase(), this);
        RunModal(options);
      },
      true);
  AddCommand(
      config, "ActLBorradoMasivo", QStringLiteral("Borrado masivo de datos"),
      [this] {
        // The current-centre requirement is checked first, then a question that defaults to No;
        // refusing throws, so no child form is closed and no window opens.
        NeedCurrentCentre(
            "Necesita seleccionar un CENTRO como predeterminado\npara poder utilizar esta opción.\n");
        if (!Dialogs::AskYesNo(
                Utf8("Desde este formulario es posible BORRAR TODOS SUS DATOS con un solo clic.\n\n"
                     "¡ÚSELO CON PRECAUCIÓN!\n\n¿Desea entrar en el formulario de borrado masivo?"),
                TDialogIcon::Question, dbNo))
          throw Exception(QStringLiteral("Operación abortada"));
        CloseChildForms(nullptr);
        TProcessWindowSpec spec;
        spec.procedure = MassDeletion::kWindowProcedure;
        spec.caption = MassDeletion::kWindowCaption;
        // The lite edition shows only its own kinds.
        spec.arguments = [](const TProcedureContext&) {
          // The arguments are produced by a lambda when the procedure asks for them, rather than
          // fixed while the menu is built.
          return QVariantMap{{MassDeletion::kLiteArgument, RulesEdition::Lite()}};
        };
        ProcessWindows::Launch(spec);
      },
      true);
  QMenu* import = config->addMenu(QStringLiteral("Importar"));
  import->setObjectName(QStringLiteral("MenuImportar"));
  AddCommand(
      import, "ActLImportarDatosExternos",
      QStringLiteral("Importar datos de alumnos desde archivos externos al centro actual..."),
      [this] {
        // The import targets the current centre, so this requirement comes before the window is
        // built.
        NeedCurrentCentre(
            "Necesita seleccionar un CENTRO como predeterminado\n\nLos datos "
            "seleccionados se importarán en el centro predeterminado");
        CloseChildForms(nullptr);
        TFRMImportacion window(CurrentCentre::CentroActual(), this);
        // The import window is shown only when AbreArchivo returns true.
        if (window.AbreArchivo()) RunModal(window);
      },
      true);
  // Marked as not needing a database because CheckSepaData itself returns false when there is no
  // connection.
  AddCommand(
      config, "ActComprobarDatosSEPA", QStringLiteral("Comprobar datos SEPA"), [this] { CheckSepaData(); },
      false);

  // The four tree menus are created empty; InitMenus fills them from the application tree.
  const auto nodeMenu = [bar](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(Utf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  m_tables = nodeMenu("MenuTablas", "Tablas");
  m_billing = nodeMenu("MenuFacturacion", "Facturación");
  m_history = nodeMenu("MenuHistorico", "Histórico");
  m_queries = nodeMenu("MenuConsultas", "Consultas");

  m_window = bar->addMenu(QStringLiteral("Ventana"));
  m_window->setObjectName(QStringLiteral("MenuVentana"));
  // The window menu is rebuilt each time it is about to open, so its list matches the current
  // subwindows.
  connect(m_window, &QMenu::aboutToShow, this, &TFRMMenuLevel0Ext::FillWindowMenu);

  QMenu* help = bar->addMenu(QStringLiteral("Ayuda"));
  help->setObjectName(QStringLiteral("MenuAyuda"));
  AddCommand(
      help, "ActVersionProducto", QStringLiteral("Versión del producto"), [this] { About(); }, false);
  AddCommand(
      help, "ActAyudaWeb", QStringLiteral("Ayuda en la web"), [this] { WebHelp(); }, false);
  AddCommand(
      help, "ActLManualAplicacion", QStringLiteral("Manual de la aplicación"), [this] { Manual(); }, false);
}

// Rebuilds the language menu and the four tree-driven menus, re-captions the speed buttons and
// reapplies enablement. It must run after BuildMenus, since a missing menu throws.
void TFRMMenuLevel0Ext::InitMenus() {
  BuildLanguageMenu();
  const struct {
    QMenu* menu;
    int node;
  } trees[] = {{m_tables, DataObjects::Node::kMenuTablas},
               {m_billing, DataObjects::Node::kMenuFacturacion},
               {m_history, DataObjects::Node::kMenuHistorico},
               {m_queries, DataObjects::Node::kMenuConsultas}};
  for (const auto& t : trees) {
    if (!t.menu) throw Exception(Utf8("El menú no está definido"));
    // Old entries leave m_dataBaseActions before they are deleted, so the list does not grow on
    // each rebuild.
    for (QAction* old : t.menu->actions()) {
      std::erase(m_dataBaseActions, QPointer<QAction>(old));
      delete old;
    }
    AddNodeMenus(t.menu, t.node);
  }
  // The speed buttons read as their node's entry in the application file (the lite
  // edition's "Recibos").
  for (QAction* action : findChildren<QAction*>()) {
    // Actions without data give 0 and are skipped; tree entries do have positive data but lack the
    // ActL prefix.
    const int node = action->data().toInt();
    if (!action->objectName().startsWith(QLatin1String("ActL")) || node <= 0) continue;
    if (const TTreeNodeZUL* entry = AppConfig().App().Tree().FindNode(node)) {
      // Only the text before the first '=' is kept, e.g. "Alumnos=F2" gives "Alumnos"; text
      // without '=' is kept whole.
      const QString caption = entry->text.section(QLatin1Char('='), 0, 0);
      action->setText(caption);
      action->setToolTip(caption);
    }
  }
  // The actions created above start enabled, so enablement must be applied again.
  UpdateActions();
}

// Recursively mirrors the tree below node. Children that have children of their own become
// submenus, and the rest become actions that need a database and open their node. An unknown
// parent adds nothing.
void TFRMMenuLevel0Ext::AddNodeMenus(QMenu* menu, int node) {
  TTreeZUL& tree = AppConfig().App().Tree();
  const TTreeNodeZUL* parent = tree.FindNode(node);
  if (!parent) return;
  // Under a Menu-kind parent every child is listed; under any other parent only MenuEntry and Menu
  // children are listed.
  const bool everyChild = parent->kind == TreeKind::Menu;
  for (int number : tree.Children(node)) {
    const TTreeNodeZUL* child = tree.FindNode(number);
    if (!child || !(everyChild || child->kind == TreeKind::MenuEntry || child->kind == TreeKind::Menu))
      continue;
    QString caption = child->text;
    QString shortcut;
    // For "Alumnos=Ctrl+A", equals is 7, giving the caption "Alumnos" and the shortcut "Ctrl+A";
    // an '=' at position 0 or no '=' leaves the whole text as the caption.
    if (const int equals = caption.indexOf(QLatin1Char('=')); equals > 0) {
      shortcut = caption.mid(equals + 1).trimmed();
      caption = caption.left(equals);
    }
    // A node with children becomes a submenu whatever its kind, named after its node number.
    if (!tree.Children(number).isEmpty()) {
      QMenu* sub = menu->addMenu(caption);
      sub->setObjectName(QStringLiteral("MenuItem_idnode_%1").arg(number));
      AddNodeMenus(sub, number);
      continue;
    }
    const int kind = child->kind;
    // Created with an empty name, which is replaced below; the kind and caption are captured by
    // value for the message.
    QAction* action = AddCommand(
        menu, "", caption,
        [this, number, kind, caption] {
          // Report entries are listed, but choosing one throws an exception naming its caption
          // instead of opening it.
          if (kind == TreeKind::Report)
            throw Exception(QString::fromUtf8("El informe «%1» todavía no está disponible").arg(caption));
          OpenNode(number);
        },
        true);
    action->setObjectName(QStringLiteral("MenuItem_idnode_%1").arg(number));
    action->setData(number);
    // A shortcut is set only when the text had one after '='.
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
  }
}

// Clears and refills the language menu: a first entry with index -1 for the default, then one
// entry per available language, made exclusive by an action group. With no localization or no
// languages the menu is hidden.
void TFRMMenuLevel0Ext::BuildLanguageMenu() {
  TLocalization* localization = AppConfig().Localization();
  m_language->clear();
  const QStringList languages = localization ? localization->AvailableLanguages() : QStringList();
  m_language->menuAction()->setVisible(!languages.isEmpty());
  if (languages.isEmpty()) return;
  const QString current = ExeTranslate().Language();
  auto* group = new QActionGroup(m_language);
  const auto add = [this, group, &current](const QString& caption, int index) {
    QAction* action = m_language->addAction(caption);
    action->setObjectName(QStringLiteral("MenuIdioma_%1").arg(index));
    action->setData(index);
    action->setCheckable(true);
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    // Index -1 is checked when no language is set; any other entry is checked when its caption,
    // stripped of '&' accelerators, equals the current language.
    action->setChecked(index < 0 ? current.isEmpty() : plain == current);
    group->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, index] { GuardedAction([this, index] { ChangeLanguage(index); }); });
  };
  add(ccTranslate(108), -1);
  for (int i = 0; i < languages.size(); ++i) add(languages.at(i), i);
}

void TFRMMenuLevel0Ext::ChangeLanguage(int index) {
  TLocalization* localization = AppConfig().Localization();
  if (!localization) return;
  const QStringList languages = localization->AvailableLanguages();
  // Any index outside the list, including -1, selects the empty language, which is shown with the
  // default caption.
  const QString language = index >= 0 && index < languages.size() ? languages.at(index) : QString();
  const QString shown = language.isEmpty() ? ccTranslate(108) : language;
  // Nothing changes unless the user confirms; the question defaults to No.
  if (!Dialogs::AskYesNo(ccTranslateFmt(1005, {shown}), TDialogIcon::Information, dbNo)) return;
  localization->SetLanguage(language);
  CloseChildForms(nullptr);
  localization->TranslateForm(this);
  // The menu is rebuilt last so that the check mark follows the newly set language.
  BuildLanguageMenu();
}

// Enables every recorded database action only while connected, skipping ones already deleted
// through QPointer; the users action also needs administrator rights.
void TFRMMenuLevel0Ext::UpdateActions() {
  const bool connected = AppConfig().IsConnected();
  for (const QPointer<QAction>& action : m_dataBaseActions) {
    if (action) action->setEnabled(connected);
  }
  if (m_usersAction)
    m_usersAction->setEnabled(connected && AppConfig().DataBasePasswords().IsAdministrator());
}

// The window menu of the multiple-window style.

void TFRMMenuLevel0Ext::FillWindowMenu() {
  // The menu starts empty on each opening; without an MDI area it stays empty.
  m_window->clear();
  QMdiArea* area = MdiArea();
  if (!area) return;
  m_window->addAction(QStringLiteral("Cerrar Ventana"), area, &QMdiArea::closeActiveSubWindow);
  m_window->addAction(QStringLiteral("Organiza &Horizontal"), this,
                      [this] { ArrangeChildren(Qt::Horizontal); });
  m_window->addAction(QStringLiteral("Organiza &Vertical"), this, [this] { ArrangeChildren(Qt::Vertical); });
  m_window->addAction(QStringLiteral("&Cascada"), area, &QMdiArea::cascadeSubWindows);
  m_window->addAction(QStringLiteral("&Minimiza Todos"), this, [area] {
    for (QMdiSubWindow* sub : area->subWindowList()) sub->showMinimized();
  });
  m_window->addAction(QStringLiteral("&Alinear iconos"), this, &TFRMMenuLevel0Ext::ArrangeIcons);
  const QList<QMdiSubWindow*> subs = area->subWindowList();
  if (!subs.isEmpty()) m_window->addSeparator();
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs.at(i);
    // Subwindows are numbered from 1 with an accelerator, e.g. "&1 Alumnos"; the active one is
    // checked.
    QAction* action = m_window->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
    action->setCheckable(true);
    action->setChecked(sub == area->activeSubWindow());
    connect(action, &QAction::triggered, area, [area, sub] { area->setActiveSubWindow(sub); });
  }
}

namespace {

// The minimized children in rows from the bottom left, a row going up when the
// width is used; gives the height that the rows take.
int PlaceIcons(QMdiArea& area) {
  // Hidden and non-minimized subwindows are skipped, and rows are laid out against the viewport's
  // size.
  const int width = area.viewport()->width();
  int bottom = area.viewport()->height();
  int x = 0;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : area.subWindowList()) {
    if (!sub->isVisible() || !sub->isMinimized()) continue;
    // A new row starts only when the current row already holds an icon (x > 0), so an icon wider
    // than the viewport is still placed at x 0.
    if (x > 0 && x + sub->width() > width) {
      // The row above starts at the top of the finished row, which is as tall as its tallest icon.
      bottom -= rowHeight;
      x = 0;
      rowHeight = 0;
    }
    sub->move(x, bottom - sub->height());
    x += sub->width();
    rowHeight = std::max(rowHeight, sub->height());
  }
  // Viewport height 400 with rows 30 and 25 tall: bottom ends at 370 with rowHeight 25, so this
  // returns 55; with no minimized window it returns 0.
  return area.viewport()->height() - bottom + rowHeight;
}

}  // namespace

// Horizontal: the children one above the other across the whole width; vertical:
// side by side over the whole height. The icons of the minimized ones are lined up
// first and stay in sight below; the shares are cut so that together they fill the area.
void TFRMMenuLevel0Ext::ArrangeChildren(Qt::Orientation orientation) {
  QMdiArea* area = MdiArea();
  if (!area) return;
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (sub->isVisible() && !sub->isMinimized()) shown << sub;
  }
  // When no window is shown normally nothing moves, not even the icons.
  if (shown.isEmpty()) return;
  const int icons = PlaceIcons(*area);
  const int width = area->viewport()->width();
  // The children share only the height left above the icon rows, never below 0.
  const int height = std::max(0, area->viewport()->height() - icons);
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = shown.at(i);
    // Restoring first lets setGeometry apply to a maximized window.
    sub->showNormal();
    if (orientation == Qt::Horizontal) {
      // Height 100 and n 3 give tops 0, 33 and 66 with heights 33, 33 and 34, so rounding leaves
      // no gap at the bottom.
      const int top = height * i / n;
      sub->setGeometry(0, top, width, height * (i + 1) / n - top);
    } else {
      const int left = width * i / n;
      sub->setGeometry(left, 0, width * (i + 1) / n - left, height);
    }
  }
}

// Only lines up the minimized icons; the open windows keep their geometry.
void TFRMMenuLevel0Ext::ArrangeIcons() {
  if (QMdiArea* area = MdiArea()) PlaceIcons(*area);
}

// Commands.

void TFRMMenuLevel0Ext::SelectDataBase() {
  // Opens the same database chooser as DataBaseCommands::SelectDataBase, over this window.
  TZULAppConfig& config = AppConfig();
  TFRMSelEmpresa selection(config.DataBases(), config.Files(), config, this);
  RunModal(selection);
}

void TFRMMenuLevel0Ext::DataBaseUsers() {
  // The users editor edits the database passwords of the current configuration.
  TccFRMPasswords users(AppConfig().DataBasePasswords(), this);
  RunModal(users);
}

void TFRMMenuLevel0Ext::ConfigureCompany() {
  TCCFRMConfDatosEmpresa company(this);
  RunModal(company);
  // The background is reapplied whether the dialog was accepted or not.
  m_background->ApplySettings();
}

void TFRMMenuLevel0Ext::ConfigureCurrency() {
  TCCFRMConfMoneda currency(this);
  RunModal(currency);
}

// The dialog's outcome is applied after it closes, whatever button closed it.
void TFRMMenuLevel0Ext::ConfigureUpdates() {
  TZULApp& app = AppConfig().App();
  TFRMConfigZULUpdate settings(app.GetAppRegister(), app.GetAppName(), m_title, this);
  RunModal(settings);
  ApplyUpdateOutcome(settings.Outcome());
}

// OpenPage opens the target in the desktop's handler. StartUpdater runs the target as a detached
// process with its arguments and closes the application, or throws a translated message if the
// process cannot start. Any other kind does nothing.
void TFRMMenuLevel0Ext::ApplyUpdateOutcome(const TUpdateOutcome& outcome) {
  if (outcome.kind == TUpdateOutcome::TKind::OpenPage) QDesktopServices::openUrl(QUrl(outcome.target));
  if (outcome.kind != TUpdateOutcome::TKind::StartUpdater) return;
  if (!QProcess::startDetached(outcome.target, outcome.args)) throw Exception(ccTranslate(2003));
  // The normal close, without its question, so that the resource file is saved.
  Shutdown();
  close();
}

// Same steps as SettingsCommands::ConfigureMainWindow, using this window's title, style and
// background; the INI file is saved even on cancel.
void TFRMMenuLevel0Ext::ConfigureMainWindow() {
  TZULAppConfig& config = AppConfig();
  TParametrosApp& app = ParametrosApp();
  const TCompanyLook look{app.GetString(QStringLiteral("EmpresaNombre"), QString()),
                          app.GetString(QStringLiteral("EmpresaLogo"), QString())};
  TCCFRMConfMenuLevel0Ext settings(Parametres(), config.IniFile(), config.IsConnected() ? &look : nullptr,
                                   m_title, AllowsMDI(), IsMDI(), this);
  const bool accepted = RunModal(settings) == QDialog::Accepted;
  config.DataBases().SaveIniFile();
  if (!accepted) return;
  m_background->ApplySettings();
  if (settings.MdiChosen() != IsMDI()) {
    config.IniFile().WriteBool(QStringLiteral("INIT"), QStringLiteral("MDI"), settings.MdiChosen());
    config.DataBases().SaveIniFile();
    Dialogs::Notify(ccTranslate(1003), TDialogIcon::Information);
  }
}

void TFRMMenuLevel0Ext::SelectCentre() {
  // The centre picker opens with the current centre preselected; a null form means nothing was
  // picked.
  const std::unique_ptr<TZULForm> form =
      NodePicker::Pick(DataObjects::Node::kCentros, kPickModeSelection, CurrentCentre::CentroActual());
  if (!form) return;
  // The value is read before the form is closed; only a present value loads a new current centre.
  const std::optional<QVariant> picked = GetPickedValue(*form, QStringLiteral("IDCentroT20"));
  form->Close();
  if (picked) CurrentCentre::CargaCentroActual(*picked);
}

void TFRMMenuLevel0Ext::About() {
  TZULAppConfig& config = AppConfig();
  // The about box shows this window's title with the application's name, description and loaded
  // application.
  TCCFRMAboutApp about(
      TAboutAppInfo::Current(m_title, config.ApplicationName, config.Description, &config.App()), this);
  RunModal(about);
}

void TFRMMenuLevel0Ext::Manual() {
  // Beside the application file: the program's folder, or share/lumaresca when installed.
  const QString path =
      QFileInfo(AppConfig().AppFileName).dir().filePath(QStringLiteral("ZULLumaresca2014.pdf"));
  // When the file is missing, a warning shows the full path searched instead.
  if (!QFileInfo::exists(path)) {
    Dialogs::Notify(QStringLiteral("No se encuentra el archivo:\n\n") + path, TDialogIcon::Warning);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Opens the web help page with a query made of the window style, build number, language, the
// application file's date as yyyyMMdd and its save counter.
void TFRMMenuLevel0Ext::WebHelp() {
  TZULApp& app = AppConfig().App();
  QString language = ExeTranslate().Language();
  // Everything except letters, digits and underscores is stripped, e.g. "pt-BR" becomes "ptBR".
  language.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("MDI"), IsMDI() ? QStringLiteral("1") : QStringLiteral("0"));
  query.addQueryItem(QStringLiteral("BUILD"), QString::number(AppConfig().AppVersion));
  query.addQueryItem(QStringLiteral("LANG"), language);
  query.addQueryItem(QStringLiteral("ZULFILEDATE"), app.FileDate().toString(QStringLiteral("yyyyMMdd")));
  query.addQueryItem(QStringLiteral("ZULFILESAVECOUNTER"), QString::number(app.SaveCounter()));
  QUrl url(TCCFRMAboutApp::WebAddress() + QStringLiteral("/ayuda.asp"));
  url.setQuery(query);
  QDesktopServices::openUrl(url);
}

// Returns false without a connection; otherwise the report's acceptance is given to the check, and
// its result is returned.
bool TFRMMenuLevel0Ext::CheckSepaData() {
  TZULAppConfig& config = AppConfig();
  if (!config.IsConnected()) return false;
  return SepaDataCheck::RunSepaDataCheck(config.DataBase(), [this](const QStringList& lines) {
    TFRMResultadoProcceso report(this);
    report.SetLines(lines);
    return RunModal(report) == QDialog::Accepted;
  });
}
