// The database selection window and the database wizard window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/shell/databases/DataBaseTestEnvironment.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/shell/TCCFRMEditDataBase.h"
#include "ui/shell/TFRMSelEmpresa.h"

namespace {

using TPage = TEditDataBaseWizard::TPage;

// Looks a descendant up by object name and records a non-fatal failure when none is found,
// returning null; Click checks for that, but callers that chain straight onto the result rely on
// the child being there.
template <typename T = QWidget>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A missing button is not clicked; Child has already recorded the failure under the button's name.
void Click(QWidget& window, const char* button) {
  if (auto* b = Child<QPushButton>(window, button)) b->click();
}

// Sends only a key press, with no release, and sends it synchronously, so the window's key
// handling has run before Key returns and the next expectation sees its effect.
void Key(QWidget& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &press);
}

// Runs `drive` on the modal window that `open` shows; whatever happens, that window is
// closed afterwards so the test never hangs.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget&)>& drive) {
  // The zero-delay timer is queued before open() runs; the modal window's own event loop then
  // fires it, so activeModalWidget is the window that open() showed. If nothing modal is active
  // when it fires, seen stays false and the expectation below fails.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seen = true;
    drive(*modal);
    // Rejects only when the same dialog is still the active modal after drive; if drive already
    // ended it, for example through btnFinalizar, the active modal differs and nothing more is
    // done, so open() can return either way.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog == modal)
      dialog->reject();
  });
  open();
  EXPECT_TRUE(seen) << "no modal window was shown";
}

// env supplies the database list, the files and a session that records its calls as text; dialogs
// collects the errors, notices and questions shown and supplies scripted answers.
class DataBaseWindowsTest : public ::testing::Test {
protected:
  // Creates a database file of the given version in the data folder, registers it in the list
  // under name, and returns its path.
  QString AddFile(const QString& name, int version) {
    const QString file = env.Data(name + QStringLiteral(".MDB"));
    DataBaseTestEnvironment::MakeDataBase(file, version);
    env.Add(name, file, -1);
    return file;
  }

  DataBaseTestEnvironment env;
  ScriptedDialogs::Scope dialogs;
};

