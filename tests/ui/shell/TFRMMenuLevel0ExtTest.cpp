// The main window on a program folder of its own: start-up, the connection events,
// the menus of the application tree and the commands.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <optional>

#include "apps/desktop/TProgramWiring.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/invoices/MonthFilter.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/ProcessSlots.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULDBNavigator.h"
#include "platform/zul/windows/TZULFormView.h"
#include "services/online/AutomaticUpdate.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/resources/ResourceFile.h"
#include "shell/users/LoginPrompt.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/shell/InstalledProgram.h"
#include "ui/shell/MenuMnemonics.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

namespace {

const QString kTitle = TEdition::Full().title;

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallProgram(dir);
    wiring.emplace(TWiringOptions{TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
    window = std::make_unique<TFRMMenuLevel0Ext>();
  }
  void TearDown() override {
    window.reset();
    wiring.reset();
    ProcessSlots::ResetAll();
  }
  // A company database from the master, added to the list and opened.
  void OpenCompany(const QString& name, bool withCentre = false) {
    QDir().mkpath(dir.File(QStringLiteral("DATADIR")));
    const QString file = dir.File(QStringLiteral("DATADIR/") + name + QStringLiteral(".MDB"));
    ASSERT_TRUE(QFile::copy(dir.File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (withCentre) {
      TDataBaseZUL db;
      db.Open(file);
      db.ExecuteSQL(
          QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('7', 'Sur')"));
    }
    const int index = AppConfig().DataBases().AddDataBase({name, -1, file, QString()});
    AppConfig().ConnectDataBase(index);
    ASSERT_TRUE(AppConfig().IsConnected());
  }
  void Trigger(const char* action) {
    QAction* a = window->Action(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  // A command of the window menu by its caption; the menu is filled as it opens.
  QAction* WindowCommand(const char* caption) {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("MenuVentana"));
    if (!menu) return nullptr;
    Q_EMIT menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (a->text() == QString::fromUtf8(caption)) return a;
    }
    return nullptr;
  }
  void RunWindowCommand(const char* caption) {
    QAction* a = WindowCommand(caption);
    ASSERT_NE(a, nullptr) << caption;
    a->trigger();
    QApplication::processEvents();
  }

  TempDir dir;
  ScriptedDialogs::Scope dialogs;
  QStringList shown;
  // The window's modal windows are recorded and closed at once.
  Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(), [this](QDialog& dialog) {
                                      shown << QString::fromLatin1(dialog.metaObject()->className());
                                      return static_cast<int>(QDialog::Rejected);
                                    }};
  std::optional<TProgramWiring> wiring;
  std::unique_ptr<TFRMMenuLevel0Ext> window;
};

TEST_F(MainWindowTest, StartsOnAnEmptyProgramFolderAndOffersTheDatabasesAtFirstActivation) {
  ASSERT_TRUE(window->Start());
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(dialogs->notices.isEmpty()) << dialogs->notices.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(window->windowTitle(), kTitle);
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("SIN CENTRO PREDETERMINADO"));
  EXPECT_TRUE(window->IsMDI());
  // The menus of the tree are there but need a database.
  QAction* students = window->Action(QStringLiteral("MenuItem_idnode_11780"));
  ASSERT_NE(students, nullptr);
  EXPECT_EQ(students->text().remove(u'&'), QStringLiteral("Alumnos"));
  EXPECT_EQ(students->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
  EXPECT_FALSE(students->isEnabled());
  EXPECT_TRUE(window->Action(QStringLiteral("ActSelEmpresa"))->isEnabled());
  EXPECT_FALSE(window->Action(QStringLiteral("ActConfUsuariosBaseDatos"))->isEnabled());

  window->show();
  window->activateWindow();
  for (int i = 0; i < 20 && !window->FirstActivationDone(); ++i) QApplication::processEvents();
  EXPECT_TRUE(window->FirstActivationDone());
  EXPECT_EQ(shown, QStringList({QStringLiteral("TFRMSelEmpresa")}));
  // Only the first activation offers the list.
  window->EnsureFirstActivation();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(QFile::exists(dir.File(QStringLiteral("ZULLumaresca2014EXT.INI"))));
}

// The update check runs once, at the first activation, where the program plugged one;
// its settings are the first entry of the configuration menu.
TEST_F(MainWindowTest, ChecksForUpdatesAtFirstActivationAndOffersTheirSettings) {
  int checks = 0;
  const Seam<TAutomaticUpdate>::Scoped check(AutomaticUpdateSeam(), [&checks] {
    ++checks;
    return TUpdateOutcome{};
  });
  ASSERT_TRUE(window->Start());
  window->EnsureFirstActivation();
  window->EnsureFirstActivation();
  EXPECT_EQ(checks, 1);
  auto* config = window->findChild<QMenu*>(QStringLiteral("MenuConfiguracion"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->actions().value(0)->objectName(), QStringLiteral("ActConfigureZULUpdate"));
  EXPECT_EQ(config->actions().value(0)->text().remove(u'&'), QStringLiteral("Actualizaciones"));
  shown.clear();
  Trigger("ActConfigureZULUpdate");
  EXPECT_EQ(shown, QStringList({QStringLiteral("TFRMConfigZULUpdate")}));
}

TEST_F(MainWindowTest, DecliningToGoOnWithDamagedSavedParametersEndsTheStartAndSavesNothing) {
  const QString zur = dir.File(QStringLiteral("ZULLumaresca2014EXT.ZUR"));
  QByteArray saved;
  {
    TRecursosZUL resources;
    resources.InsertTRecursos(90001, QStringLiteral("Informe"), 1, "informe de la persona");
    resources.InsertTRecursos(ResourceFile::kParametersId, QStringLiteral("ZULAPPLICATION"), 9, "LPRM roto");
    QFile file(zur);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    resources.SaveToStream(file);
  }
  {
    QFile file(zur);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    saved = file.readAll();
  }
  dialogs->Answer(dbNo);  // "¿Continuar?"
  EXPECT_FALSE(window->Start());
  ASSERT_EQ(dialogs->questions.size(), 1u);
  window->Shutdown();
  QFile file(zur);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), saved);
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("ZULLumaresca2014EXT_Seg.ZUR"))));
}

