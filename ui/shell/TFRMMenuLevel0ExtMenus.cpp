// The main window's menus and top bar: where each command goes, its caption, object
// name and whether it needs a database open. The commands themselves live with their
// features. Every menu level gets Alt letters (MenuMnemonics) and F10 opens the bar.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolBar>

#include "domain/dispatch/DataObjects.h"
#include "domain/records/NodeForms.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "ui/backup/BackupCommands.h"
#include "ui/shell/CentreCommands.h"
#include "ui/shell/DataBaseCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/MdiArrangement.h"
#include "ui/shell/MenuMnemonics.h"
#include "ui/shell/SepaCheckCommand.h"
#include "ui/shell/SettingsCommands.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"
#include "ui/shell/TLanguageMenu.h"
#include "ui/shell/UpdateCommands.h"

namespace {

// Captions written with accented letters, such as "Matrículas" or "Facturación", are decoded as
// UTF-8 here; object names are plain ASCII and go through fromLatin1 instead.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Lends the main window's forms to the rules that take the person to a list, while
// the window lives.
class TNodeFormLender : public QObject {
public:
  // The opener that Set returns is kept so it can be put back. The lender is a child of the
  // window, so Qt deletes it with the window, and the destructor then restores that opener. After
  // that the seam no longer calls into a destroyed window.
  explicit TNodeFormLender(TFRMMenuLevel0Ext* window)
      : QObject(window), m_previous(NodeForms::OpenerSeam().Set([window](int node) -> TZULForm* {
          // When OpenNode finds no form for the node, the rule gets nullptr rather than a form.
          TZULFormView* view = window->OpenNode(node);
          return view ? view->Form() : nullptr;
        })) {}
  ~TNodeFormLender() override { NodeForms::OpenerSeam().Set(std::move(m_previous)); }

private:
  NodeForms::TNodeFormOpener m_previous;
};

// A menu entry of a procedure node: the procedure runs as from no form.
void RunNodeProcedure(const QString& procedure) {
  // A fresh, empty context is published so the procedure sees no calling form. Arguments 1 to 6
  // left by an earlier call are then deleted, so the procedure starts without them.
  TProcedureContext{}.Publish();
  for (int n = 1; n <= 6; ++n) Parametres().DeleteParam(PRM::Argument(n));
  // When ExecuteProcedure reports false, this becomes an Exception, which leaves through the
  // GuardedAction wrapper that AddCommand puts around every command.
  if (!AppConfig().App().Procedures().ExecuteProcedure(procedure))
    throw Exception(QString::fromUtf8("La función «%1» todavía no está disponible").arg(procedure));
}

}  // namespace

// The centre label: "(code) - name", or red without a current centre; a click picks
// another centre.
void TFRMMenuLevel0Ext::BuildTopBar() {
  auto* bar = new QToolBar(QStringLiteral("Principal"), this);
  bar->setObjectName(QStringLiteral("ZULTopBar"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addToolBar(Qt::TopToolBarArea, bar);

  // The action is made with a null menu, so it lands only on this bar. It still joins
  // m_dataBaseActions and is disabled while no database is open. eventFilter finds it by this
  // object name to forward clicks on the label.
  QAction* pick = AddCommand(
      nullptr, "ActLSelectCentro", QStringLiteral("Seleccionar centro"),
      [] { CentreCommands::SelectCentre(); }, true);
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
  // A left-click release on the label is turned into the same pick action (see eventFilter).
  m_centreLabel->installEventFilter(this);
  bar->addWidget(m_centreLabel);
  bar->addSeparator();

  // Each speed button stores its node number in data(). InitMenus later finds these buttons by the
  // "ActL" prefix and a positive data value, and replaces the caption with the node's own text
  // from the tree.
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
    const int node = s.node;
    QAction* action = AddCommand(
        nullptr, s.name, Utf8(s.caption), [this, node] { OpenNode(node); }, true);
    action->setData(node);
    action->setToolTip(Utf8(s.caption));
    bar->addAction(action);
  }
}

bool TFRMMenuLevel0Ext::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the centre label is handled here. It triggers the pick action
  // only while that action is enabled, so without a database the click does nothing, but the event
  // is consumed either way. Every other event goes to the base filter.
  if (watched == m_centreLabel && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (QAction* pick = Action(QStringLiteral("ActLSelectCentro")); pick && pick->isEnabled())
      pick->trigger();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Every command runs inside GuardedAction. The action is parented to the window, so Action() can
// find it with findChild by object name. Tree entries pass an empty name, which their caller
// replaces afterwards.
QAction* TFRMMenuLevel0Ext::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                       std::function<void()> command, bool needsDataBase) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [command = std::move(command)] { GuardedAction(command); });
  if (menu) menu->addAction(action);
  // Database-bound actions are held through QPointer, so UpdateActions skips any that have since
  // been deleted.
  if (needsDataBase) m_dataBaseActions.emplace_back(action);
  return action;
}

