/*
 * Gathers the process definitions into one list, built once, and registers their cores. Make names
 * each core after its window's procedure, so a window and its core always share a name.
 * RegisterCores sets the full-only predicate, then registers the bank-data check, the cores of the
 * list and the report-card cores, in that order.
 */
#include "rules/ProcessCatalogue.h"

#include "rules/AttendanceCores.h"
#include "rules/InvoiceProcesses.h"
#include "rules/LiteEditionProcesses.h"
#include "rules/Norma19Cores.h"
#include "rules/ProcessCores.h"
#include "rules/ReportCardCores.h"
#include "rules/SchoolProcessCores.h"
#include "rules/SepaDataCheck.h"
#include "rules/SmsProcess.h"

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
    // Definitions without a core only contribute a window.
    if (process.core) process.core->name = process.window.procedure;
  }
  return all;
}

}  // namespace

const std::vector<TProcessDefinition>& All() {
  static const std::vector<TProcessDefinition> all = Make();
  return all;
}

void RegisterCores() {
  ProcessCores::SetFullOnly(&RulesEdition::FullOnly);
  ProcessCores::Register(SepaDataCheck::Core());
  for (const TProcessDefinition& process : All()) {
    // Register replaces a core of the same name, so a later registration overrides an earlier one.
    if (process.core) ProcessCores::Register(*process.core);
  }
  ReportCardCores::RegisterProcesses();
}

}  // namespace ProcessCatalogue