TEST_F(MainWindowTest, AnOpenDatabaseNamesTheCaptionAndItsMenusOpenForms) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Academia Norte"));
  EXPECT_EQ(window->windowTitle(), kTitle + QStringLiteral(" \"Academia Norte\""));
  EXPECT_TRUE(window->Action(QStringLiteral("ActConfUsuariosBaseDatos"))->isEnabled());
  EXPECT_TRUE(Parametres().ParamExists(QStringLiteral("PRMGENColorTextoTitulo")));

  Trigger("MenuItem_idnode_11780");
  std::vector<TZULFormView*> views = window->ChildForms();
  ASSERT_EQ(views.size(), 1u);
  ASSERT_NE(views.front()->Form(), nullptr);
  EXPECT_EQ(views.front()->Form()->Node(), 11780);
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
  // The same node again only brings its window to the front; a speed button opens another.
  Trigger("MenuItem_idnode_11780");
  Trigger("ActLCursos");
  EXPECT_EQ(window->ChildForms().size(), 2u);
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();

  // Disconnecting closes every form and gives the caption back.
  AppConfig().SetConnected(false);
  EXPECT_TRUE(window->ChildForms().empty());
  EXPECT_EQ(window->windowTitle(), kTitle);
  EXPECT_FALSE(window->Action(QStringLiteral("MenuItem_idnode_11780"))->isEnabled());
}

TEST_F(MainWindowTest, AReadOnlyUserSeesItInTheCaption) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Norte"));
  TZULPasswordsDataBase& users = AppConfig().DataBasePasswords();
  users.SetNeedUserName(true);
  ASSERT_TRUE(
      users.AddUser({QStringLiteral("lector"), QStringLiteral("clave"), QStringLiteral("Lector"), 0}));
  AppConfig().SetConnected(false);
  {
    const Seam<TLoginPrompt>::Scoped login(LoginPromptSeam(), [](TCustomZULPasswords& p) {
      return p.Login(QStringLiteral("lector"), QStringLiteral("clave"));
    });
    AppConfig().ConnectDataBase(0);
  }
  ASSERT_TRUE(AppConfig().IsConnected());
  EXPECT_EQ(window->windowTitle(), kTitle + QStringLiteral(" \"Norte\" SOLO LECTURA"));
  EXPECT_FALSE(window->Action(QStringLiteral("ActConfUsuariosBaseDatos"))->isEnabled());
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, SingleWindowStyleDocksOneFormAtATime) {
  ASSERT_TRUE(window->Start());
  window->SetMDI(false);
  EXPECT_EQ(window->MdiArea(), nullptr);
  EXPECT_FALSE(AppConfig().IniFile().ReadBool(QStringLiteral("INIT"), QStringLiteral("MDI"), true));
  OpenCompany(QStringLiteral("Sur"));
  Trigger("ActLAlumnos");
  Trigger("ActLGrupos");
  const std::vector<TZULFormView*> views = window->ChildForms();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.front()->Form()->Node(), 11779);
  EXPECT_EQ(views.front()->parentWidget(), window->Client());
}

