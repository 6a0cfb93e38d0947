/*
 * Builds a node's form on the application object, hands it to the record-picker seam, and returns
 * ownership of the form only when the user confirms.
 */
#include "domain/dispatch/NodePicker.h"

#include "domain/dispatch/RulesApp.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULForm.h"
#include "shell/resources/RecordPicker.h"

namespace NodePicker {

bool Available() { return FormModalShowerSeam().IsSet(); }

std::unique_ptr<TZULForm> Pick(int node, int mode, const QVariant& preset) {
  // The application object RulesApp holds is preferred, and the main application is the fallback.
  TZULApp* app = RulesApp::Get() != nullptr ? RulesApp::Get() : TZULApp::Main();
  if (!Available() || app == nullptr) {
    throw Exception(QStringLiteral("La selección de registros todavía no está disponible"));
  }
  std::unique_ptr<TZULForm> form(app->ObreComponent(node, nullptr));
  if (!form) return nullptr;
  TSQLDataSet* dataSet = form->DataSet();
  const QString key = dataSet != nullptr ? dataSet->KeyField() : QString();
  // Positioning needs both a non-empty preset and a key field; otherwise the form opens
  // unpositioned.
  const bool locate = !Var::IsNullOrEmpty(preset) && !key.isEmpty();
  if (PickRecord(*form, mode, locate, preset, key) != mrOk) {
    // On cancel, the form is closed before the unique_ptr deletes it.
    form->Close();
    return nullptr;
  }
  return form;
}

}  // namespace NodePicker
