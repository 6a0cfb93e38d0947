// The program's wiring: what it plugs while it lives, what it configures for an
// edition, and that it puts everything back when it goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>

#include "apps/desktop/QtTranslations.h"
#include "apps/desktop/TProgramWiring.h"
#include "domain/attendance/AttendanceCores.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/records/ProcessWindows.h"
#include "domain/registration/RegisterLibrary.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TZULClassRegistry.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/windows/FormCommands.h"
#include "schema/MasterDatabase.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/resources/ResourceFile.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/QtDialogs.h"

namespace {

// What the process's seams and registries hold, as far as the wiring touches them.
struct Plugged {
  // The current dialogs object, compared by address to tell whose dialogs are plugged.
  TDialogs* dialogs;
  // This and the next two flags say whether the modal runner, login prompt and splash view seams
  // hold a function.
  bool runner;
  bool login;
  bool progress;
  bool currencyMask;  // the grids' amounts follow the program's currency mask
  bool declarations;  // the company and currency parameters are declared on connecting
  QStringList processWindows;
};

class TProgramWiringTest : public ::testing::Test {
protected:
  TProgramWiringTest() {
    // Seams left set by another test would spoil the before-and-after comparisons, so every test
    // starts and ends with them reset.
    ProcessSlots::ResetAll();
    // dir is declared before db, so the folder exists when the database file is made in it.
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    CreateSchema(db);
  }
  ~TProgramWiringTest() override { ProcessSlots::ResetAll(); }

  // Probes each seam and registry. Parameters are cleared along the way, so this must not be
  // called where a test still needs them.
  Plugged Now() {
    Parametres().Clear();
    Parametres().AddParam(QStringLiteral("DIVISA_MASK"), QStringLiteral("0"));
    // With the mask set to "0", the value 12 formats as "12" only when the grids' formatting
    // follows the program's mask.
    const bool mask = TZULDisplayFormats::FormatCurrency(Currency::FromInt(12)) == QStringLiteral("12");
    // Cleared again, so that a DIVISA_MASK present after the notification can only have been
    // declared by it.
    Parametres().Clear();
    ParametrosApp(db).NotifyParametersChanged();
    return {&Dialogs::Current(),
            ModalRunnerSeam().IsSet(),
            LoginPromptSeam().IsSet(),
            SplashViewSeam().IsSet(),
            mask,
            Parametres().ParamExists(QStringLiteral("DIVISA_MASK")),
            ProcessWindows::Registered()};
  }

  TempDir dir;
  TDataBaseZUL db;
};

// A factory that makes no window; only the registered name matters to these tests.
TProcessWindowFactory NoWindow() {
  return [](const TProcessLaunch&) { return std::unique_ptr<TProcessWindow>(); };
}

TEST_F(TProgramWiringTest, UnattendedItPlugsTheProgramAndPutsBackWhatWasThere) {
  TDialogs* before = &Dialogs::Current();
  // A login prompt that always answers yes, plugged before the wiring so that the test can see it
  // come back afterwards.
  const Seam<TLoginPrompt>::Scoped sentinel(LoginPromptSeam(), [](TCustomZULPasswords&) { return true; });
  {
    // The wiring lives for this block. What its destruction at the closing brace puts back is what
    // the checks after the block test.
    const TProgramWiring wiring({TEdition::Full(), dir.Path(), {}, TProgramPerson::Unattended});
    const Plugged wired = Now();
    auto* unattended = dynamic_cast<TUnattendedDialogs*>(wired.dialogs);
    ASSERT_NE(unattended, nullptr);
    EXPECT_TRUE(wired.runner);
    QDialog dialog;
    // When unattended, a modal dialog returns Rejected at once instead of waiting.
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected) << "no window waits";
    EXPECT_TRUE(wired.login);
    EXPECT_TRUE(wired.progress);
    EXPECT_TRUE(wired.currencyMask);
    EXPECT_TRUE(wired.declarations);
    EXPECT_EQ(wiring.Faults(), 0);
    // An error shown through the program's dialogs is counted as a fault of the wiring.
    Dialogs::Current().Error(QStringLiteral("t"), QStringLiteral("Algo falló"));
    EXPECT_EQ(wiring.Faults(), 1);
  }
  const Plugged after = Now();
  EXPECT_EQ(after.dialogs, before);
  EXPECT_FALSE(after.runner);
  ASSERT_TRUE(after.login);
  TZULPasswordsDataBase users;
  // Only the sentinel answers yes here, so true shows it is plugged again.
  EXPECT_TRUE(ShowLoginPrompt(users)) << "the sentinel is back";
  EXPECT_FALSE(after.progress);
  EXPECT_FALSE(after.currencyMask);
  EXPECT_FALSE(after.declarations);
}

