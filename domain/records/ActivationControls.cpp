/*
 * Keeps a data form's activation controls in step with its current record. Refresh reads the
 * entity's flag field, sets the button to the opposite change, opens the data panel for active or
 * inserting records, and adds touches for enrolments and students. RegisterRules hooks Refresh to
 * the state changes and data changes of each entity's form.
 */
#include "domain/records/ActivationControls.h"

#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/FormControls.h"
#include "domain/records/Activation.h"
#include "domain/records/RuleSeams.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace ActivationControls {

namespace {

const QString kRuleName = QStringLiteral("ControlesActivacion");

void RefreshOf(TSQLDataSet& dataSet, TEntidadActiva entidad) {
  // The form is found from the dataset. A dataset with no form is left alone.
  if (TZULForm* form = FormControls::FormOf(&dataSet)) Refresh(*form, dataSet, entidad);
}

}  // namespace

void Refresh(TZULForm& form, TSQLDataSet& dataSet, TEntidadActiva entidad) {
  if (!dataSet.Active()) return;
  const TActiveRecord& record = Activation::Record(entidad);
  // An empty dataset counts as inactive. AltaBaja(entidad, true) then gives the "Dar de Alta"
  // caption.
  const bool active = !dataSet.IsEmpty() && dataSet.FieldByName(record.flagField).AsBoolean();
  const bool inserting = dataSet.State() == TDataSetState::dsInsert;

  if (TZULControl* button = form.FindControl(QStringLiteral("ZULsbAltaBaja"))) {
    button->SetCaption(Activation::AltaBaja(entidad, !active).caption);
    // The button stays disabled while the record is being edited or inserted.
    button->SetEnabled(!dataSet.Modifying());
  }
  if (TZULControl* panel = FormControls::DataPanel(form))
    FormControls::HabilitaControlesDatos(panel, QString(), active || inserting);
  if (entidad == TEntidadActiva::Matricula) RuleSeams::ShowEnrolmentPaymentPanel(form);
  if (entidad == TEntidadActiva::Alumno) {
    // The code is given on posting.
    if (TZULControl* code = form.FindControl(QStringLiteral("ZULdbeCodigoAlumno")))
      code->SetEnabled(!inserting);
  }
}

void RegisterRules() {
  for (const TEntidadActiva entidad :
       {TEntidadActiva::Centro, TEntidadActiva::Curso, TEntidadActiva::Grupo, TEntidadActiva::Matricula,
        TEntidadActiva::Alumno, TEntidadActiva::Profesor}) {
    // The form's rules are keyed by the same dataObject the activation table holds.
    const int id = Activation::Record(entidad).dataObject;
    // The students form follows its record only.
    if (entidad != TEntidadActiva::Alumno) {
      EventRules::Register(TDataSetEvent::StateChange, id, kRuleName,
                           [entidad](TSQLDataSet& dataSet, int) { RefreshOf(dataSet, entidad); });
    }
    EventRules::RegisterDataChange(id, kRuleName, [entidad](TDataSource& source, TField* field, int) {
      // Changes to single fields are ignored. Only a call with no field triggers a refresh.
      if (field != nullptr) return;
      if (TSQLDataSet* dataSet = source.DataSet()) RefreshOf(*dataSet, entidad);
    });
  }
}

}  // namespace ActivationControls
