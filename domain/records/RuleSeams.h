#pragma once
// Services that the action procedures use and that later rules supply: the
// current-centre requirement and the refresh of the enrolment form's controls. Each
// is a replaceable slot with the behaviour noted. (Records are picked through
// domain/dispatch/NodePicker.h.)

#include <QString>
#include <functional>

class TSQLDataSet;
class TZULForm;

// Raises when there is no current centre.
using TCurrentCentreCheck = std::function<void()>;
// Brings the enrolment form's controls into line with its record.
using TFormControlsRefresh = std::function<void(TZULForm& form, TSQLDataSet* dataSet)>;

namespace RuleSeams {

// The one current-centre requirement, for the rules and the shell's commands alike:
// raises `message` (by default NoCurrentCentreMessage(), "No ha seleccionado ningún
// centro...") unless there is a current centre (CurrentCentre::CentroActual() above
// 0). A plugged check takes the place of the whole requirement.
void SetCurrentCentreCheck(TCurrentCentreCheck check);
void RequireCurrentCentre();
void RequireCurrentCentre(const QString& message);
QString NoCurrentCentreMessage();

// Without a plugged refresh: the enrolment's activation controls
// (ActivationControls::Refresh), among them the panel "ZULpnlDatosCobroMatricula",
// visible exactly when the box "ZULdbcbDatosCobroEnMatricula" is ticked (the panel
// alone without a dataset).
void SetEnrolmentControlsRefresh(TFormControlsRefresh refresh);
void RefreshEnrolmentControls(TZULForm& form, TSQLDataSet* dataSet);
void ShowEnrolmentPaymentPanel(TZULForm& form);

// Back to the behaviour without plugged services.
void Reset();

}  // namespace RuleSeams