// Cancel in the save question keeps the person on the record: another form does
// not take its place, and the program does not close.
TEST_F(MainWindowTest, AFormWhoseRecordThePersonKeepsStaysOpen) {
  ASSERT_TRUE(window->Start());
  window->SetMDI(false);
  OpenCompany(QStringLiteral("Sur"), true);
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  Trigger("ActLAlumnos");
  ASSERT_EQ(window->ChildForms().size(), 1u);
  TZULFormView* students = window->ChildForms().front();
  ASSERT_TRUE(students->Navigator()->Run(TZULDBNavigator::Insert))
      << dialogs->errors.join(u'\n').toStdString();
  auto* name = qobject_cast<QLineEdit*>(students->ControlWidget(QStringLiteral("ZULdbeNombre")));
  ASSERT_NE(name, nullptr);
  name->insert(QStringLiteral("Carla"));
  TSQLDataSet* records = students->Form()->DataSet();
  ASSERT_EQ(records->State(), TDataSetState::dsInsert);

  dialogs->Answer(dbCancel);
  Trigger("ActLGrupos");
  ASSERT_EQ(window->ChildForms().size(), 1u);
  EXPECT_EQ(window->ChildForms().front(), students);
  EXPECT_FALSE(students->isHidden());
  EXPECT_EQ(records->State(), TDataSetState::dsInsert);
  EXPECT_EQ(name->text(), QStringLiteral("Carla"));

  dialogs->Answer(dbYes);     // close the program?
  dialogs->Answer(dbCancel);  // and the record?
  EXPECT_FALSE(window->close());
  EXPECT_EQ(window->ChildForms().front(), students);
  EXPECT_EQ(records->State(), TDataSetState::dsInsert);

  dialogs->Answer(dbNo);  // the record goes; the other form opens
  Trigger("ActLGrupos");
  ASSERT_EQ(window->ChildForms().size(), 1u);
  EXPECT_EQ(window->ChildForms().front()->Form()->Node(), 11779);
}