QAction* TFRMMenuLevel0Ext::Action(const QString& name) const { return findChild<QAction*>(name); }

void TFRMMenuLevel0Ext::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The lender is parented to the window and never stored; Qt ownership alone ends its life.
  new TNodeFormLender(this);
  // F10 opens the menu bar's first menu; the arrows go on from there.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  f10->setObjectName(QStringLiteral("ShortcutF10"));
  f10->setContext(Qt::WindowShortcut);
  // The first top-level menu that is both visible and enabled takes the focus. If none qualifies,
  // the key does nothing.
  connect(f10, &QShortcut::activated, this, [this] {
    for (QAction* action : menuBar()->actions()) {
      if (action->isVisible() && action->isEnabled()) {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(action);
        return;
      }
    }
  });
  // This is shared by the commands that need every child form closed first. It returns false when
  // the person keeps a form with Cancel, and those commands then stop.
  const auto closeChildForms = [this] { return CloseChildForms(nullptr); };
  QMenu* app = bar->addMenu(QStringLiteral("Aplicación"));
  app->setObjectName(QStringLiteral("MenuAplicacion"));
  AddCommand(
      app, "ActSelEmpresa", QStringLiteral("Seleccionar Base de Datos"),
      [this] { DataBaseCommands::SelectDataBase(this); }, false);
  m_usersAction = AddCommand(
      app, "ActConfUsuariosBaseDatos", QStringLiteral("Usuarios y Permisos de la Base de Datos"),
      [this] { DataBaseCommands::EditUsers(this); }, false);
  app->addSeparator();
  QMenu* config = app->addMenu(QStringLiteral("Configuración"));
  config->setObjectName(QStringLiteral("MenuConfiguracion"));
  app->addSeparator();
  AddCommand(
      app, "ActRealizarCopiaseguridad", QStringLiteral("Realizar copia de seguridad"),
      [this] { BackupCommands::MakeBackup(this); }, false);
  AddCommand(
      app, "ActRestaurarCopiaSeguridad", QStringLiteral("Restaurar copia de seguridad"),
      [this] {
        // Only after a successful restore does the database selection open, so a database can be
        // picked from the restored files.
        if (BackupCommands::RestoreBackup(this)) DataBaseCommands::SelectDataBase(this);
      },
      false);
  app->addSeparator();
  AddCommand(
      app, "ActCerrarAplicacion", QStringLiteral("Cerrar aplicación"), [this] { close(); }, false);

  // The updater is given EndForUpdate as its way to close the window without the closing question.
  AddCommand(
      config, "ActConfigureZULUpdate", ccTranslate(2000),
      [this] { UpdateCommands::Configure(m_title, this, [this] { EndForUpdate(); }); }, false);
  AddCommand(
      config, "ActConfDatosEmpresa", QStringLiteral("Datos empresa"),
      [this] { SettingsCommands::ConfigureCompany(*m_background, this); }, true);
  AddCommand(
      config, "ActConfMoneda", QStringLiteral("Configurar moneda"),
      [this] { SettingsCommands::ConfigureCurrency(this); }, true);
  AddCommand(
      config, "ActConfFormularioPrincipal", QStringLiteral("Configurar formulario principal"),
      [this] { SettingsCommands::ConfigureMainWindow(*m_background, m_title, AllowsMDI(), IsMDI(), this); },
      true);
  QMenu* language = config->addMenu(QStringLiteral("Idioma"));
  language->setObjectName(QStringLiteral("MenuIdioma"));
  // The language submenu starts hidden. TLanguageMenu receives the menu and the close-forms
  // callback, and fills it when InitMenus calls Build().
  language->menuAction()->setVisible(false);
  m_language = std::make_unique<TLanguageMenu>(language, this, closeChildForms);
  AddCommand(
      config, "ActLOpcionesAplicacion", QStringLiteral("Opciones"),
      [this, closeChildForms] {
        // Options open only once every child form has closed; a kept form cancels the command.
        if (!closeChildForms()) return;
        SettingsCommands::Options(this);
      },
      true);
  AddCommand(
      config, "ActLBorradoMasivo", QStringLiteral("Borrado masivo de datos"),
      [closeChildForms] { CentreCommands::MassDeletion(closeChildForms); }, true);
  QMenu* import = config->addMenu(QStringLiteral("Importar"));
  import->setObjectName(QStringLiteral("MenuImportar"));
  AddCommand(
      import, "ActLImportarDatosExternos",
      QStringLiteral("Importar datos de alumnos desde archivos externos al centro actual..."),
      [this, closeChildForms] { CentreCommands::ImportStudents(closeChildForms, this); }, true);
  AddCommand(
      config, "ActComprobarDatosSEPA", QStringLiteral("Comprobar datos SEPA"),
      [this] { SepaCheckCommand::CheckSepaData(this); }, false);

  // The four tree menus are empty shells here, and InitMenus fills them from the application tree.
  // The bar therefore reads Aplicación, Tablas, Facturación, Histórico, Consultas, Ventana, Ayuda.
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
  // Ventana is rebuilt on every opening, so it lists the sub-windows open at that moment.
  connect(m_window, &QMenu::aboutToShow, this, &TFRMMenuLevel0Ext::FillWindowMenu);

  QMenu* help = bar->addMenu(QStringLiteral("Ayuda"));
  help->setObjectName(QStringLiteral("MenuAyuda"));
  AddCommand(
      help, "ActVersionProducto", QStringLiteral("Versión del producto"),
      [this] { HelpCommands::About(m_title, this); }, false);
  AddCommand(
      help, "ActAyudaWeb", QStringLiteral("Ayuda en la web"), [this] { HelpCommands::WebHelp(IsMDI()); },
      false);
  AddCommand(
      help, "ActLManualAplicacion", QStringLiteral("Manual de la aplicación"), [] { HelpCommands::Manual(); },
      false);
  // Letters are assigned once every fixed entry exists. InitMenus assigns them again after the
  // tree entries are added.
  MenuMnemonics::AssignAll(bar);
}

