/*
 * Holds three hooks that the application can replace: the current-centre check, the record picker
 * and the refresh of enrolment controls. All three live in one static state that Reset restores to
 * unset. Without a hook, the centre check and the refresh fall back to built-in behaviour, and
 * picking a record raises.
 */
#include "rules/RuleSeams.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TZULForm.h"
#include "rules/CurrentCentre.h"

namespace {

struct Seams {
  TCurrentCentreCheck currentCentreCheck;
  TRecordPicker recordPicker;
  TFormControlsRefresh enrolmentRefresh;
};

Seams& State() {
  static Seams seams;
  return seams;
}

}  // namespace

namespace RuleSeams {

void SetCurrentCentreCheck(TCurrentCentreCheck check) { State().currentCentreCheck = std::move(check); }

void RequireCurrentCentre() { RequireCurrentCentre(NoCurrentCentreMessage()); }

void RequireCurrentCentre(const QString& message) {
  // An installed check replaces the default completely, so `message` is used only when no check is
  // set.
  if (const TCurrentCentreCheck check = State().currentCentreCheck) {
    check();
    return;
  }
  // A current centre of 0 or below means none is selected.
  if (CurrentCentre::CentroActual() <= 0) throw Exception(message);
}

QString NoCurrentCentreMessage() {
  return QStringLiteral(
      "No ha seleccionado ningún centro\n\nPara poder realizar esta acción necesita un centro "
      "predeterminado");
}

void SetRecordPicker(TRecordPicker picker) { State().recordPicker = std::move(picker); }

bool HasRecordPicker() { return static_cast<bool>(State().recordPicker); }

std::unique_ptr<TZULForm> PickRecord(int node, int mode, const QVariant& preset) {
  const TRecordPicker picker = State().recordPicker;
  // Without a picker, asking for a record raises instead of returning null.
  if (!picker) throw Exception(QStringLiteral("La selección de registros todavía no está disponible"));
  return picker(node, mode, preset);
}

void SetEnrolmentControlsRefresh(TFormControlsRefresh refresh) {
  State().enrolmentRefresh = std::move(refresh);
}

void RefreshEnrolmentControls(TZULForm& form, TSQLDataSet* dataSet) {
  if (const TFormControlsRefresh refresh = State().enrolmentRefresh) {
    refresh(form, dataSet);
    return;
  }
  // Without a hook, only the payment panel is updated.
  ShowEnrolmentPaymentPanel(form);
}

void ShowEnrolmentPaymentPanel(TZULForm& form) {
  TZULControl* box = form.FindControl(QStringLiteral("ZULdbcbDatosCobroEnMatricula"));
  TZULControl* panel = form.FindControl(QStringLiteral("ZULpnlDatosCobroMatricula"));
  // The panel's visibility follows the checkbox; nothing changes when either control is missing.
  if (box != nullptr && panel != nullptr) panel->SetVisible(box->Checked());
}

void Reset() { State() = Seams(); }

}  // namespace RuleSeams