// The commands that close every form (the student import, the mass deletion, a
// change of language or of database) ask about a record being typed as closing its form does: Cancel keeps
// the form with what was typed and the command does not run; Sí saves it and the command runs.
TEST_F(MainWindowTest, CommandsThatCloseTheFormsAskAboutTheRecordAndCancelStopsThem) {
  // A translation for the language menu.
  QDir().mkpath(dir.File(QStringLiteral("lang")));
  QFile english(dir.File(QStringLiteral("lang/") + QFileInfo(AppConfig().ExecutableFile).completeBaseName() +
                         QStringLiteral("_English.lang")));
  ASSERT_TRUE(english.open(QIODevice::WriteOnly));
  english.write(R"({"language": "English", "texts": {}})");
  english.close();
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  const QString file = dir.File(QStringLiteral("alumnos.csv"));
  QFile csv(file);
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("Nombre;Apellidos\nAna;Gil\n");
  csv.close();
  const auto storedAs = [](const QString& name) {
    auto rows = AppConfig().DataBase().GetTSQLDataSet(
        QStringLiteral("SELECT COUNT(*) FROM T01Alumnos WHERE NombreT01 = '%1'").arg(name));
    rows->Open();
    return rows->Fields(0).AsInteger();
  };
  // Each command is given the answer to the record's question.
  const struct {
    const char* name;  // typed in a new student
    std::function<void(TDialogButton)> command;
    std::function<bool()> ran;
  } cases[] = {
      {"Carla",
       [&](TDialogButton save) {
         dialogs->Answer(save);
         if (save == dbYes) dialogs->AnswerFile(file);
         Trigger("ActLImportarDatosExternos");
       },
       [&] { return shown.contains(QStringLiteral("TFRMImportacion")); }},
      {"Marta",
       [&](TDialogButton save) {
         dialogs->Answer(dbYes);  // the warning
         dialogs->Answer(save);
         Trigger("ActLBorradoMasivo");
       },
       [&] { return shown.contains(QStringLiteral("TFRMBorradoMasivo")); }},
      {"Pablo",
       [&](TDialogButton save) {
         dialogs->Answer(dbYes);  // change the language?
         dialogs->Answer(save);
         Trigger("MenuIdioma_0");
       },
       [] { return ExeTranslate().Language() == QStringLiteral("English"); }},
      {"Lucas",
       [&](TDialogButton save) {
         dialogs->Answer(save);
         // Selecting no database closes the open one.
         try {
           AppConfig().ConnectDataBase(-1);
         } catch (const EAbort&) {
         }
       },
       [] { return !AppConfig().IsConnected(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString typed = QString::fromLatin1(c.name);
    shown.clear();
    dialogs->questions.clear();
    Trigger("ActLAlumnos");
    ASSERT_EQ(window->ChildForms().size(), 1u);
    TZULFormView* students = window->ChildForms().front();
    ASSERT_TRUE(students->Navigator()->Run(TZULDBNavigator::Insert))
        << dialogs->errors.join(u'\n').toStdString();
    auto* name = qobject_cast<QLineEdit*>(students->ControlWidget(QStringLiteral("ZULdbeNombre")));
    ASSERT_NE(name, nullptr);
    name->insert(typed);

    c.command(dbCancel);
    ASSERT_FALSE(dialogs->questions.empty());
    EXPECT_EQ(dialogs->questions.back().text, QString::fromUtf8("¿Guardar los cambios del registro?"));
    ASSERT_EQ(window->ChildForms().size(), 1u);
    EXPECT_EQ(window->ChildForms().front(), students);
    EXPECT_EQ(students->Form()->DataSet()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(name->text(), typed);
    EXPECT_FALSE(c.ran()) << "the command did not go on";
    EXPECT_TRUE(AppConfig().IsConnected());
    EXPECT_EQ(storedAs(typed), 0);

    c.command(dbYes);
    EXPECT_TRUE(window->ChildForms().empty());
    EXPECT_TRUE(c.ran());
    if (AppConfig().IsConnected()) {
      EXPECT_EQ(storedAs(typed), 1) << "saved";
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
  }
  // The record of the database change was saved before it closed.
  AppConfig().ConnectDataBase(0);
  ASSERT_TRUE(AppConfig().IsConnected());
  EXPECT_EQ(storedAs(QStringLiteral("Lucas")), 1);
}

TEST_F(MainWindowTest, CommandsThatAreNotBuiltYetAndReportsSayWhy) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Centro"));
  const struct {
    const char* action;
    const char* message;
  } cases[] = {
      {"ActLBorradoMasivo", "Necesita seleccionar un CENTRO"},
      {"ActLImportarDatosExternos", "Necesita seleccionar un CENTRO"},
      {"MenuItem_idnode_20001", "«Listado de alumnos» todavía no está disponible"},
  };
  for (const auto& c : cases) {
    dialogs->errors.clear();
    Trigger(c.action);
    ASSERT_EQ(dialogs->errors.size(), 1) << c.action;
    EXPECT_TRUE(dialogs->errors.front().contains(QString::fromUtf8(c.message)))
        << c.action << ": " << dialogs->errors.front().toStdString();
  }
  // The settings windows go through the modal runner.
  Trigger("ActConfMoneda");
  Trigger("ActVersionProducto");
  Trigger("ActLOpcionesAplicacion");
  // The backup windows too, with the database closed while they are open and open again after.
  Trigger("ActRealizarCopiaseguridad");
  Trigger("ActRestaurarCopiaSeguridad");
  EXPECT_TRUE(AppConfig().IsConnected());
  EXPECT_EQ(shown, QStringList({QStringLiteral("TCCFRMConfMoneda"), QStringLiteral("TCCFRMAboutApp"),
                                QStringLiteral("TFRMOpciones"), QStringLiteral("TCCFRMRealizarCopiaSeg"),
                                QStringLiteral("TCCFRMRestaurarCopiaSeg")}));
}

// The import window is shown only once a file with a table is chosen.
TEST_F(MainWindowTest, TheImportWindowOpensOnceAFileIsChosen) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  shown.clear();
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  const QString file = dir.File(QStringLiteral("alumnos.csv"));
  QFile csv(file);
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("Nombre;Apellidos\nAna;Gil\n");
  csv.close();
  dialogs->AnswerFile(QString());  // cancelled
  Trigger("ActLImportarDatosExternos");
  dialogs->AnswerFile(file);
  Trigger("ActLImportarDatosExternos");
  EXPECT_EQ(shown, QStringList({QStringLiteral("TFRMImportacion")}));
  EXPECT_TRUE(dialogs->errors.isEmpty());
}

// The bank data are checked once after connecting, and the person hears of it only
// when there is something to know: a new database says nothing; bank data to
// complete are proposed in plain words (declined: proposed again at the next
// connection); bank data that are wrong are told once.
TEST_F(MainWindowTest, TheBankDataAreCheckedOnceAndTheCheckSpeaksOnlyWhenItMatters) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_TRUE(dialogs->notices.isEmpty());
  EXPECT_TRUE(
      ParametrosApp(AppConfig().DataBase()).GetBoolean(QStringLiteral("ACTUALIZADA_V_BBDD_IBAN_1"), false));

  const auto reconnect = [] {
    AppConfig().SetConnected(false);
    AppConfig().ConnectDataBase(0);
  };
  const auto student = [](const char* iban) {
    TDataBaseZUL& db = AppConfig().DataBase();
    db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, NombreT01, IBANT01, BICT01) "
                                 "VALUES (1, 'Ana', '%1', '')")
                      .arg(QLatin1String(iban)));
    ParametrosApp(db).SetValue(QStringLiteral("ACTUALIZADA_V_BBDD_IBAN_1"), false);
  };
  // Check digits and a BIC to complete.
  student("ES  21000418450200051332");
  dialogs->Answer(dbNo);
  reconnect();
  ASSERT_EQ(dialogs->questions.size(), 1u);
  const auto& question = dialogs->questions.back();
  EXPECT_EQ(question.defaultButton, dbNo);  // the program proposes it; the person did not ask
  EXPECT_TRUE(question.text.contains(QStringLiteral("1 alumno les faltan"))) << question.text.toStdString();
  EXPECT_FALSE(question.text.contains(QLatin1Char('*')));
  EXPECT_TRUE(dialogs->notices.isEmpty());
  dialogs->Answer(dbYes);
  reconnect();
  ASSERT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(dialogs->notices,
            QStringList{QStringLiteral("Se han completado los datos bancarios de 1 alumno.")});
  reconnect();
  EXPECT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(dialogs->notices.size(), 1);
  auto stored = AppConfig().DataBase().GetTSQLDataSet(QStringLiteral("SELECT IBANT01 FROM T01Alumnos"));
  stored->Open();
  EXPECT_EQ(stored->FieldByName(QStringLiteral("IBANT01")).AsString(),
            QStringLiteral("ES9121000418450200051332"));

  // A wrong account: told once, where to see it, and nothing written.
  dialogs->notices.clear();
  student("ES0000000000000000000000");
  reconnect();
  reconnect();
  EXPECT_EQ(dialogs->questions.size(), 2u);
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(
      dialogs->notices.front().startsWith(QStringLiteral("Los datos bancarios de 1 alumno no son válidos")))
      << dialogs->notices.front().toStdString();
  EXPECT_TRUE(dialogs->notices.front().contains(QStringLiteral("Comprobar datos SEPA")));
  EXPECT_TRUE(shown.isEmpty());

  // The centre picked in the centres list becomes current and shows in the label.
  ModalRunnerSeam().Set([this](QDialog& dialog) {
    shown << QString::fromLatin1(dialog.metaObject()->className());
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("SIN CENTRO PREDETERMINADO"));
  Trigger("ActLSelectCentro");
  EXPECT_EQ(shown.last(), QStringLiteral("QDialog"));
  EXPECT_EQ(CurrentCentre::CentroActual(), 1);
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("(7) - Sur"));
}