TEST_F(TProgramWiringTest, ScriptedTheCallersDialogsAndRunnerStay) {
  ScriptedDialogs::Scope scripted;
  int runs = 0;
  // Counts its calls, so RunModal returning 1 shows that the caller's runner ran and that the
  // wiring left it in place.
  const Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [&runs](QDialog&) { return ++runs; });
  const TProgramWiring wiring({TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
  EXPECT_EQ(&Dialogs::Current(), &*scripted);
  QDialog dialog;
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(wiring.Faults(), 0);
}

TEST_F(TProgramWiringTest, TheEditionConfiguresTheProgramAndChoosesItsProcessWindows) {
  // Two names are registered before the wiring: one that the edition omits and one that it keeps.
  ProcessWindows::Register(QStringLiteral("AUTOFACTURAR"), NoWindow());
  ProcessWindows::Register(QStringLiteral("FUNCIONES_FACTURAS"), NoWindow());
  TEdition lite = TEdition::Full();
  lite.title = QStringLiteral("Edición ligera");
  lite.programName = QStringLiteral("lumastd");
  lite.appFileBaseName = QStringLiteral("Ligera");
  // Given in lower case, yet it drops AUTOFACTURAR, so names are matched without regard to case.
  lite.omittedProcessWindows = {QStringLiteral("autofacturar")};
  {
    ScriptedDialogs::Scope scripted;
    const TProgramWiring wiring({lite, dir.Path(), {}, TProgramPerson::Scripted});
    EXPECT_EQ(wiring.Edition().title, lite.title);
    // The edition's windows in name order, with AUTOFACTURAR gone and FUNCIONES_FACTURAS kept.
    EXPECT_EQ(
        ProcessWindows::Registered(),
        (QStringList{QStringLiteral("ANULAR_NORMA19"), QStringLiteral("BORRADO_MASIVO"),
                     QStringLiteral("DEVOLUCIONES_NORMA19"), QStringLiteral("DUPLICAR_CURSO"),
                     QStringLiteral("DUPLICAR_GRUPO"), QStringLiteral("FALTAS_BORRA_FALTA"),
                     QStringLiteral("FALTAS_NUEVA_FALTA"), QStringLiteral("FORMULARIOENVIARSMS"),
                     QStringLiteral("FORMULARIOGENERANORMA19"), QStringLiteral("FUNCIONES_FACTURAS"),
                     QStringLiteral("GENERAR_LIQUIDACIONES"), QStringLiteral("GUARDA_ARCHIVO_NORMA19")}));
    TZULAppConfig& config = AppConfig();
    EXPECT_EQ(config.ApplicationName, lite.title);
    // The application file and the program are both placed in the folder the wiring was given.
    EXPECT_EQ(config.AppFileName, dir.File(QStringLiteral("Ligera")));
    EXPECT_EQ(config.ExecutableFile, dir.File(QStringLiteral("lumastd")));
    // The rules' procedures (into the application's own registry) and the report printing.
    ASSERT_TRUE(config.RegisterLibrary);
    TProcedureZUL registered;
    // The configured function fills the registry it is handed, here an empty one made by the test.
    config.RegisterLibrary(registered);
    EXPECT_TRUE(registered.Exists(QStringLiteral("DoPrintIDReport")));
    EXPECT_TRUE(config.OpenSelectionAtStart);
    ASSERT_TRUE(config.SchemaUpkeep);
    // The grade tree is a control class the forms of the application file may hold.
    EXPECT_TRUE(RegisteredClass(kZULClassControl, QStringLiteral("TZULArbolAsignacionNotas")));

    // The screenshot program moves the configuration to another folder.
    TProgramWiring::Configure(lite, dir.File(QStringLiteral("otra")), QStringLiteral("/opt/ligera/lumastd"));
    EXPECT_EQ(AppConfig().AppFileName, dir.File(QStringLiteral("otra/Ligera")));
    EXPECT_EQ(AppConfig().ExecutableFile, QStringLiteral("/opt/ligera/lumastd"));
  }
  // Once the wiring is gone, the registry is empty, including the two names registered before it,
  // and the grade tree class is no longer known.
  EXPECT_TRUE(ProcessWindows::Registered().isEmpty());
  EXPECT_FALSE(RegisteredClass(kZULClassControl, QStringLiteral("TZULArbolAsignacionNotas")));
}

// The desktop's report printing reads the open school, the reports kept in the
// application's resource store, the program's currency mask and the creditor
// identifier the program makes for a payment method that stores none.
TEST_F(TProgramWiringTest, ReportsPrintOverTheOpenSchoolWithTheProgramsSettings) {
  WriteSampleInvoices(db);
  // The sample's payment method loses its creditor identifier, so the printed one must be made by
  // the program.
  ForgetSampleCreditorIdentifier(db);
  ScriptedDialogs::Scope scripted;
  const TProgramWiring wiring({TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
  TProcedureZUL registered;
  AppConfig().RegisterLibrary(registered);
  // The database is a member of the test, so it outlives every print below.
  DefaultDataBase::Set(&db);
  // A mask with three decimals and a euro sign; the totals report must print with it, as "171,000
  // €".
  Parametres().SetParametreValue(QStringLiteral("DIVISA_MASK"), QStringLiteral("#,##0.000 €"));
  AppResources().InsertTRecursos(90001, QStringLiteral("Totales"), 103, InvoiceTotalsDefinition());
  // Prints one report to its own PDF, named after the report's number, and returns the PDF's text.
  const auto print = [&](int report) {
    TReportPrintRequest request;
    request.report = report;
    request.output = TReportOutput::Pdf;
    request.pdfFile = dir.File(QStringLiteral("%1.pdf").arg(report));
    PrintIDReport(request, &registered);
    return PdfText(request.pdfFile);
  };
  const QString invoice = print(101);
  EXPECT_TRUE(invoice.contains(
      QRegularExpression(QStringLiteral("Identificador del acreedor: ES[0-9]{2}003B12345678"))))
      << qPrintable(invoice);
  EXPECT_TRUE(print(90001).contains(QStringLiteral("Total 57: 171,000 €")));
}

// The lite edition's program: the rules, the messages, the rights list and the
// process windows learn it from the wiring, and forget it when the wiring goes.
TEST_F(TProgramWiringTest, TheLiteEditionReachesTheRulesMessagesAndWindows) {
  // Each pass builds and destroys a wiring, so the second pass also checks that the first left
  // nothing behind.
  for (const bool lite : {false, true}) {
    SCOPED_TRACE(lite);
    {
      ScriptedDialogs::Scope scripted;
      const TProgramWiring wiring(
          {lite ? TEdition::Lite() : TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
      EXPECT_EQ(RulesEdition::Lite(), lite);
      for (const QLatin1StringView window :
           {SchoolProcesses::kGenerarLiquidaciones, AttendanceCores::kFaltasNuevaFalta,
            AttendanceCores::kFaltasBorraFalta}) {
        // These three windows exist only in the full edition.
        EXPECT_EQ(ProcessWindows::IsRegistered(window), !lite) << window.data();
      }
      EXPECT_TRUE(ProcessWindows::IsRegistered(QStringLiteral("FUNCIONES_FACTURAS")));
      // Printing on the invoices (receipts) of both editions; not on the students.
      QStringList commands;
      for (const FormCommands::TCommand* command : FormCommands::For(DataObjects::Node::kFacturasPendientes))
        commands << command->name + QLatin1Char('=') + command->shortcut.toString();
      EXPECT_EQ(commands,
                (QStringList{QStringLiteral("actImprimir=Ctrl+P"), QStringLiteral("actVistaPrevia=")}));
      EXPECT_TRUE(FormCommands::For(DataObjects::Node::kAlumnos).empty());
      const TZULAppConfig& config = AppConfig();
      // The tables are compared by their data address, so the edition's own table is required, not
      // merely equal contents.
      EXPECT_EQ(config.ExeStrings.data(), lite ? ExeStringsTableLite().data() : ExeStringsTable().data());
      // The lite list has 13 tables and the full one 21, each ending with the entry checked below.
      EXPECT_EQ(config.TableList.size(), lite ? 13 : 21);
      EXPECT_EQ(config.TableList.last(), lite ? QStringLiteral("T22TiposIva=Tipos de IVA")
                                              : QStringLiteral("T26FaltasAsistencia=Faltas de asistencia"));
      EXPECT_EQ(config.AppVersion, lite ? 2640 : 2645);
      EXPECT_EQ(config.AppFileName, dir.File(lite ? QStringLiteral("ZULLumaresca2014LITE")
                                                  : QStringLiteral("ZULLumaresca2014EXT")));
    }
    // Outside the wiring's block, the rules are back to the full edition and the invoices' node
    // has no commands.
    EXPECT_FALSE(RulesEdition::Lite());
    EXPECT_TRUE(FormCommands::For(DataObjects::Node::kFacturas).empty());
  }
}

// Qt's own texts (file and print dialogs) in Spanish where the system has Qt's
// translations (Debian's qt6-translations-l10n).
TEST_F(TProgramWiringTest, QtsOwnTextsAreInSpanish) {
  // Skipped when Qt's Spanish translation file is not installed.
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_es.qm")))
    GTEST_SKIP() << "sin las traducciones de Qt (qt6-translations-l10n)";
  // An unknown language loads nothing and reports false.
  EXPECT_FALSE(LoadQtTranslations(*QCoreApplication::instance(), QStringLiteral("xx")));
  ASSERT_TRUE(LoadQtTranslations(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Guardar como"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

}  // namespace
