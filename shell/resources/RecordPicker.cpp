#include "shell/resources/RecordPicker.h"

#include "platform/zul/TParametres.h"
#include "platform/zul/TZULForm.h"

Seam<TFormModalShower>& FormModalShowerSeam() {
  static Seam<TFormModalShower> seam("FormModalShower");
  return seam;
}

int PickRecord(TZULForm& form, int mode, bool locate, const QVariant& value, const QString& fieldName,
               int option) {
  TPickRequest request;
  request.mode = mode;
  if (locate) {
    request.locate = TLocateStruct{fieldName, value, 1, option};
    form.LocateRecord(fieldName, value);
  }
  // A copy: the shower may plug another one while the form is up.
  const TFormModalShower shower = FormModalShowerSeam().Get();
  return shower ? shower(form, request) : mrCancel;
}

std::optional<QVariant> GetPickedValue(const TZULForm& form, const QString& fieldName) {
  // The answer comes as a parameter list, whose names compare without regard to case.
  TParametres answer;
  const QVariantMap values = form.PickedValues();
  for (auto it = values.cbegin(); it != values.cend(); ++it) answer.AddParam(it.key(), it.value());
  if (!answer.ParamExists(fieldName)) return std::nullopt;
  return answer.GetParametreValue(fieldName);
}