// The letter a caption marks for Alt, lower case; a null char without one.
QChar Mnemonic(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Every entry of every level has a letter of its own.
void ExpectLettersUnique(const QList<QAction*>& actions, const QString& where) {
  QList<QChar> seen;
  for (QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible() || action->text().isEmpty()) continue;
    const QChar letter = Mnemonic(action->text());
    EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << action->text().toStdString();
    EXPECT_FALSE(seen.contains(letter)) << where.toStdString() << ": " << action->text().toStdString();
    seen << letter;
    if (QMenu* sub = action->menu()) ExpectLettersUnique(sub->actions(), action->text());
  }
}

TEST(MenuMnemonics, GivesEachEntryALetterOfItsOwnAndKeepsThoseGiven) {
  const struct {
    std::initializer_list<const char*> captions;
    std::initializer_list<const char*> expected;
  } cases[] = {
      {{"Aplicación", "Tablas", "Facturación", "Ayuda"},
       {"&Aplicación", "&Tablas", "&Facturación", "A&yuda"}},
      // A letter the file gives is kept and not given again; a word start comes first.
      {{"Facturas", "&Facturas pendientes", "Liquidaciones"},
       {"F&acturas", "&Facturas pendientes", "&Liquidaciones"}},
      {{"Facturas", "Facturas cobradas"}, {"&Facturas", "Facturas &cobradas"}},
      // "&&" is an ampersand, not a letter; with every letter taken there is none.
      {{"I+D && más", "ab", "ba", "b"}, {"&I+D && más", "&ab", "&ba", "b"}},
  };
  for (const auto& c : cases) {
    QStringList captions, expected;
    for (const char* caption : c.captions) captions << QString::fromUtf8(caption);
    for (const char* caption : c.expected) expected << QString::fromUtf8(caption);
    EXPECT_EQ(MenuMnemonics::Assign(captions), expected) << captions.join(u'|').toStdString();
  }
}

