// The main window: just started without a database, and with a company open and
// its students form in front; with its "Facturación" menu open, and with the students
// list's own menu open.
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/config/StartUp.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/parameters/TParametrosApp.h"
#include "tools/windows/lumashots/ShotMainWindow.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"
#include "ui/shell/TZULAppPaintBackGroundForm.h"

namespace {

// This function-local static is created on first use and lives until the process ends.
// WithoutDataBase, WithStudents, BillingMenu and GridMenu all share it.
TShotProgramFolder& Folder() {
  static TShotProgramFolder folder;
  return folder;
}

// The lite edition's program, lumastd.
TShotProgramFolder& LiteFolder() {
  // A second folder is built from TEdition::Lite(), so the lite program gets its own files, apart
  // from the default folder.
  static TShotProgramFolder folder(TEdition::Lite());
  return folder;
}

// Every main-window shot starts at the same 1180 by 740 size. StartOn gives ownership of the
// window to keep.
TShotWindow* Started(TShotProgramFolder& folder, std::unique_ptr<QWidget>& keep) {
  return TShotWindow::StartOn(folder, QSize(1180, 740), keep);
}

QWidget* WithoutDataBase(std::unique_ptr<QWidget>& keep) { return Started(Folder(), keep); }

// The window is started first. Then the folder's master database is copied into DATADIR and filled
// with a centre and four students. The copy is registered and connected, the company is named, and
// the students form is opened.
QWidget* WithStudentsIn(TShotProgramFolder& folder, std::unique_ptr<QWidget>& keep) {
  TShotWindow* window = Started(folder, keep);
  const QString path = folder.Path();
  QDir().mkpath(QDir(path).filePath(QStringLiteral("DATADIR")));
  const QString file = QDir(path).filePath(QStringLiteral("DATADIR/Lumaresca.MDB"));
  // QFile::copy does not overwrite an existing file, so any copy left by an earlier run is removed
  // first.
  QFile::remove(file);
  QFile::copy(folder.Master(), file);
  // Owner read and write are set on the copy, so the inserts below and the connected application
  // can write to it.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  {
    // This connection lives only inside the block, which ends before AppConfig connects to the
    // same file.
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ActivoT20) "
                       "VALUES ('1', 'Academia Lumaresca Centro', True)"));
    // Each row holds a code, a first name, surnames and a phone. The full name is built as
    // surnames, then a comma, then the first name, for example "García López, Ana".
    const char* students[][4] = {{"1", "Ana", "García López", "600 111 222"},
                                 {"2", "Luis", "Martín Ruiz", "600 333 444"},
                                 {"3", "Marta", "Sánchez Gil", "600 555 666"},
                                 {"4", "Pablo", "Núñez Vidal", "600 777 888"}};
    for (const auto& s : students) {
      db.ExecuteSQL(QString::fromUtf8(
                        "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, "
                        "NombreCompletoT01, Telf1T01, ActivoT01) VALUES (1, %1, '%2', '%3', '%3, %2', '%4', "
                        "True)")
                        .arg(QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), QString::fromUtf8(s[2]),
                             QString::fromUtf8(s[3])));
    }
  }
  // AddDataBase returns the index of the new entry, and that index is what ConnectDataBase takes.
  const int index = AppConfig().DataBases().AddDataBase({QStringLiteral("Academia Lumaresca"), -1, file, {}});
  AppConfig().ConnectDataBase(index);
  ParametrosApp(AppConfig().DataBase())
      .SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Lumaresca"));
  window->BackGround().ApplySettings();
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  // OpenNode may return null. The geometry is set on the form's parent widget only when both the
  // form and its parent exist.
  TZULFormView* students = window->OpenNode(11780);
  if (students && students->parentWidget()) students->parentWidget()->setGeometry(12, 12, 1100, 640);
  window->show();
  // Several passes of processEvents let queued layout and paint events run before the window is
  // pictured.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  return window;
}

QWidget* WithStudents(std::unique_ptr<QWidget>& keep) { return WithStudentsIn(Folder(), keep); }

// lumastd's menus: receipts, and no report cards, attendance, incidents or settlements.
QWidget* LiteWithStudents(std::unique_ptr<QWidget>& keep) { return WithStudentsIn(LiteFolder(), keep); }

// "Facturación" opened from the menu bar, with its Alt letters.
QWidget* BillingMenu(std::unique_ptr<QWidget>& keep) {
  // The cast holds because WithStudents returns the TShotWindow that Started gave back.
  auto* window = static_cast<TShotWindow*>(WithStudents(keep));
  auto* billing = window->findChild<QMenu*>(QStringLiteral("MenuFacturacion"));
  // Without this menu there is nothing to picture, so the shot stops with an exception.
  if (!billing) throw Exception(QString::fromUtf8("menús: falta «Facturación»"));
  // Making the menu's action active marks its title in the menu bar, as when it is opened.
  // PictureWithPopup then draws the window and the popup together.
  window->menuBar()->setActiveAction(billing->menuAction());
  return PictureWithPopup(keep, *window, *billing);
}

// The students list's own menu, opened by a right click on its second row.
QWidget* GridMenu(std::unique_ptr<QWidget>& keep) {
  auto* window = static_cast<TShotWindow*>(WithStudents(keep));
  TZULFormView* students = nullptr;
  // The loop leaves the last child form in students, which is taken to be the students form opened
  // by WithStudents.
  for (TZULFormView* form : window->ChildForms()) students = form;
  if (!students || !students->ListGrid()) throw Exception(QStringLiteral("menús: falta la lista de alumnos"));
  QAbstractItemView* grid = students->ListGrid();
  // Index (1, 1) is the second row and second column. Its centre is used in viewport coordinates,
  // and its global position is passed to the event as well.
  const QRect row = grid->visualRect(grid->model()->index(1, 1));
  const QPoint at = row.center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid->viewport(), &click);
  QMenu* menu = nullptr;
  // The popup is looked up among the top-level widgets by object name and visibility. If several
  // match, the last one found wins.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QStringLiteral("GridMenu") && top->isVisible()) menu = qobject_cast<QMenu*>(top);
  }
  if (!menu) throw Exception(QStringLiteral("menús: la lista no abrió su menú"));
  return PictureWithPopup(keep, *window, *menu);
}

// Each entry maps an output picture name to the function that builds its window.
const ShotRegistration kShots{{"main-window.png", WithoutDataBase},
                              {"main-window-students.png", WithStudents},
                              {"lumastd-main-window.png", LiteWithStudents},
                              {"main-window-billing-menu.png", BillingMenu},
                              {"students-list-menu.png", GridMenu}};

}  // namespace