// This can run more than once. Each tree menu's old actions leave m_dataBaseActions and are
// deleted before the tree is read again, so rebuilding never duplicates entries.
void TFRMMenuLevel0Ext::InitMenus() {
  m_language->Build();
  const struct {
    QMenu* menu;
    int node;
  } trees[] = {{m_tables, DataObjects::Node::kMenuTablas},
               {m_billing, DataObjects::Node::kMenuFacturacion},
               {m_history, DataObjects::Node::kMenuHistorico},
               {m_queries, DataObjects::Node::kMenuConsultas}};
  for (const auto& t : trees) {
    // A null menu means BuildMenus has not run yet, and InitMenus needs it first.
    if (!t.menu) throw Exception(Utf8("El menú no está definido"));
    for (QAction* old : t.menu->actions()) {
      // Erasing before the delete keeps m_dataBaseActions from filling up with null pointers
      // across rebuilds.
      std::erase(m_dataBaseActions, QPointer<QAction>(old));
      delete old;
    }
    AddNodeMenus(t.menu, t.node);
  }
  MenuMnemonics::AssignAll(menuBar());
  // The speed buttons read as their node's entry in the application file (the lite
  // edition's "Recibos").
  for (QAction* action : findChildren<QAction*>()) {
    // Take ActLAlumnos carrying kAlumnos, whose tree text is "Recibos=Ctrl+R": the button then
    // reads "Recibos", the part before the first '='. Tree entries (named MenuItem_idnode_…) and
    // actions without data, which give 0, are skipped.
    const int node = action->data().toInt();
    if (!action->objectName().startsWith(QLatin1String("ActL")) || node <= 0) continue;
    if (const TTreeNodeZUL* entry = AppConfig().App().Tree().FindNode(node)) {
      const QString caption = entry->text.section(QLatin1Char('='), 0, 0);
      action->setText(caption);
      action->setToolTip(caption);
    }
  }
  UpdateActions();
}

