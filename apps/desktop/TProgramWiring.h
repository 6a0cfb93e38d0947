#pragma once
// The program's start-up wiring, the same for every edition and for whatever starts
// the program: lumapro's main, the window tests, the benchmarks and the screenshot
// program. While it lives the process has the person's dialogs and the modal runner
// (by the kind of person), the question and deletion-option windows, the login and
// progress windows, the print preview and printers (desktop), the concept-text editor and its data-source
// class "TEXTO_CONCEPTO", the company declarations, the currency text of the grids and controls, the process
// windows the edition offers, and AppConfig() configured for the edition on its program folder with the
// rules' procedures and the schema's upkeep. The main window comes after it. Going, it puts back every seam
// it plugged and frees the configuration.

#include <QString>
#include <memory>
#include <optional>

#include "domain/concepts/ConceptTextSource.h"
#include "domain/dispatch/Ask.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/reportcards/GradeSource.h"
#include "domain/sms/SmsSecretStore.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/windows/ModalRunner.h"
#include "reports/ReportPrinter.h"
#include "services/online/AutomaticUpdate.h"
#include "shell/config/TEdition.h"
#include "shell/progress/TSplash.h"
#include "shell/users/LoginPrompt.h"

class TUnattendedDialogs;

// Who answers the program.
enum class TProgramPerson {
  Desktop,     // Qt dialogs; modal windows wait for the person
  Unattended,  // nobody: questions take their default button, messages go to the error
               // stream and are counted, modal windows close at once
  Scripted,    // the dialogs and modal runner the caller plugged stay (tests)
};

struct TWiringOptions {
  TEdition edition = TEdition::Full();
  QString programFolder;   // empty: the executable folder
  QString executableFile;  // empty: the edition's program in the program folder
  TProgramPerson person = TProgramPerson::Desktop;
};

class TProgramWiring {
public:
  explicit TProgramWiring(TWiringOptions options = {});
  ~TProgramWiring();
  TProgramWiring(const TProgramWiring&) = delete;
  TProgramWiring& operator=(const TProgramWiring&) = delete;

  const TEdition& Edition() const { return m_edition; }
  // Unattended: the errors and warnings reported so far; 0 otherwise.
  int Faults() const;

  // AppConfig() and the rules (RulesEdition) for the edition on a program folder (what
  // the wiring does on its own folder; the screenshot program moves between folders).
  static void Configure(const TEdition& edition, const QString& programFolder,
                        const QString& executableFile = QString());

private:
  TEdition m_edition;
  TUnattendedDialogs* m_unattended = nullptr;
  std::optional<Seam<std::unique_ptr<TDialogs>>::Scoped> m_dialogs;
  std::optional<Seam<TModalRunner>::Scoped> m_runner;
  std::optional<Seam<TAskDialog>::Scoped> m_ask;
  std::optional<Seam<TDeletionChoice>::Scoped> m_deletionChoice;
  std::optional<Seam<TTextoConceptoEditor>::Scoped> m_conceptText;
  std::optional<Seam<TGradesEditor>::Scoped> m_gradeDefinition;
  std::optional<Seam<TReportPrinterFunction>::Scoped> m_reportPrinter;
  std::optional<Seam<TAutomaticUpdate>::Scoped> m_automaticUpdate;
  std::optional<Seam<std::shared_ptr<TSmsSecretStore>>::Scoped> m_smsSecret;
  std::optional<Seam<TLoginPrompt>::Scoped> m_login;
  std::optional<Seam<TSplash::TViewFactory>::Scoped> m_progress;
};