TEST_F(MainWindowTest, MenusHaveAltLettersAndF10OpensTheBar) {
  ASSERT_TRUE(window->Start());
  ExpectLettersUnique(window->menuBar()->actions(), QStringLiteral("barra"));
  EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("MenuTablas"))->title(), QStringLiteral("&Tablas"));
  EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("MenuFacturacion"))->title(),
            QString::fromUtf8("&Facturación"));
  // The window menu, filled as it opens, too.
  OpenCompany(QStringLiteral("Sur"), true);
  window->OpenNode(DataObjects::Node::kAlumnos);
  auto* windows = window->findChild<QMenu*>(QStringLiteral("MenuVentana"));
  Q_EMIT windows->aboutToShow();
  ExpectLettersUnique(windows->actions(), QStringLiteral("Ventana"));

  window->show();
  auto* f10 = window->findChild<QShortcut*>(QStringLiteral("ShortcutF10"));
  ASSERT_NE(f10, nullptr);
  EXPECT_EQ(f10->key(), QKeySequence(Qt::Key_F10));
  Q_EMIT f10->activated();
  EXPECT_EQ(window->menuBar()->activeAction(), window->menuBar()->actions().value(0));
  if (QMenu* open = window->menuBar()->actions().value(0)->menu()) open->close();
}

