/*
 * Keeps the two pluggable services in one function-local state, and falls back to built-in
 * behaviour when a slot is empty. RequireCurrentCentre and RefreshEnrolmentControls each copy the
 * plugged function, call it and return. Only when nothing is plugged do they run the default
 * centre test or the activation-controls refresh. Reset empties both slots, and so does the reset
 * handed to ProcessSlots on the first State() call.
 */
#include "domain/records/RuleSeams.h"

#include "domain/records/ActivationControls.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TZULForm.h"

namespace {

struct Seams {
  TCurrentCentreCheck currentCentreCheck;
  TFormControlsRefresh enrolmentRefresh;
};

// The registration runs once, on the first call to any RuleSeams function. Its second lambda
// reports true while either seam is plugged.
Seams& State() {
  static Seams seams;
  static const ProcessSlots::Registration slot{
      {"RuleSeams", ProcessSlots::TKind::State, [] { seams = Seams(); },
       [] { return seams.currentCentreCheck || seams.enrolmentRefresh; }}};
  return seams;
}

}  // namespace

namespace RuleSeams {

void SetCurrentCentreCheck(TCurrentCentreCheck check) { State().currentCentreCheck = std::move(check); }

void RequireCurrentCentre() { RequireCurrentCentre(NoCurrentCentreMessage()); }

void RequireCurrentCentre(const QString& message) {
  // The check is copied out of the state before it runs, so a check that replaces or clears the
  // seam while running still completes.
  if (const TCurrentCentreCheck check = State().currentCentreCheck) {
    check();
    return;
  }
  // A centre of 0 or below counts as none.
  if (CurrentCentre::CentroActual() <= 0) throw Exception(message);
}

QString NoCurrentCentreMessage() {
  return QStringLiteral(
      "No ha seleccionado ningún centro\n\nPara poder realizar esta acción necesita un centro "
      "predeterminado");
}

void SetEnrolmentControlsRefresh(TFormControlsRefresh refresh) {
  State().enrolmentRefresh = std::move(refresh);
}

void RefreshEnrolmentControls(TZULForm& form, TSQLDataSet* dataSet) {
  if (const TFormControlsRefresh refresh = State().enrolmentRefresh) {
    refresh(form, dataSet);
    return;
  }
  // With a dataset the whole activation refresh runs; without one, only the payment panel's
  // visibility is set.
  if (dataSet != nullptr) {
    ActivationControls::Refresh(form, *dataSet, TEntidadActiva::Matricula);
  } else {
    ShowEnrolmentPaymentPanel(form);
  }
}

void ShowEnrolmentPaymentPanel(TZULForm& form) {
  TZULControl* box = form.FindControl(QStringLiteral("ZULdbcbDatosCobroEnMatricula"));
  TZULControl* panel = form.FindControl(QStringLiteral("ZULpnlDatosCobroMatricula"));
  // If either control is missing from the form, nothing changes.
  if (box != nullptr && panel != nullptr) panel->SetVisible(box->Checked());
}

void Reset() { State() = Seams(); }

}  // namespace RuleSeams