// Goes through the wizard pages Name, Action and Confirm; on Confirm the help panel and Siguiente
// are hidden and only Finalizar is left to end it.
TEST_F(DataBaseWindowsTest, AddsANewEmptyDatabaseEndToEnd) {
  TFRMSelEmpresa w(env.list, env.files, env.session);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Bases de datos"));
  EXPECT_EQ(w.List()->count(), 0);
  WithModal([&] { Click(w, "btnAnadir"); },
            [&](QWidget& modal) {
              auto* wizard = qobject_cast<TCCFRMEditDataBase*>(&modal);
              // An ASSERT inside the lambda leaves only the lambda; WithModal then rejects the
              // wizard that is still open, so the test goes on and fails at the later checks
              // instead of hanging.
              ASSERT_NE(wizard, nullptr);
              EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Datos de la Base de datos"));
              EXPECT_EQ(Child<QLabel>(modal, "lblEstado")->text(), QString::fromUtf8("AÑADIENDO"));
              Child<QLineEdit>(modal, "edtNombre")->setText(QStringLiteral("Academia Norte"));
              Click(modal, "btnSiguiente");
              ASSERT_EQ(wizard->Pages()->currentIndex(), static_cast<int>(TPage::Action));
              EXPECT_EQ(Child<QLabel>(modal, "lblTitulo")->text(), QString::fromUtf8("Acción"));
              Child<QRadioButton>(modal, "rbNueva")->click();
              EXPECT_EQ(Child<QLabel>(modal, "lblAyuda")->text(), ccTranslate(1922));
              Click(modal, "btnSiguiente");
              ASSERT_EQ(wizard->Pages()->currentIndex(), static_cast<int>(TPage::Confirm));
              EXPECT_TRUE(Child<QPlainTextEdit>(modal, "memConfirmacion")
                              ->toPlainText()
                              .startsWith(QString::fromUtf8("Se procederá a crear una nueva base de datos")));
              EXPECT_TRUE(Child(modal, "pnlAyuda")->isHidden());
              EXPECT_TRUE(Child(modal, "btnSiguiente")->isHidden());
              EXPECT_FALSE(Child(modal, "btnFinalizar")->isHidden());
              Click(modal, "btnFinalizar");
            });
  ASSERT_EQ(w.List()->count(), 1);
  EXPECT_EQ(w.List()->item(0)->text(), QStringLiteral("Academia Norte"));
  // A current-version database is listed in black; the selection test below shows versions 3, 4
  // and 5 in blue, black and red.
  EXPECT_EQ(w.List()->item(0)->foreground().color(), QColor(Qt::black));  // current version, read back
  EXPECT_TRUE(QFileInfo::exists(env.Data(QStringLiteral("ZULLumarescaExtV4E1.MDB"))));
  EXPECT_EQ(env.session.calls, QStringList{QStringLiteral("SetConnected(0)")});
  EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(DataBaseWindowsTest, ARefusedCheckKeepsThePageAndTheKeysWalkThePages) {
  // The wizard window is built here without exec(), so no modal loop is needed and its widgets and
  // keys are driven directly.
  TEditDataBaseWizard wizard(env.files, TZULDataBase{}, TEditKind::Add);
  TCCFRMEditDataBase w(wizard, env.files);
  bool cancelled = false;
  QObject::connect(&w, &QDialog::rejected, [&] { cancelled = true; });
  EXPECT_EQ(Child<QLabel>(w, "lblTitulo")->text(), QStringLiteral("Nombre Empresa"));
  EXPECT_TRUE(Child(w, "btnAnterior")->isHidden());
  EXPECT_TRUE(Child(w, "btnFinalizar")->isHidden());

  Child<QLineEdit>(w, "edtNombre")->setText(QStringLiteral("   "));
  Click(w, "btnSiguiente");
  // A name of spaces only is refused with exactly one error, and the page does not change.
  EXPECT_EQ(dialogs->errors, QStringList{ccTranslate(1930)});
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Name));

  Child<QLineEdit>(w, "edtNombre")->setText(QStringLiteral("Norte"));
  // Return and Enter advance like Siguiente, running the same page check.
  Key(w, Qt::Key_Return);
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Action));
  EXPECT_FALSE(Child(w, "btnAnterior")->isHidden());
  Child<QRadioButton>(w, "rbExistente")->click();
  Key(w, Qt::Key_Enter);
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Where));
  Child<QLineEdit>(w, "edtUbicar")->setText(env.Bin() + QStringLiteral("/Temp/Norte.MDB"));
  Key(w, Qt::Key_Return);
  // Two errors by now: the blank name earlier and the refused location; the message carries the
  // folder, not the full file path.
  EXPECT_EQ(dialogs->errors.size(), 2);
  EXPECT_EQ(dialogs->errors.last(), ccTranslateFmt(1901, {env.Bin() + QStringLiteral("/Temp")}));
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Where));
  EXPECT_EQ(Child<QLineEdit>(w, "edtUbicar")->text(), env.Bin() + QStringLiteral("/Temp/Norte.MDB"));

  // Escape goes back one page and keeps what was chosen or typed; only on the first page does it
  // reject the window.
  Key(w, Qt::Key_Escape);
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Action));
  EXPECT_TRUE(Child<QRadioButton>(w, "rbExistente")->isChecked());
  Key(w, Qt::Key_Escape);
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Name));
  EXPECT_EQ(Child<QLineEdit>(w, "edtNombre")->text(), QStringLiteral("Norte"));
  EXPECT_FALSE(cancelled);
  Key(w, Qt::Key_Escape);
  EXPECT_TRUE(cancelled);
}

