/*
 * Builds the table of named procedures the framework can call and registers it, together with the
 * rule modules, at start-up. RegisteredProcedures assembles the rows: plain actions, one launcher
 * per catalogue process, pluggable names resolved through ActionBodies when called, and relays
 * that forward dataset and form events to EventDispatch. In the lite edition it then drops the
 * rows RulesEdition marks as full-only. REGISTER_LIBRARY hands the application object to RulesApp,
 * sends each row to one of two registries, and then runs the modules' registrations in a fixed
 * order, with the process cores last.
 */
#include "domain/registration/RegisterLibrary.h"

#include "domain/attendance/AbsenceRules.h"
#include "domain/banking/BankProcedures.h"
#include "domain/concepts/ConceptRules.h"
#include "domain/concepts/TObjGridConceptosColor.h"
#include "domain/concepts/TariffRules.h"
#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventDispatch.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RulesApp.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/invoices/InvoiceRules.h"
#include "domain/invoices/MonthFilter.h"
#include "domain/records/ActivationProcedures.h"
#include "domain/records/CentreRules.h"
#include "domain/records/CourseRules.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/EnrolmentRules.h"
#include "domain/records/GroupRules.h"
#include "domain/records/IncidentRules.h"
#include "domain/records/PaymentMethodRules.h"
#include "domain/records/StudentRules.h"
#include "domain/records/TeacherRules.h"
#include "domain/registration/ActionProcedures.h"
#include "domain/registration/Launchers.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "domain/registration/ProcessCatalogue.h"
#include "domain/reportcards/ReportCardCores.h"
#include "domain/reportcards/ReportCardRules.h"
#include "domain/settlements/SettlementRules.h"
#include "platform/zul/TZULApp.h"

namespace {

// A procedure that takes no argument it uses.
TZULProcedure Action(void (*body)()) {
  // The sender and the argument list are dropped, so `body` must need neither.
  return [body](QObject*, const QVariantList&) { body(); };
}

// A procedure whose body a later rule plugs into ActionBodies.
TZULProcedure Pluggable(const QString& name) {
  // Only the name is captured, so the body that runs is chosen by ActionBodies at call time. This
  // lets the row be registered before REGISTER_LIBRARY plugs the bank procedures' bodies.
  return [name](QObject* sender, const QVariantList& args) { ActionBodies::Run(name, sender, args); };
}

TZULProcedure DataSetEvent(TDataSetEvent event) {
  // The event kind is fixed when the row is built. Each call forwards only the framework's
  // arguments; the sender is dropped.
  return [event](QObject*, const QVariantList& args) { EventDispatch::DataSetEvent(event, args); };
}

TZULProcedure FormEvent(TFormEvent event) {
  return [event](QObject*, const QVariantList& args) { EventDispatch::FormEvent(event, args); };
}

TRegisteredProcedure Row(const char16_t* name, const QString& description, bool direct,
                         TZULProcedure procedure) {
  // The full form of a row: a name given as a UTF-16 literal, plus a description and the direct
  // flag.
  return TRegisteredProcedure{QString::fromUtf16(name), description, direct, std::move(procedure)};
}

TRegisteredProcedure Row(const QString& name, TZULProcedure procedure) {
  // Without a description and not direct, so REGISTER_LIBRARY sends the row to the application's
  // own registry.
  return TRegisteredProcedure{name, QString(), false, std::move(procedure)};
}

TRegisteredProcedure Row(const char16_t* name, TZULProcedure procedure) {
  return Row(QString::fromUtf16(name), std::move(procedure));
}

// The procedure that opens a process window (its launch row in Launchers).
TRegisteredProcedure ProcessWindowRow(const TProcessDefinition& process) {
  // The registered name and the name passed to Launchers::Launch are the same string, the window's
  // procedure name. Calling the row therefore opens that process's window.
  const QString name = process.window.procedure;
  TRegisteredProcedure row{name, process.description, process.direct,
                           [name](QObject*, const QVariantList&) { Launchers::Launch(name); }};
  // Only these rows set the flag; every other builder leaves it false.
  row.processWindow = true;
  return row;
}

TRegisteredProcedure PluggableRow(const char16_t* name, const QString& description = QString(),
                                  bool direct = false) {
  const QString text = QString::fromUtf16(name);
  // One string serves as both the registered name and the key ActionBodies::Run receives.
  return TRegisteredProcedure{text, description, direct, Pluggable(text)};
}

// The rules of incidents, absences, report cards, grades and settlements: the full
// edition's; the lite edition leaves their identifiers without rules, also after a
// full registration earlier in the same process.
void RegisterFullOnlyRules() {
  if (!RulesEdition::Lite()) {
    SettlementRules::RegisterRules();
    AbsenceRules::RegisterRules();
    IncidentRules::RegisterRules();
    ReportCardRules::RegisterRules();
    return;
  }
  // Lite edition: each full-only data object loses its rules for every dataset event numbered from
  // 0 up to StateChange, and its data-change rule too.
  for (const int id : RulesEdition::kFullOnlyDataObjects) {
    for (int e = 0; e <= static_cast<int>(TDataSetEvent::StateChange); ++e)
      EventRules::Unregister(static_cast<TDataSetEvent>(e), id);
    EventRules::UnregisterDataChange(id);
  }
}

// The painter of a form's list grid; the absences list also gets its day picker (the
// lite edition has no attendance).
void SetUpGrid(TZULForm& form, int, int formId) {
  // The day picker is added only when ConfiguraGrid reports success. The second parameter is not
  // used.
  if (ConfiguraGrid(form, formId) && formId == DataObjects::Form::kFaltasAsistencia && !RulesEdition::Lite())
    AbsenceRules::ConfigureAbsenceDate(form);
}

}  // namespace