// This walks the tree recursively. A child with children of its own becomes a submenu, whatever
// its kind, and is walked the same way. Under a Menu parent every child is shown; under any other
// parent only MenuEntry, Menu and Procedure children are. An unknown node adds nothing.
void TFRMMenuLevel0Ext::AddNodeMenus(QMenu* menu, int node) {
  TTreeZUL& tree = AppConfig().App().Tree();
  const TTreeNodeZUL* parent = tree.FindNode(node);
  if (!parent) return;
  const bool everyChild = parent->kind == TreeKind::Menu;
  for (int number : tree.Children(node)) {
    const TTreeNodeZUL* child = tree.FindNode(number);
    if (!child || !(everyChild || child->kind == TreeKind::MenuEntry || child->kind == TreeKind::Menu ||
                    child->kind == TreeKind::Procedure))
      continue;
    QString caption = child->text;
    QString shortcut;
    // Text after the first '=' is a key sequence, so "Alumnos=Ctrl+A" gives the caption "Alumnos"
    // and the shortcut Ctrl+A. An '=' at position 0 is not split, so "=x" stays the whole caption.
    if (const int equals = caption.indexOf(QLatin1Char('=')); equals > 0) {
      shortcut = caption.mid(equals + 1).trimmed();
      caption = caption.left(equals);
    }
    if (!tree.Children(number).isEmpty()) {
      QMenu* sub = menu->addMenu(caption);
      sub->setObjectName(QStringLiteral("MenuItem_idnode_%1").arg(number));
      AddNodeMenus(sub, number);
      continue;
    }
    // The kind, procedure and caption are copied by value, so the command does not read `child`, a
    // pointer into the tree, when it runs later.
    const int kind = child->kind;
    const QString procedure = child->procedure;
    QAction* action = AddCommand(
        menu, "", caption,
        [this, number, kind, caption, procedure] {
          // Procedures run and reports throw. Any other kind opens the node's form, and the
          // nullptr that OpenNode returns for a node without a form is ignored.
          if (kind == TreeKind::Procedure) return RunNodeProcedure(procedure);
          if (kind == TreeKind::Report)
            throw Exception(QString::fromUtf8("El informe «%1» todavía no está disponible").arg(caption));
          OpenNode(number);
        },
        true);
    // This replaces the empty name AddCommand set. data() holds the node number, but InitMenus's
    // caption pass skips these actions because their names don't start with "ActL".
    action->setObjectName(QStringLiteral("MenuItem_idnode_%1").arg(number));
    action->setData(number);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
  }
}

// Actions that need a database follow IsConnected(). The users action is not in that list; it
// follows DataBaseCommands::UsersAvailable() on its own.
void TFRMMenuLevel0Ext::UpdateActions() {
  const bool connected = AppConfig().IsConnected();
  for (const QPointer<QAction>& action : m_dataBaseActions) {
    if (action) action->setEnabled(connected);
  }
  if (m_usersAction) m_usersAction->setEnabled(DataBaseCommands::UsersAvailable());
}

// The window menu of the multiple-window style.

void TFRMMenuLevel0Ext::FillWindowMenu() {
  // clear() drops the entries added at the previous opening, so they never pile up.
  m_window->clear();
  QMdiArea* area = MdiArea();
  // Without an MDI area, as in the docked style, the menu stays empty.
  if (!area) return;
  m_window->addAction(QStringLiteral("C&errar Ventana"), area, &QMdiArea::closeActiveSubWindow);
  m_window->addAction(QStringLiteral("Organiza &Horizontal"), area,
                      [area] { MdiArrangement::ArrangeChildren(*area, Qt::Horizontal); });
  m_window->addAction(QStringLiteral("Organiza &Vertical"), area,
                      [area] { MdiArrangement::ArrangeChildren(*area, Qt::Vertical); });
  m_window->addAction(QStringLiteral("&Cascada"), area, &QMdiArea::cascadeSubWindows);
  m_window->addAction(QStringLiteral("&Minimiza Todos"), this, [area] {
    for (QMdiSubWindow* sub : area->subWindowList()) sub->showMinimized();
  });
  m_window->addAction(QStringLiteral("&Alinear iconos"), area,
                      [area] { MdiArrangement::ArrangeIcons(*area); });
  const QList<QMdiSubWindow*> subs = area->subWindowList();
  if (!subs.isEmpty()) m_window->addSeparator();
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs.at(i);
    // Sub-windows are numbered from 1, so the third reads "&3 <title>"; only the active one is
    // checked.
    QAction* action = m_window->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
    action->setCheckable(true);
    action->setChecked(sub == area->activeSubWindow());
    connect(action, &QAction::triggered, area, [area, sub] { area->setActiveSubWindow(sub); });
  }
  MenuMnemonics::AssignAll(m_window);
}