TEST_F(DataBaseWindowsTest, ModifyPageAndInformationPage) {
  const TZULDataBase escuela{QStringLiteral("Escuela"), 4, env.Data(QStringLiteral("Escuela.MDB")),
                             QString()};
  {
    TEditDataBaseWizard wizard(env.files, escuela, TEditKind::Modify);
    TCCFRMEditDataBase w(wizard, env.files);
    EXPECT_EQ(Child<QLineEdit>(w, "edtModArchivo")->text(), escuela.Archivo);
    // The chooser's answer contains "..", yet the field shows the path exactly as env.Data gives
    // it, and that form is also what reaches the confirmation text and NewDataBase.
    dialogs->AnswerFile(env.Bin() + QStringLiteral("/../datos/Otra.MDB"));
    Click(w, "btnModArchivo");
    EXPECT_EQ(Child<QLineEdit>(w, "edtModArchivo")->text(), env.Data(QStringLiteral("Otra.MDB")));
    Click(w, "btnSiguiente");
    EXPECT_EQ(Child<QPlainTextEdit>(w, "memConfirmacion")->toPlainText(),
              ccTranslateFmt(1920, {QStringLiteral("Escuela"), env.Data(QStringLiteral("Otra.MDB"))}) +
                  QStringLiteral("\nNo se usará ninguna base de datos de permisos"));
    Click(w, "btnFinalizar");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.NewDataBase().Archivo, env.Data(QStringLiteral("Otra.MDB")));
  }
  // The Information kind opens straight on the Info page with Cancel as the only navigation button
  // left; Copiar puts the file path on the clipboard and shows one notice.
  TEditDataBaseWizard wizard(env.files, escuela, TEditKind::Information);
  TCCFRMEditDataBase w(wizard, env.files);
  EXPECT_EQ(w.Pages()->currentIndex(), static_cast<int>(TPage::Info));
  for (const char* hidden : {"btnAnterior", "btnSiguiente", "btnFinalizar"})
    EXPECT_TRUE(Child(w, hidden)->isHidden());
  EXPECT_FALSE(Child(w, "btnCancelar")->isHidden());
  EXPECT_EQ(Child<QLineEdit>(w, "edtInfoArchivo")->text(), escuela.Archivo);
  EXPECT_EQ(Child<QLabel>(w, "lblAyuda")->text(), ccTranslate(2009));
  Click(w, "btnCopiar");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), escuela.Archivo);
  EXPECT_EQ(dialogs->notices, QStringList{ccTranslate(2008)});
}