std::vector<TRegisteredProcedure> RegisteredProcedures() {
  using E = TDataSetEvent;
  // Row order is the registration order, and REGISTER_LIBRARY keeps it.
  std::vector<TRegisteredProcedure> rows;
  rows.push_back(Row(u"ControlActiuNomesQuanNoModifiqui",
                     QStringLiteral("El control passat estara ENABLED si el DataSet no està modificant.\n"
                                    "PRME01 : TWinControl\nPRME02 : TDataSet"),
                     true, Action(&ActionProcedures::ControlActiuNomesQuanNoModifiqui)));
  // One launcher row per catalogue process, in the catalogue's order; name, description and direct
  // flag come from the definition.
  for (const TProcessDefinition& process : ProcessCatalogue::All()) rows.push_back(ProcessWindowRow(process));
  // Pluggable rows with no description; not direct, so they go to the application's registry.
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVO_CENTRO"));
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVO_CURSO"));
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVA_CLASE"));
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVA_MATRICULA"));
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVO_PROFESOR"));
  rows.push_back(PluggableRow(u"CAMBIO_ACTIVO_ALUMNO"));
  rows.push_back(
      Row(u"CAMBIO_DATOS_COBRO_MATRICULA", Action(&ActionProcedures::EnrolmentPaymentDataChanged)));
  rows.push_back(
      Row(ReportCardCores::kCambioBloqueadoBoletin, Action(&ActionProcedures::CambioBloqueadoBoletin)));
  rows.push_back(
      Row(ReportCardCores::kImportarFormatoBoletin, Action(&ActionProcedures::ImportarFormatoBoletin)));
  rows.push_back(
      Row(u"FACTURA_CUE_QUITA_MATRICULA", Action(&ActionProcedures::InvoiceQueueRemovesEnrolment)));
  rows.push_back(PluggableRow(
      u"FILTRO_MES_FACTURAR",
      QStringLiteral(
          "Abre Formulario para poder seleccionar MES/AÑO a facturar:\n"
          "0PRMS01: Campo de la base de datos del mes \n"
          "PRMS02: Texto para indicar al filtro\n"
          "PRMS03: Mes en número\n"
          "PRMS04: Año\n"
          "PRMS05: Si existe la protección para evitar duplicados en opciones, valor TRUE, sinó un 0\n"
          "PRMS06: SQL del filtro en función del PRMS05, para si se quiere aplicar directamente")));
  rows.push_back(PluggableRow(u"FACTURAR_MES", MonthFilter::BillMonthDescription()));
  rows.push_back(PluggableRow(u"MATRICULAR_ALUMNO"));
  rows.push_back(PluggableRow(u"GeneraDatosMandato",
                              QStringLiteral("PRME01 : Nom del camp que conté la referencia del mandato\n"
                                             "PRME02 : Nom del camp que conté la fecha del mandato"),
                              true));
  rows.push_back(PluggableRow(u"BuscarCodigoBIC",
                              QStringLiteral("PRME01 : Nom del camp que conté el IBAN\n"
                                             "PRME02 : Nom del camp que contindrà el codi BIC"),
                              true));
  rows.push_back(PluggableRow(u"MUESTRA_CENTRO_ACTUAL"));
  // One relay per dataset event. The names differ only in the event, which is fixed in each row's
  // procedure.
  rows.push_back(Row(u"ProcedureZULDataEvent_BEFOREOPEN", DataSetEvent(E::BeforeOpen)));
  rows.push_back(Row(u"ProcedureZULDataEvent_BEFOREEDIT", DataSetEvent(E::BeforeEdit)));
  rows.push_back(Row(u"ProcedureZULDataEvent_BEFOREPOST", DataSetEvent(E::BeforePost)));
  rows.push_back(Row(u"ProcedureZULDataEvent_BEFOREDELETE", DataSetEvent(E::BeforeDelete)));
  rows.push_back(Row(u"ProcedureZULDataEvent_BEFOREINSERT", DataSetEvent(E::BeforeInsert)));
  rows.push_back(Row(u"ProcedureZULDataEvent_AFTEROPEN", DataSetEvent(E::AfterOpen)));
  rows.push_back(Row(u"ProcedureZULDataEvent_AFTEREDIT", DataSetEvent(E::AfterEdit)));
  rows.push_back(Row(u"ProcedureZULDataEvent_AFTERPOST", DataSetEvent(E::AfterPost)));
  rows.push_back(Row(u"ProcedureZULDataEvent_AFTERDELETE", DataSetEvent(E::AfterDelete)));
  rows.push_back(Row(u"ProcedureZULDataEvent_AFTERINSERT", DataSetEvent(E::AfterInsert)));
  rows.push_back(Row(u"ProcedureZULDataEvent_STATECHANGE", DataSetEvent(E::StateChange)));
  rows.push_back(Row(u"ProcedureZULDataChangeEvent_DATACHANGE",
                     [](QObject*, const QVariantList& args) { EventDispatch::DataChange(args); }));
  rows.push_back(Row(u"ProcedureZULFormEvent_CREATE", FormEvent(TFormEvent::Create)));
  rows.push_back(Row(u"ProcedureZULFormEvent_DESTROY", FormEvent(TFormEvent::Destroy)));
  if (RulesEdition::Lite())
    std::erase_if(rows, [](const TRegisteredProcedure& row) { return RulesEdition::FullOnly(row.name); });
  return rows;
}