// Lists of a table with a centre field open on the current centre's records; the bar
// over the list shows it and shows them all on a click.
TEST_F(MainWindowTest, ListsOpenOnTheCurrentCentreWithAWayToShowAll) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  TZULFormView* centres = window->OpenNode(DataObjects::Node::kCentros);
  ASSERT_NE(centres, nullptr);
  EXPECT_TRUE(centres->Form()->Query()->Filters().isEmpty());
  TZULFormView* before = window->OpenNode(DataObjects::Node::kCursos);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->Form()->Query()->Filters().isEmpty());  // no current centre yet
  window->CloseChildForms(nullptr);

  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  TZULFormView* courses = window->OpenNode(DataObjects::Node::kCursos);
  ASSERT_NE(courses, nullptr);
  TQuerySQL* query = courses->Form()->Query();
  ASSERT_EQ(query->Filters().size(), 1);
  QWidget* bar = courses->findChild<QWidget*>(QStringLiteral("ZULFilterBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isHidden());
  auto* caption = bar->findChild<QLabel*>(QStringLiteral("lblFiltro"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("Centro: (7) Sur"));
  auto* showAll = bar->findChild<QPushButton*>(QStringLiteral("btnQuitarFiltro"));
  ASSERT_NE(showAll, nullptr);
  EXPECT_EQ(showAll->text(), QStringLiteral("Mostrar todos"));
  showAll->click();
  QApplication::processEvents();
  EXPECT_TRUE(query->Filters().isEmpty());
  EXPECT_TRUE(bar->isHidden());
  // Picking the current centre again narrows the open lists to it.
  ModalRunnerSeam().Set([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  Trigger("ActLSelectCentro");
  EXPECT_EQ(query->Filters().size(), 1);
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// "Facturación > Generar facturas del mes…": the month, then the current centre's
// students with something to bill that month, then the invoice window over them.
TEST_F(MainWindowTest, TheMonthsBillingRunsFromTheMenu) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  QAction* month = nullptr;
  for (QAction* action : window->findChild<QMenu*>(QStringLiteral("MenuFacturacion"))->actions()) {
    if (action->text().remove(u'&') == QString::fromUtf8("Generar facturas del mes…")) month = action;
  }
  ASSERT_NE(month, nullptr);
  EXPECT_TRUE(month->objectName().startsWith(QStringLiteral("MenuItem_idnode_")));
  shown.clear();
  // Without a current centre it says so and asks nothing.
  month->trigger();
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors.front().startsWith(QString::fromUtf8("No ha seleccionado ningún centro")));
  EXPECT_TRUE(shown.isEmpty());

  // With one: the month window (accepted on the current month), then the list.
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  ModalRunnerSeam().Set([this](QDialog& dialog) {
    shown << QString::fromLatin1(dialog.metaObject()->className());
    return static_cast<int>(QDialog::Accepted);
  });
  month->trigger();
  EXPECT_EQ(shown, QStringList({QStringLiteral("TFRMFiltroMesFacturar")}));
  TZULFormView* students = nullptr;
  for (TZULFormView* view : window->ChildForms()) {
    if (view->Form() && view->Form()->Node() == DataObjects::Node::kAlumnos) students = view;
  }
  ASSERT_NE(students, nullptr);
  EXPECT_TRUE(students->Form()->Query()->HasFilter(QStringLiteral("centro")));
  EXPECT_TRUE(students->Form()->Query()->HasFilter(QString(MonthFilter::kListFilter)));
  // The new school has no one to bill: said plainly, no invoice window.
  ASSERT_EQ(dialogs->errors.size(), 2);
  EXPECT_TRUE(dialogs->errors.back().startsWith(
      QString::fromUtf8("Ningún alumno del centro tiene conceptos a facturar en ")));
}

TEST_F(MainWindowTest, ClosingAsksAndOnlyYesCloses) {
  ASSERT_TRUE(window->Start());
  window->show();
  dialogs->Answer(dbNo);
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions.front().text, QString::fromUtf8("¿Cerrar la Aplicación %1?").arg(kTitle));
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window->close());
  // Finish saved the framework parameters into the resource file.
  EXPECT_TRUE(QFile::exists(dir.File(QStringLiteral("ZULLumaresca2014EXT.ZUR"))));
}

// The sub-windows sorted along the arrangement's axis.
QList<QMdiSubWindow*> SortedBy(QList<QMdiSubWindow*> subs, bool byY) {
  std::sort(subs.begin(), subs.end(),
            [byY](QMdiSubWindow* a, QMdiSubWindow* b) { return byY ? a->y() < b->y() : a->x() < b->x(); });
  return subs;
}

TEST_F(MainWindowTest, TheWindowMenuTilesTheChildrenOverTheWholeAreaWithoutOverlap) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Norte"));
  window->resize(1200, 901);  // an area that the thirds do not divide exactly
  window->show();
  Trigger("ActLAlumnos");
  Trigger("ActLCursos");
  Trigger("ActLGrupos");
  QMdiArea* area = window->MdiArea();
  ASSERT_EQ(area->subWindowList().size(), 3);
  area->subWindowList().at(1)->showMaximized();  // arranging gives a maximized child back its frame
  QApplication::processEvents();
  const QRect r = area->viewport()->rect();

  const struct {
    const char* caption;
    bool stacked;  // one above the other across the width, or side by side over the height
  } cases[] = {{"Organiza &Horizontal", true}, {"Organiza &Vertical", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    RunWindowCommand(c.caption);
    const QList<QMdiSubWindow*> subs = SortedBy(area->subWindowList(), c.stacked);
    int next = 0;
    for (QMdiSubWindow* sub : subs) {
      EXPECT_FALSE(sub->isMaximized());
      const QRect g = sub->geometry();
      if (c.stacked) {
        EXPECT_EQ(g.left(), 0);
        EXPECT_EQ(g.width(), r.width());
        EXPECT_EQ(g.top(), next);  // no gap and no overlap with the one above
        EXPECT_GE(g.height(), r.height() / 3);
        next = g.bottom() + 1;
      } else {
        EXPECT_EQ(g.top(), 0);
        EXPECT_EQ(g.height(), r.height());
        EXPECT_EQ(g.left(), next);
        EXPECT_GE(g.width(), r.width() / 3);
        next = g.right() + 1;
      }
    }
    EXPECT_EQ(next, c.stacked ? r.height() : r.width());
  }

  // Cascade: each child down and to the right of the one before.
  RunWindowCommand("&Cascada");
  const QList<QMdiSubWindow*> cascade = SortedBy(area->subWindowList(), true);
  for (qsizetype i = 1; i < cascade.size(); ++i) {
    EXPECT_GT(cascade.at(i)->x(), cascade.at(i - 1)->x());
    EXPECT_GT(cascade.at(i)->y(), cascade.at(i - 1)->y());
  }
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, AligningIconsLinesUpTheMinimizedChildrenAtTheBottom) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Norte"));
  window->resize(1200, 900);
  window->show();
  Trigger("ActLAlumnos");
  Trigger("ActLCursos");
  Trigger("ActLGrupos");
  QMdiArea* area = window->MdiArea();
  const QRect r = area->viewport()->rect();
  RunWindowCommand("&Minimiza Todos");
  int n = 0;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    ASSERT_TRUE(sub->isMinimized());
    sub->move(100 + 40 * n, 60 * n);  // dragged about
    ++n;
  }
  RunWindowCommand("&Alinear iconos");
  QList<QMdiSubWindow*> icons = SortedBy(area->subWindowList(), false);
  int next = 0;
  for (QMdiSubWindow* sub : icons) {
    EXPECT_EQ(sub->geometry().bottom(), r.bottom());
    EXPECT_EQ(sub->x(), next);
    next = sub->geometry().right() + 1;
  }

  // Too narrow for a row of three: the third starts a row above.
  const int iconWidth = icons.first()->width();
  window->resize(window->width() - r.width() + 2 * iconWidth + iconWidth / 2, 900);
  QApplication::processEvents();
  const QRect narrow = area->viewport()->rect();
  if (narrow.width() < 3 * iconWidth) {
    for (QMdiSubWindow* sub : icons) sub->move(200, 50);
    RunWindowCommand("&Alinear iconos");
    EXPECT_EQ(icons.at(0)->geometry().bottomLeft(), QPoint(0, narrow.bottom()));
    EXPECT_EQ(icons.at(1)->geometry().bottomLeft(), QPoint(iconWidth, narrow.bottom()));
    EXPECT_EQ(icons.at(2)->geometry().bottomLeft(), QPoint(0, icons.at(0)->y() - 1));
  } else {
    ADD_FAILURE() << "the main window does not get narrow enough: " << narrow.width();
  }
  window->resize(1200, 900);
  QApplication::processEvents();
  RunWindowCommand("&Alinear iconos");

  // Tiling leaves the row of icons in sight: the restored children go above it.
  icons.first()->showNormal();
  icons.last()->showNormal();
  RunWindowCommand("Organiza &Horizontal");
  QMdiSubWindow* icon = icons.at(1);
  ASSERT_TRUE(icon->isMinimized());
  EXPECT_EQ(icon->geometry().bottom(), r.bottom());
  for (QMdiSubWindow* sub : {icons.first(), icons.last()}) {
    EXPECT_EQ(sub->width(), r.width());
    EXPECT_LT(sub->geometry().bottom(), icon->y());
  }
  EXPECT_EQ(std::max(icons.first()->geometry().bottom(), icons.last()->geometry().bottom()) + 1, icon->y());
}