TEST_F(DataBaseWindowsTest, SelectionWindowColoursCommandsAndKeys) {
  AddFile(QStringLiteral("Antigua"), 3);
  AddFile(QStringLiteral("Actual"), 4);
  AddFile(QStringLiteral("Futura"), 5);
  env.session.connected = true;
  // Session index 1 makes the second row, Actual, the current one when the window opens.
  env.session.current = 1;
  TFRMSelEmpresa w(env.list, env.files, env.session);
  ASSERT_EQ(w.List()->count(), 3);
  EXPECT_EQ(w.List()->item(0)->foreground().color(), QColor(Qt::blue));
  EXPECT_EQ(w.List()->item(1)->foreground().color(), QColor(Qt::black));
  EXPECT_EQ(w.List()->item(2)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(w.List()->currentRow(), 1);
  EXPECT_TRUE(Child(w, "btnModificar")->isEnabled());
  EXPECT_TRUE(Child(w, "btnSinBaseDatos")->isEnabled());

  // F8 disconnects: the session gets Connect(-1) and then SetConnected(0), after which
  // btnSinBaseDatos is disabled.
  Key(w, Qt::Key_F8);
  EXPECT_EQ(env.session.calls,
            (QStringList{QStringLiteral("Connect(-1)"), QStringLiteral("SetConnected(0)")}));
  EXPECT_FALSE(Child(w, "btnSinBaseDatos")->isEnabled());

  w.List()->setCurrentRow(-1);
  for (const char* name : {"btnModificar", "btnBorrar", "btnDuplicar", "btnSeleccionar"}) {
    EXPECT_FALSE(Child(w, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Child(w, "btnAnadir")->isEnabled());
  EXPECT_TRUE(Child(w, "btnInformacion")->isEnabled());
  // With no current row, F5 adds neither error nor session call, and Return produces the single
  // error checked next.
  Key(w, Qt::Key_F5);  // disabled: nothing happens
  Key(w, Qt::Key_Return);
  EXPECT_EQ(dialogs->errors, QStringList{ccTranslate(1720)});

  // The older database offers its import; the wizard opens on the file to import.
  w.List()->setCurrentRow(0);
  // Queued answer for the question asked when the older, version 3, database is chosen; yes makes
  // the wizard open on its Import page with that file.
  dialogs->Answer(dbYes);
  WithModal([&] { Key(w, Qt::Key_Return); },
            [&](QWidget& modal) {
              auto* wizard = qobject_cast<TCCFRMEditDataBase*>(&modal);
              ASSERT_NE(wizard, nullptr);
              EXPECT_EQ(wizard->Pages()->currentIndex(), static_cast<int>(TPage::Import));
              EXPECT_EQ(Child<QLineEdit>(modal, "edtImportar")->text(),
                        env.Data(QStringLiteral("Antigua.MDB")));
            });
  // WithModal rejected the wizard, so no database was added.
  EXPECT_EQ(w.List()->count(), 3);

  env.session.calls.clear();
  w.List()->setCurrentRow(1);
  // The signal is emitted directly instead of simulating a mouse double-click; it connects to row
  // 1 and accepts the window.
  emit w.List()->itemDoubleClicked(w.List()->item(1));
  EXPECT_EQ(env.session.calls, QStringList{QStringLiteral("Connect(1)")});
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace

namespace {

// Opens the file read-only and returns the first field of the single COUNT(*) row, the number of
// students.
int Students(const QString& file) {
  TDataBaseZUL db;
  db.Open(file, TOpenMode::ReadOnly);
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos"));
  rows->Open();
  return rows->Fields(0).AsInteger();
}

}  // namespace

TEST_F(DataBaseWindowsTest, CreatesTheDemoDatabaseAndEnterOpensIt) {
  TFRMSelEmpresa w(env.list, env.files, env.session);
  auto* demo = Child<QPushButton>(w, "btnDemostracion");
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->text(), QString::fromUtf8("Crear una base de datos de demostración"));
  EXPECT_TRUE(demo->isEnabled());
  demo->click();
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(w.List()->count(), 1);
  EXPECT_EQ(w.List()->item(0)->text(), QString::fromUtf8("Escuela de demostración"));
  EXPECT_EQ(w.List()->currentRow(), 0);
  // The demo database is written under the same file name as one added through the wizard and
  // holds 40 students.
  EXPECT_EQ(Students(env.Data(QStringLiteral("ZULLumarescaExtV4E1.MDB"))), 40);
  Key(w, Qt::Key_Return);
  EXPECT_EQ(env.session.calls.last(), QStringLiteral("Connect(0)"));
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// After the wizard ends, the new row is current, so Seleccionar is enabled and Return connects to
// index 0 without an error.
TEST_F(DataBaseWindowsTest, TheDatabaseJustAddedIsSelectedSoEnterOpensIt) {
  TFRMSelEmpresa w(env.list, env.files, env.session);
  WithModal([&] { Click(w, "btnAnadir"); },
            [&](QWidget& modal) {
              Child<QLineEdit>(modal, "edtNombre")->setText(QStringLiteral("Academia Norte"));
              Click(modal, "btnSiguiente");
              Child<QRadioButton>(modal, "rbNueva")->click();
              Click(modal, "btnSiguiente");
              Click(modal, "btnFinalizar");
            });
  ASSERT_EQ(w.List()->count(), 1);
  EXPECT_EQ(w.List()->currentRow(), 0);
  EXPECT_TRUE(Child(w, "btnSeleccionar")->isEnabled());
  Key(w, Qt::Key_Return);
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(env.session.calls.last(), QStringLiteral("Connect(0)"));
}
