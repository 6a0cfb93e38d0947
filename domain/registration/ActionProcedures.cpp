/*
 * Holds the action procedures that buttons and field changes call. Each reads its target from
 * procedure parameters or the calling context, and returns quietly when that target is missing.
 * Two of them only set a control or clear a field, and leave posting to the user. The enrolment
 * one asks before accepting specific payment data, then refreshes the controls through RuleSeams.
 * The report-card ones ask first, then lock, unlock or copy a format through ReportCardCores.
 */
#include "domain/registration/ActionProcedures.h"

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventArgs.h"
#include "domain/dispatch/NodePicker.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/RuleSeams.h"
#include "domain/reportcards/ReportCardCores.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/resources/RecordPicker.h"

namespace ActionProcedures {

namespace {

// Only edit and insert count; every other state counts as not editing.
bool Editing(const TSQLDataSet& dataSet) {
  return dataSet.State() == TDataSetState::dsEdit || dataSet.State() == TDataSetState::dsInsert;
}

}  // namespace

void ControlActiuNomesQuanNoModifiqui() {
  auto* control = qobject_cast<TZULControl*>(EventArgs::ParamObject(PRM::Argument(1)));
  TSQLDataSet* dataSet = EventArgs::DataSetOf(EventArgs::ParamObject(PRM::Argument(2)));
  // If either object is missing, the control is left as it is.
  if (control == nullptr || dataSet == nullptr) return;
  control->SetEnabled(!Editing(*dataSet));
}

void InvoiceQueueRemovesEnrolment() {
  TSQLDataSet* line = TProcedureContext::Calling().dataSet;
  if (line == nullptr) return;
  // Edit is entered only when the line is not already being modified, so an insert in progress
  // keeps its state.
  if (!line->Modifying()) line->Edit();
  line->FieldByName(QStringLiteral("IDConceptoMatriculaT16")).SetValue(Var::Null());
}

void EnrolmentPaymentDataChanged() {
  const TProcedureContext calling = TProcedureContext::Calling();
  TZULForm* form = calling.form;
  if (form == nullptr) return;
  TSQLDataSet* enrolment = calling.dataSet;
  // With no calling dataset, the form's own dataset is taken as the enrolment.
  if (enrolment == nullptr) enrolment = form->DataSet();

  TZULControl* box = form->FindControl(QStringLiteral("ZULdbcbDatosCobroEnMatricula"));
  // The question comes only when the box is ticked while DatosCobroEnMatriculaT02 does not yet
  // hold true, so an already saved choice is not questioned again.
  if (box != nullptr && box->Kind() == TZULControlKind::DBCheckBox && box->Checked() &&
      enrolment != nullptr &&
      !enrolment->FieldByName(QStringLiteral("DatosCobroEnMatriculaT02")).AsBoolean()) {
    const QString question = QStringLiteral(
        "ATENCIÓN:\n\nLos datos de cobro en la matrícula solamente se suelen introducir\n"
        "en ciertos casos especiales.\nNormalmente la mejor opción es tenerlos en la ficha del alumno.\n\n"
        "¿Seguro que quiere introducir datos de cobro específicos para esta matrícula?");
    // Any answer other than Yes unticks the box; No is the default.
    if (Dialogs::Ask(question, TDialogIcon::Warning, dbYes | dbNo, dbNo) != dbYes) box->SetChecked(false);
  }
  // The refresh runs whatever the answer, so the controls follow the box's final state.
  RuleSeams::RefreshEnrolmentControls(*form, enrolment);
}

void CambioBloqueadoBoletin() {
  const TProcedureContext calling = TProcedureContext::Calling();
  TSQLDataSet* card = calling.QueryDataSet();
  if (card == nullptr) return;
  // A record with pending changes is refused before anything is asked.
  if (card->Modifying()) {
    throw Exception(
        QStringLiteral("No puede modificar el estado si está modificando el registro\n\n"
                       "Primero debe aceptar o cancelar las modificaciones"));
  }
  // Without a current record there is nothing to lock.
  if (!card->Active() || card->IsEmpty()) return;

  const bool locked = card->FieldByName(QStringLiteral("BloqueadoT24")).AsBoolean();
  // Yes is the default here; any other answer changes nothing.
  if (Dialogs::Ask(ReportCardCores::AskLock(locked), TDialogIcon::Warning, dbYes | dbNo, dbYes) != dbYes)
    return;
  ReportCardCores::ToggleLock(RuleDataBase::Of(*card),
                              card->FieldByName(QStringLiteral("IDBoletinNotasT24")).AsInteger());
  // The calling query is re-run so that the card shows its new lock state.
  calling.query->RefrescaSQL();
}

void ImportarFormatoBoletin() {
  TSQLDataSet* card = TProcedureContext::Calling().QueryDataSet();
  if (card == nullptr) return;
  // Raises when no picker is available, before any dialog opens.
  if (!NodePicker::Available()) {
    throw Exception(
        QStringLiteral("La selección de formatos de boletín (IMPORTAR_FORMATO_BOLETIN) todavía no está "
                       "disponible"));
  }
  const std::unique_ptr<TZULForm> formats =
      NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection);
  if (!formats) return;
  // The format is read from the picked form's "DadesQry" component; failing that, from the form's
  // main dataset.
  TSQLDataSet* format = EventArgs::DataSetOf(formats->Component(QStringLiteral("DadesQry")));
  if (format == nullptr) format = formats->DataSet();
  // A cancelled pick, or a format dataset that is closed or empty, ends here without a question.
  if (format == nullptr || !format->Active() || format->IsEmpty()) return;

  // Copying overwrites the card's items: No is the safe default.
  if (Dialogs::Ask(QStringLiteral("¿Copiar el formato seleccionado a este registro?"), TDialogIcon::Question,
                   dbYes | dbNo, dbNo) != dbYes) {
    return;
  }
  // The card is put in edit, so the copied values stay pending until the user posts.
  if (!Editing(*card)) card->Edit();
  ReportCardCores::CopyFormat(*card, *format);
}

}  // namespace ActionProcedures
