/*
 * Keeps the process-wide list of named process cores. Register adds a core or replaces one of the
 * same name, ignoring case. Find and Names hide the cores that the lite edition leaves out.
 * RequiredArgument and Report are the helpers cores use on a run.
 */
#include "rules/ProcessCores.h"

#include <vector>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"
#include "rules/ProcessCatalogue.h"
#include "rules/ReportCardCores.h"
#include "rules/RulesEdition.h"
#include "rules/SepaDataCheck.h"

namespace {

std::vector<TProcessCore>& Cores() {
  static std::vector<TProcessCore> cores;
  // On the first use, the list is handed to ProcessSlots under the name "ProcessCores".
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessCores", cores)};
  return cores;
}

// The bank-data check: the report, then the question the report window asks.
void SepaDataCheckProcess(TProcessRun& run) {
  if (run.db == nullptr) throw Exception(QStringLiteral("No hay ninguna base de datos abierta"));
  // The callback reports the lines and then asks whether to apply them; No is the default button,
  // and only Yes returns true.
  SepaDataCheck::RunSepaDataCheck(*run.db, [&run](const QStringList& lines) {
    if (run.report) run.report(lines);
    return Dialogs::Ask(SepaDataCheck::ApplyQuestion(), TDialogIcon::Question, dbYes | dbNo, dbNo) == dbYes;
  });
}

}  // namespace

namespace ProcessCores {

QVariant RequiredArgument(const TProcessRun& run, const QString& name) {
  const QVariant value = run.arguments.value(name);
  // A null or empty value raises "Falta el argumento «name»".
  if (Var::IsNullOrEmpty(value)) throw Exception(QStringLiteral("Falta el argumento «%1»").arg(name));
  return value;
}

void Report(TProcessRun& run, const QStringList& lines) {
  if (run.report) run.report(lines);
}

namespace {

// The lite edition has none of the processes whose procedures it does not register,
// whenever they were registered.
bool Offered(const TProcessCore& core) { return !RulesEdition::Lite() || !RulesEdition::FullOnly(core.name); }

}  // namespace

void Register(TProcessCore core) {
  for (TProcessCore& existing : Cores()) {
    if (existing.name.compare(core.name, Qt::CaseInsensitive) == 0) {
      // Replacing in place keeps the core's position in Names.
      existing = std::move(core);
      return;
    }
  }
  Cores().push_back(std::move(core));
}

const TProcessCore* Find(const QString& name) {
  for (const TProcessCore& core : Cores()) {
    // A matching core that the edition does not offer yields nullptr.
    if (core.name.compare(name, Qt::CaseInsensitive) == 0) return Offered(core) ? &core : nullptr;
  }
  return nullptr;
}

QStringList Names() {
  QStringList names;
  for (const TProcessCore& core : Cores()) {
    if (Offered(core)) names << core.name;
  }
  return names;
}

void Clear() { Cores().clear(); }

// The bank-data check is registered first, then the catalogue's cores, then the report-card cores;
// a later name replaces an earlier one.
void RegisterRuleProcesses() {
  Register({QString(SepaDataCheck::kComprobarDatosSepa),
            QStringLiteral("Comprueba los IBAN y calcula los BIC de la base de datos (normativa SEPA)"),
            {},
            &SepaDataCheckProcess});
  for (const TProcessDefinition& process : ProcessCatalogue::All()) {
    if (process.core) Register(*process.core);
  }
  ReportCardCores::RegisterProcesses();
}

}  // namespace ProcessCores