TEST_F(MainWindowTest, TheWindowCommandsAreHarmlessWithoutChildren) {
  ASSERT_TRUE(window->Start());
  window->show();
  for (const char* caption : {"Organiza &Horizontal", "Organiza &Vertical", "&Cascada", "&Minimiza Todos",
                              "&Alinear iconos", "C&errar Ventana"}) {
    RunWindowCommand(caption);
  }
  EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
  // The single-window style has no window menu to offer.
  window->SetMDI(false);
  EXPECT_EQ(WindowCommand("Organiza &Horizontal"), nullptr);
  EXPECT_FALSE(window->findChild<QMenu*>(QStringLiteral("MenuVentana"))->menuAction()->isVisible());
}

TEST_F(MainWindowTest, AToolWindowFormIsShownOnItsOwnAfterTheOthersClose) {
  // The VAT types' form made a tool window in the application file.
  const QString file = dir.File(QStringLiteral("ZULLumaresca2014EXT.ZUL"));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
  in.close();
  QJsonArray forms = root.value(QStringLiteral("forms")).toArray();
  for (qsizetype i = 0; i < forms.size(); ++i) {
    QJsonObject form = forms[i].toObject();
    if (form.value(QStringLiteral("node")).toInt() == 11787) form.insert(QStringLiteral("toolWindow"), true);
    forms[i] = form;
  }
  root.insert(QStringLiteral("forms"), forms);
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(QJsonDocument(root).toJson());
  out.close();

  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Norte"));
  Trigger("ActLAlumnos");
  ASSERT_EQ(window->ChildForms().size(), 1u);
  shown.clear();
  ModalRunnerSeam().Set([this](QDialog& dialog) {
    shown << dialog.objectName();
    EXPECT_TRUE(window->ChildForms().empty());
    auto* view = dialog.findChild<TZULFormView*>();
    EXPECT_NE(view, nullptr);
    if (!view) return static_cast<int>(QDialog::Rejected);
    // Closing it with a new record asks; Cancel keeps the window and the record.
    int closed = 0;
    QObject::connect(&dialog, &QDialog::rejected, [&closed] { ++closed; });
    EXPECT_TRUE(view->Navigator()->Run(TZULDBNavigator::Insert))
        << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    dialogs->Answer(dbCancel);
    dialog.reject();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(view->Form()->DataSet()->State(), TDataSetState::dsInsert);
    dialogs->Answer(dbNo);
    dialog.reject();
    EXPECT_EQ(closed, 1);
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_EQ(window->OpenNode(11787), nullptr);
  EXPECT_EQ(shown, QStringList{QStringLiteral("ZULToolWindow")});
  EXPECT_EQ(dialogs->questions.size(), 2u) << "asked once per closing, not again after it";
  EXPECT_TRUE(window->ChildForms().empty());
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheMassDeletionWindowOpensForTheCurrentCentreAfterTheWarning) {
  ASSERT_TRUE(window->Start());
  OpenCompany(QStringLiteral("Sur"), true);
  shown.clear();
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  dialogs->errors.clear();
  dialogs->Answer(dbNo);
  Trigger("ActLBorradoMasivo");
  EXPECT_EQ(dialogs->errors, QStringList{QString::fromUtf8("Operación abortada")});
  EXPECT_TRUE(shown.isEmpty());
  dialogs->Answer(dbYes);
  Trigger("ActLBorradoMasivo");
  EXPECT_EQ(shown, QStringList{QStringLiteral("TFRMBorradoMasivo")});
  EXPECT_EQ(dialogs->questions.back().defaultButton, dbNo);
}

}  // namespace
