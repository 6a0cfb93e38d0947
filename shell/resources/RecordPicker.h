#pragma once
// A framework data form used as a record picker: the caller may position it on a
// record first, shows it modally and then reads the picked record's values. The
// form model answers both requests (TZULForm::LocateRecord, PickedValues); the modal
// showing belongs to the desktop, which plugs it in at start-up. Without it a form
// cannot be shown and every pick is cancelled.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/core/Seam.h"

class TZULForm;

// Modal results.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Where to position the form before it is shown.
struct TLocateStruct {
  QString fieldName;
  QVariant value;
  quint8 flag = 0;
  int option = 0;
};

// The mode the centre label and the rules pick records with (the modes' meaning
// belongs to the framework).
inline constexpr int kPickModeSelection = 4;

// What the form is shown for: the mode and the record asked for, if any.
struct TPickRequest {
  int mode = 0;
  std::optional<TLocateStruct> locate;
};

// Shows the form modally and returns its modal result.
using TFormModalShower = std::function<int(TZULForm& form, const TPickRequest& request)>;

// The desktop plugs its shower; without one every pick is cancelled (mrCancel). This
// is the program's one record-picker seam: the main window plugs it once, and the
// rules pick through it (domain/dispatch/NodePicker.h).
Seam<TFormModalShower>& FormModalShowerSeam();

// With `locate`, positions the form on the record whose `fieldName` holds `value`
// (the form stays where it was when there is none), then shows it modally with the
// mode; returns the modal result.
int PickRecord(TZULForm& form, int mode, bool locate, const QVariant& value, const QString& fieldName,
               int option = 0);

// The value of a field (without regard to case) of the form's current record;
// nothing when the form has no current record or no such field.
std::optional<QVariant> GetPickedValue(const TZULForm& form, const QString& fieldName);
