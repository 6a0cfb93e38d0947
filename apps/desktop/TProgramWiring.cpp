#include "apps/desktop/TProgramWiring.h"

#include <QDialog>
#include <QDir>

#include "apps/desktop/ProcessWindowFactories.h"
#include "domain/banking/Sepa.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/options/OptionParameters.h"
#include "domain/records/ProcessWindows.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "domain/registration/RegisterLibrary.h"
#include "domain/sms/SmsKeychainSecret.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/windows/FormCommands.h"
#include "reports/ReportPrinter.h"
#include "reports/reportcards/ReportCardFunctions.h"
#include "schema/MasterDatabase.h"
#include "services/online/AutomaticUpdate.h"
#include "shell/config/StartUp.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/parameters/CompanyData.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/resources/ResourceFile.h"
#include "ui/concepts/TFRMDataSource_TextoConcepto.h"
#include "ui/printing/PrintCommands.h"
#include "ui/records/TFRMAsk.h"
#include "ui/records/TFRMBorrarOpciones.h"
#include "ui/reportcards/TFRMDataSource_Notas.h"
#include "ui/reportcards/TZULArbolAsignacionNotas.h"
#include "ui/reports/ReportPrinterOutput.h"
#include "ui/shell/TCCFRMSplash.h"
#include "ui/users/TccFRMPassword.h"
#include "ui/widgets/QtDialogs.h"

TProgramWiring::TProgramWiring(TWiringOptions options) : m_edition(std::move(options.edition)) {
  const bool reportCards = !m_edition.lite;
  switch (options.person) {
    case TProgramPerson::Desktop:
      m_dialogs.emplace(DialogsSeam(), std::make_unique<TQtDialogs>());
      // The question that can remember its answer; elsewhere the dialogs answer it.
      m_ask.emplace(AskDialogSeam(), AskWindowDialog());
      m_deletionChoice.emplace(DeletionChoiceSeam(), DeletionChoiceWindow());
      m_conceptText.emplace(ConceptTextEditorSeam(), ConceptTextWindow());
      if (reportCards) m_gradeDefinition.emplace(GradesEditorSeam(), GradesWindow());
      // The print preview and the printers; elsewhere reports are only written as PDF.
      m_reportPrinter.emplace(ReportPrinterSeam(), DesktopReportPrinter());
      // The SMS gateway password in the desktop's secret store where there is one.
      m_smsSecret.emplace(SmsSecretStoreSeam(), DesktopSmsSecretStore());
      // Only a person's program checks for updates on its own.
      m_automaticUpdate.emplace(AutomaticUpdateSeam(), [] {
        TZULApp& app = AppConfig().App();
        return RunAutomaticUpdate(app.GetAppRegister(), app.GetAppName(), Dialogs::AppTitle());
      });
      break;
    case TProgramPerson::Unattended: {
      auto dialogs = std::make_unique<TUnattendedDialogs>();
      m_unattended = dialogs.get();
      m_dialogs.emplace(DialogsSeam(), std::move(dialogs));
      m_runner.emplace(ModalRunnerSeam(), [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
      // The option windows close at once: a course or group deletion is cancelled.
      m_deletionChoice.emplace(DeletionChoiceSeam(), DeletionChoiceWindow());
      m_conceptText.emplace(ConceptTextEditorSeam(), ConceptTextWindow());
      if (reportCards) m_gradeDefinition.emplace(GradesEditorSeam(), GradesWindow());
      break;
    }
    case TProgramPerson::Scripted:
      break;
  }
  m_login.emplace(LoginPromptSeam(), PasswordWindowPrompt());
  m_progress.emplace(SplashViewSeam(), SplashWindowFactory());
  RegisterCompanyDeclarations();
  RegisterOptionDeclarations();
  ConceptTextSource::RegisterConceptText();
  if (reportCards) {
    GradeSource::RegisterGrades();
    TZULArbolAsignacionNotas::RegisterControlClass();
    ReportCardFunctions::Register();
  }
  TZULDisplayFormats::SetCurrencyFormatter([](Currency amount) { return FormatCurrency(amount); });
  RegisterProcessWindowFactories();
  // "Imprimir…" and "Vista previa" on the forms of invoices (receipts), report cards
  // and settlements; an edition without a form of them never shows them.
  PrintCommands::Register();
  if (m_edition.lite) {
    for (const QLatin1StringView window : RulesEdition::kFullOnlyProcessWindows)
      ProcessWindows::Unregister(window);
  }
  for (const QString& omitted : m_edition.omittedProcessWindows) ProcessWindows::Unregister(omitted);
  Configure(m_edition, options.programFolder.isEmpty() ? ExecutableFolder::Path() : options.programFolder,
            options.executableFile);
}

TProgramWiring::~TProgramWiring() {
  FreeAppConfig();
  ProcessWindows::Clear();
  FormCommands::Clear();
  TZULDisplayFormats::SetCurrencyFormatter({});
  UnregisterOptionDeclarations();
  UnregisterCompanyDeclarations();
  ConceptTextSource::UnregisterConceptText();
  GradeSource::UnregisterGrades();
  TZULArbolAsignacionNotas::UnregisterControlClass();
  ReportCardFunctions::Unregister();
  RulesEdition::SetLite(false);
  // The seams go back in the reverse order of their plugging.
  m_progress.reset();
  m_login.reset();
  m_reportPrinter.reset();
  m_gradeDefinition.reset();
  m_conceptText.reset();
  m_deletionChoice.reset();
  m_runner.reset();
  m_ask.reset();
  m_dialogs.reset();
}

int TProgramWiring::Faults() const { return m_unattended != nullptr ? m_unattended->Faults() : 0; }

void TProgramWiring::Configure(const TEdition& edition, const QString& programFolder,
                               const QString& executableFile) {
  TZULAppConfig& config = AppConfig();
  StartUp::ConfigureEdition(config, edition, programFolder);
  // The rules learn the edition before the start-up registers them.
  RulesEdition::SetLite(edition.lite);
  config.ExecutableFile =
      executableFile.isEmpty() ? QDir(programFolder).filePath(edition.programName) : executableFile;
  // The rules' procedures and the report printing ("DoPrintIDReport").
  config.RegisterLibrary = [](TProcedureZUL& registry) {
    REGISTER_LIBRARY(registry);
    // Reports print over the open school with its own reports and currency mask.
    RegisterReportProcedures(registry, [] {
      return TReportContext{
          DefaultDataBase::Required(), AppResources(), {CurrencyMask(), CalculaIdentificadorAcreedor}};
    });
  };
  config.OpenSelectionAtStart = true;
  // Indexes declared since a company file was made are added when it is opened.
  config.SchemaUpkeep = [](TDataBaseZUL& db) { EnsureSchemaIndexes(db); };
}
