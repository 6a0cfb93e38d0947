/*
 * Finds the data-bound controls under a container and sets their enabled state. Both public
 * enabling functions resolve the container through ContainerOrPanel, which falls back to the data
 * panel of the calling procedure's form. They then take DataControls, which are the container and
 * its descendants filtered to field-editing kinds. With no container and no calling form or panel,
 * nothing changes.
 */
#include "domain/dispatch/FormControls.h"

#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TZULForm.h"

namespace FormControls {

namespace {

// The controls that edit a field, as opposed to labels, buttons, panels and grids.
bool IsDataControl(const TZULControl& control) {
  switch (control.Kind()) {
    case TZULControlKind::DBCheckBox:
    case TZULControlKind::DBEdit:
    case TZULControlKind::DBMemo:
    case TZULControlKind::DBDate:
    case TZULControlKind::DBTime:
    case TZULControlKind::DBLookup:
    case TZULControlKind::DBRadioGroup:
      return true;
    default:
      return false;
  }
}

TZULControl* ContainerOrPanel(TZULControl* container) {
  if (container != nullptr) return container;
  TZULForm* form = TProcedureContext::Calling().form;
  return form != nullptr ? DataPanel(*form) : nullptr;
}

// The container and every control below it that edits a field.
QList<TZULControl*> DataControls(TZULControl* container) {
  QList<TZULControl*> controls;
  if (container == nullptr) return controls;
  // findChildren searches recursively, so controls nested in sub-panels count. Prepending lets a
  // single data control be passed as its own container.
  QList<TZULControl*> all = container->findChildren<TZULControl*>();
  all.prepend(container);
  for (TZULControl* control : all) {
    if (IsDataControl(*control)) controls.append(control);
  }
  return controls;
}

bool SameField(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TZULControl* DataPanel(TZULForm& form) { return form.FindControl(QStringLiteral("PControlsEntradaDades")); }

TZULForm* FormOf(QObject* object) {
  // The walk starts with the object itself and climbs the QObject parent chain.
  for (; object != nullptr; object = object->parent()) {
    if (auto* form = qobject_cast<TZULForm*>(object)) return form;
  }
  return nullptr;
}

void HabilitaControlesDatos(TZULControl* container, const QString& campo, bool habilitado) {
  for (TZULControl* control : DataControls(ContainerOrPanel(container))) {
    // An empty campo matches every data control.
    if (campo.isEmpty() || SameField(control->DataField(), campo)) control->SetEnabled(habilitado);
  }
}

void HabilitaCampos(TZULControl* container, const QStringList& campos, bool excluyente, bool habilitado) {
  for (TZULControl* control : DataControls(ContainerOrPanel(container))) {
    bool listed = false;
    for (const QString& campo : campos) {
      if (!campo.trimmed().isEmpty() && SameField(campo, control->DataField())) listed = true;
    }
    if (listed) {
      control->SetEnabled(habilitado);
    } else if (excluyente) {
      // Worked example: with campos {"Nombre"}, excluyente and habilitado false, the Nombre
      // control is disabled and every other data control is enabled.
      control->SetEnabled(!habilitado);
    }
  }
}

}  // namespace FormControls
