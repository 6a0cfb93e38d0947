// Where the main window's children open in several-window style: at the size their
// fields ask for, bounded by the client area, and where they were last left, kept per
// form in the INI file; process windows keep their size there too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

#include "apps/desktop/TProgramWiring.h"
#include "platform/core/IniFile.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/shell/InstalledProgram.h"
#include "ui/processes/TProcessDialog.h"
#include "ui/shell/ChildGeometry.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

namespace {

// The menu node opened as the students' form. FormKey turns the same number into its INI key.
constexpr int kStudents = 11780;

// Kept places are stored as "x,y,width,height", with spaces allowed. A missing or extra number, a
// non-number, or a width or height of zero or less is refused as an invalid rect. RectText writes
// the same form back, negative coordinates included.
TEST(ChildGeometryTest, KeptPlacesAreReadAndFittedToTheArea) {
  using namespace ChildGeometry;
  EXPECT_EQ(ParseRect(QStringLiteral("30, 40,500,300")), QRect(30, 40, 500, 300));
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,2,3,-4"})
    EXPECT_FALSE(ParseRect(QString::fromLatin1(bad)).isValid()) << bad;
  EXPECT_EQ(ParseRect(RectText(QRect(-5, 7, 640, 480))), QRect(-5, 7, 640, 480));

  const QSize area(1000, 700);
  // A first place sits at the area's corner, with the size asked for cut to the area, so 1400 wide
  // becomes 1000.
  EXPECT_EQ(FirstPlace(QSize(600, 400), area), QRect(0, 0, 600, 400));
  EXPECT_EQ(FirstPlace(QSize(1400, 500), area), QRect(0, 0, 1000, 500));
  const struct {
    QRect kept, fitted;
  } cases[] = {
      {{30, 40, 500, 300}, {30, 40, 500, 300}},      // inside: as it was
      {{800, 600, 500, 300}, {500, 400, 500, 300}},  // beyond the edge: moved in
      {{-50, -20, 500, 300}, {0, 0, 500, 300}},      // left of the area: moved in
      {{100, 50, 1600, 900}, {0, 0, 1000, 700}},     // larger than a smaller screen's area
  };
  // A rect that runs past the edge is moved back by its overflow: 800 + 500 exceeds 1000, so x
  // becomes 500, and 600 + 300 exceeds 700, so y becomes 400. A rect larger than the area becomes
  // the whole area.
  for (const auto& c : cases) EXPECT_EQ(Fitted(c.kept, area), c.fitted);
}

// Installs the program into a temporary folder and starts the main window with scripted answers.
// It then connects a company database copied from the installed master, so forms can open in the
// MDI area.
class ChildWindowPlacesTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallProgram(dir);
    wiring.emplace(TWiringOptions{TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
    window = std::make_unique<TFRMMenuLevel0Ext>();
    ASSERT_TRUE(window->Start());
    QDir().mkpath(dir.File(QStringLiteral("DATADIR")));
    const QString file = dir.File(QStringLiteral("DATADIR/Norte.MDB"));
    ASSERT_TRUE(QFile::copy(dir.File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")), file));
    // The copy is made owner-writable so the program can open it for writing.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    AppConfig().ConnectDataBase(AppConfig().DataBases().AddDataBase({QStringLiteral("Norte"), -1, file, {}}));
    ASSERT_TRUE(AppConfig().IsConnected());
    // Shown and given time to lay out, so the MDI area's viewport has its real size before any
    // child opens.
    window->resize(1200, 900);
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The window is destroyed before the wiring it was built on.
    window.reset();
    wiring.reset();
    ProcessSlots::ResetAll();
  }
  QMdiSubWindow* OpenStudents() {
    TZULFormView* view = window->OpenNode(kStudents);
    EXPECT_NE(view, nullptr);
    QApplication::processEvents();
    // The form view sits inside the subwindow, its parent. Returns null when the form did not
    // open.
    return view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
  }
  static void Close(QMdiSubWindow* sub) {
    sub->close();
    QApplication::processEvents();
    // Deferred deletes are run so the subwindow is fully gone before the INI file is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The INI file as it is on disk.
  QString Kept(const QString& key) const {
    // Reads a new TIniFile each time, so only what has reached the file counts.
    TIniFile ini(AppConfig().IniFileName());
    return ini.ReadString(ChildGeometry::kSection, key);
  }

  TempDir dir;
  ScriptedDialogs::Scope dialogs;
  // Any other modal dialog is rejected at once.
  Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(),
                                    [](QDialog&) { return static_cast<int>(QDialog::Rejected); }};
  std::optional<TProgramWiring> wiring;
  std::unique_ptr<TFRMMenuLevel0Ext> window;
};

TEST_F(ChildWindowPlacesTest, AFormOpensAtTheSizeOfItsFieldsAndThenWhereItWasLeft) {
  const QSize room = window->MdiArea()->viewport()->size();
  QMdiSubWindow* sub = OpenStudents();
  ASSERT_NE(sub, nullptr);
  // The first opening takes the size its fields ask for, never below the minimum hint and cut to
  // the area's viewport.
  EXPECT_EQ(sub->size(), sub->sizeHint().expandedTo(sub->minimumSizeHint()).boundedTo(room));
  EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(sub->geometry()));
  // Opening alone writes nothing.
  EXPECT_EQ(Kept(ChildGeometry::FormKey(kStudents)), QString());  // nothing the person chose yet

  sub->setGeometry(30, 40, 520, 310);
  Close(sub);
  EXPECT_EQ(Kept(ChildGeometry::FormKey(kStudents)), QStringLiteral("30,40,520,310"));

  sub = OpenStudents();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->geometry(), QRect(30, 40, 520, 310));

  // A place kept on a larger screen comes back inside the area.
  Close(sub);
  // A place kept on a larger screen, written directly into the INI file.
  AppConfig().IniFile().WriteString(ChildGeometry::kSection, ChildGeometry::FormKey(kStudents),
                                    QStringLiteral("900,800,3000,2000"));
  sub = OpenStudents();
  ASSERT_NE(sub, nullptr);
  // It is larger than the area both ways, so it fills the area from its corner.
  EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), room));
}

// A process dialog that asks for 400 × 300 and is kept under the object name FRMPrueba.
class TSizedProcess : public TProcessDialog {
public:
  TSizedProcess() : TProcessDialog(TProcessLaunch{}) {
    setObjectName(QStringLiteral("FRMPrueba"));
    resize(400, 300);
  }
};

TEST_F(ChildWindowPlacesTest, AProcessWindowOpensAtTheSizeItWasLeft) {
  QSize seen;
  // Notes the size the dialog opens at, then resizes it as a person would before it closes.
  Seam<TModalRunner>::Scoped shows{ModalRunnerSeam(), [&seen](QDialog& dialog) {
                                     seen = dialog.size();
                                     dialog.show();
                                     dialog.resize(610, 430);
                                     dialog.hide();
                                     return static_cast<int>(QDialog::Rejected);
                                   }};
  {
    TSizedProcess first;
    first.ShowModal();
  }
  EXPECT_EQ(seen, QSize(400, 300));
  // A process window keeps only its size, not its position.
  EXPECT_EQ(Kept(QStringLiteral("FRMPrueba")), QStringLiteral("610,430"));
  TSizedProcess second;
  second.ShowModal();
  // The second opens at the size the first was left at.
  EXPECT_EQ(seen, QSize(610, 430));
}

}  // namespace
