/*
 * Attaches the incident form's rules to the incidents' data object. A before-post check makes the
 * named records share one centre and keeps the resolution stamp in step with the resolved flag. A
 * before-delete question guards automatic incidents. The data controls are enabled both on state
 * changes and on whole-record data changes. Controles runs from both events, so the editable
 * fields follow the editing state as well as the record shown.
 */
#include "domain/records/IncidentRules.h"

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/FormControls.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/CentreLookups.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace IncidentRules {

namespace {

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

// A null key reads as 0, which MismoCentro receives for any key the incident lacks.
int Key(TSQLDataSet& dataSet, const char* name) {
  const TField& field = F(dataSet, name);
  return field.IsNull() ? 0 : field.AsInteger();
}

void BeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // The transaction is required first, so nothing is checked or stamped outside one.
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  if (!CentreLookups::MismoCentro(db, Key(dataSet, "IDCentroT11"), Key(dataSet, "IDCursoT11"),
                                  Key(dataSet, "IDGrupoT11"), Key(dataSet, "IDIncidenciaT11"), 0,
                                  Key(dataSet, "IDMatriculaT11"), Key(dataSet, "IDAlumnoT11")))
    throw Exception(QStringLiteral("Algunos valores pertenecen a CENTROS DISTINTOS"));
  // An unresolved incident loses its stamp. A resolved one gets today's date only while the stamp
  // is empty, so posting a resolved incident again keeps its first resolution time.
  TField& stamp = F(dataSet, "DiaHoraResolucionT11");
  if (!F(dataSet, "ResueltaT11").AsBoolean())
    stamp.SetValue(Var::Null());
  else if (stamp.IsNull())
    stamp.SetValue(Var::FromDate(DayDate::Now()));
}

void BeforeDelete(TSQLDataSet& dataSet) {
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  // Only automatic incidents ask, and any answer but Yes (the default is No) raises EAbort; other
  // incidents are deleted without a question.
  if (F(dataSet, "AutomaticaT11").AsBoolean() &&
      Dialogs::Ask(
          QStringLiteral("Esta es una Incidéncia AUTOMÁTICA\n\n¿Seguro que desea ELIMINAR la incidencia?"),
          TDialogIcon::Warning, dbYes | dbNo, dbNo) != dbYes)
    throw EAbort();
}

// An automatic incident lets only its text, resolution and type be changed; the
// automatic flag itself is never typed.
void Controles(TSQLDataSet& dataSet) {
  // Without a form, a data panel or an open dataset, the controls are left untouched.
  TZULForm* form = FormControls::FormOf(&dataSet);
  TZULControl* panel = form != nullptr ? FormControls::DataPanel(*form) : nullptr;
  if (panel == nullptr || !dataSet.Active()) return;
  // An empty dataset takes the general branch, which enables all data controls.
  if (!dataSet.IsEmpty() && F(dataSet, "AutomaticaT11").AsBoolean())
    FormControls::HabilitaCampos(panel,
                                 {QStringLiteral("IncidenciaT11"), QStringLiteral("ResueltaT11"),
                                  QStringLiteral("IDTipoIncidenciaT11")},
                                 true, true);
  else
    FormControls::HabilitaControlesDatos(panel, QString(), true);
  // This runs after either branch, so the automatic flag stays read-only in both.
  FormControls::HabilitaControlesDatos(panel, QStringLiteral("AutomaticaT11"), false);
}

}  // namespace

void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kIncidencias;
  EventRules::Register(E::BeforePost, id, QStringLiteral("IncidenciaValida"),
                       [](TSQLDataSet& dataSet, int) { BeforePost(dataSet); });
  EventRules::Register(E::BeforeDelete, id, QStringLiteral("BorraIncidencia"),
                       [](TSQLDataSet& dataSet, int) { BeforeDelete(dataSet); });
  EventRules::Register(E::StateChange, id, QStringLiteral("ControlesIncidencia"),
                       [](TSQLDataSet& dataSet, int) { Controles(dataSet); });
  EventRules::RegisterDataChange(id, QStringLiteral("ControlesIncidencia"),
                                 [](TDataSource& source, TField* field, int) {
                                   // Only whole-record changes, which come with no field, refresh
                                   // the controls; an edit of one field leaves them as they are.
                                   if (field != nullptr) return;
                                   if (TSQLDataSet* dataSet = source.DataSet()) Controles(*dataSet);
                                 });
}

}  // namespace IncidentRules
