/*
 * Builds, once and on first use, the definitions of every process window, and registers their
 * cores with ProcessCores. Make lists the definitions and gives each core the procedure name of
 * its window. RegisterCores first installs the lite-edition test, then registers the SEPA data
 * check, each listed core and the report-card processes.
 */
#include "domain/registration/ProcessCatalogue.h"

#include "domain/attendance/AttendanceCores.h"
#include "domain/dispatch/ProcessCores.h"
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "domain/registration/SchoolProcessCores.h"
#include "domain/reportcards/ReportCardCores.h"
#include "domain/sepa/Norma19Cores.h"
#include "domain/sepa/SepaDataCheck.h"
#include "domain/sms/SmsProcess.h"

namespace ProcessCatalogue {

namespace {

// One line per process window.
std::vector<TProcessDefinition> Make() {
  std::vector<TProcessDefinition> all{
      InvoiceProcesses::InvoiceActionsProcess(),
      InvoiceProcesses::InvoiceRunProcess(),
      Norma19::RemittanceProcess(),
      Norma19::ReturnsProcess(),
      Norma19::SaveFileProcess(),
      Norma19::CancelProcess(),
      AttendanceCores::AddAbsenceProcess(),
      AttendanceCores::DeleteAbsenceProcess(),
      SchoolProcesses::GroupDuplicationProcess(),
      SchoolProcesses::CourseDuplicationProcess(),
      SchoolProcesses::SettlementProcess(),
      SmsProcess::Definition(),
  };
  for (TProcessDefinition& process : all) {
    // A core takes its window's procedure name, so the core and the window go by one name.
    // Definitions without a core keep only their window.
    if (process.core) process.core->name = process.window.procedure;
  }
  return all;
}

}  // namespace

const std::vector<TProcessDefinition>& All() {
  // Make runs once; Launchers and RegisterCores both read this same vector.
  static const std::vector<TProcessDefinition> all = Make();
  return all;
}

void RegisterCores() {
  // RulesEdition::FullOnly is installed before the first core is registered.
  ProcessCores::SetFullOnly(&RulesEdition::FullOnly);
  ProcessCores::Register(SepaDataCheck::Core());
  for (const TProcessDefinition& process : All()) {
    if (process.core) ProcessCores::Register(*process.core);
  }
  ReportCardCores::RegisterProcesses();
}

}  // namespace ProcessCatalogue