void REGISTER_LIBRARY(TProcedureZUL& registry) {
  TZULApp* app = TZULApp::Main();
  // RulesApp receives the pointer even when it is null.
  RulesApp::Set(app);
  // Without an application object, both kinds of row end up in `registry`.
  TProcedureZUL& own = app != nullptr ? app->Procedures() : registry;
  for (TRegisteredProcedure& row : RegisteredProcedures()) {
    (row.direct ? registry : own).RegisterProcedure(row.name, row.description, std::move(row.procedure));
  }
  // Bank procedure bodies are plugged only after the pluggable rows exist; their names reach them
  // through Pluggable at call time.
  RegisterBankProcedures(&ActionBodies::Plug);
  CurrentCentre::RegisterRules();
  StudentRules::RegisterRules();
  TeacherRules::RegisterRules();
  CourseRules::RegisterRules();
  GroupRules::RegisterRules();
  EnrolmentRules::RegisterRules();
  ActivationProcedures::RegisterRules();
  ConceptRules::RegisterRules();
  // The grid painter is installed before the full-only step, which may still make SetUpGrid skip
  // the absence date picker.
  EventRules::SetGridSetup(&SetUpGrid);
  TariffRules::RegisterRules();
  CentreRules::RegisterRules();
  InvoiceRules::RegisterRules();
  PaymentMethodRules::RegisterRules();
  // Comes after all the shared modules and before the process cores.
  RegisterFullOnlyRules();
  ProcessCatalogue::RegisterCores();
}

extern "C" void REGISTER_LIBRARY(TProcedureZUL* registry) {
  // A null registry registers nothing, and RulesApp is not set either.
  if (registry != nullptr) REGISTER_LIBRARY(*registry);
}
