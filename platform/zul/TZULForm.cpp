/*
 * Implements the control and form model. Each TZULControl setter stores a new value and emits
 * changed only when the value really differs. Name lookups are depth-first searches over the
 * QObject children, comparing names without regard to case. TZULForm keeps its named components
 * through QPointer and creates controls as children of itself or of a parent control. RunButton
 * publishes a procedure context and sets the PRME arguments before it executes the bound
 * procedure. Close raises the destroy event at most once.
 */
#include "platform/zul/TZULForm.h"

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Visits a parent before its children, in children() order. It recurses only into TZULControl
// children, so controls below a non-control QObject child are not collected.
void CollectControls(const QObject* parent, QList<TZULControl*>& out) {
  for (QObject* child : parent->children()) {
    if (auto* control = qobject_cast<TZULControl*>(child)) {
      out.append(control);
      CollectControls(control, out);
    }
  }
}
}  // namespace

TZULControl::TZULControl(TZULControlKind kind, const QString& name, QObject* parent)
    : QObject(parent), m_kind(kind) {
  setObjectName(name);
}

namespace {
template <typename T>
bool Change(T& member, const T& value) {
  if (member == value) return false;
  member = value;
  return true;
}
}  // namespace

void TZULControl::SetCaption(const QString& caption) {
  if (Change(m_caption, caption)) emit changed();
}
void TZULControl::SetEnabled(bool enabled) {
  if (Change(m_enabled, enabled)) emit changed();
}
void TZULControl::SetVisible(bool visible) {
  if (Change(m_visible, visible)) emit changed();
}
void TZULControl::SetReadOnly(bool readOnly) {
  if (Change(m_readOnly, readOnly)) emit changed();
}
void TZULControl::SetValue(const QVariant& value) {
  // The type is compared as well, so a change from int 1 to double 1.0 is still stored and
  // signalled even when QVariant counts the two as equal.
  if (value == m_value && value.typeId() == m_value.typeId()) return;
  m_value = value;
  emit changed();
  // valueChanged always follows changed, so a listener of either one sees the value already
  // stored.
  emit valueChanged();
}
void TZULControl::SetChecked(bool checked) {
  if (Change(m_checked, checked)) emit changed();
}
void TZULControl::SetFontColor(int rgb) {
  if (Change(m_fontColor, rgb)) emit changed();
}

// SetProcedure and SetLookup store their values without emitting changed, so views are not told.
void TZULControl::SetProcedure(const QString& name, const QVariantList& arguments) {
  m_procedure = name;
  m_arguments = arguments;
}

void TZULControl::SetItems(const QStringList& items) {
  if (Change(m_items, items)) emit changed();
}

void TZULControl::SetItemValues(const QVariantList& values) {
  if (Change(m_itemValues, values)) emit changed();
}

void TZULControl::SetLookup(const QString& sql, const QString& keyField, const QString& displayField) {
  m_lookupSql = sql;
  m_lookupKeyField = keyField;
  m_lookupDisplayField = displayField;
}

TZULControl* TZULControl::FindControl(const QString& name) {
  // This control is checked before its children, so a match on an outer control wins over an inner
  // control of the same name.
  if (SameName(objectName(), name)) return this;
  for (QObject* child : children()) {
    if (auto* control = qobject_cast<TZULControl*>(child)) {
      if (TZULControl* found = control->FindControl(name)) return found;
    }
  }
  return nullptr;
}

TZULForm::TZULForm(int node, int dataObjectId, const QString& name, QObject* parent)
    : QObject(parent), m_node(node), m_dataObjectId(dataObjectId), m_formObjectId(dataObjectId) {
  setObjectName(name);
}

TZULForm::~TZULForm() = default;

TSQLDataSet* TZULForm::DataSet() const { return m_query ? m_query->DataSet() : nullptr; }

void TZULForm::AddComponent(const QString& name, QObject* component) {
  for (auto& entry : m_components) {
    // Replacing keeps the first spelling and the position of the name. QPointer makes a component
    // that has since been deleted read as nullptr in Component.
    if (SameName(entry.first, name)) {
      entry.second = component;
      return;
    }
  }
  m_components.append({name, QPointer<QObject>(component)});
}

QObject* TZULForm::Component(const QString& name) const {
  for (const auto& entry : m_components) {
    if (SameName(entry.first, name)) return entry.second.data();
  }
  return nullptr;
}

QStringList TZULForm::ComponentNames() const {
  QStringList names;
  // The names of components that have since been deleted are still listed.
  for (const auto& entry : m_components) names.append(entry.first);
  return names;
}

TZULControl* TZULForm::AddControl(TZULControlKind kind, const QString& name, TZULControl* parentControl) {
  // With no parent control, the form becomes the parent, so the new control is owned through the
  // QObject tree.
  return new TZULControl(kind, name, parentControl ? static_cast<QObject*>(parentControl) : this);
}

TZULControl* TZULForm::FindControl(const QString& name) const {
  // Only direct children that are controls are searched, each with its subtree; the first match in
  // children order is returned.
  for (QObject* child : children()) {
    if (auto* control = qobject_cast<TZULControl*>(child)) {
      if (TZULControl* found = control->FindControl(name)) return found;
    }
  }
  return nullptr;
}

QList<TZULControl*> TZULForm::Controls() const {
  QList<TZULControl*> controls;
  CollectControls(this, controls);
  return controls;
}

void TZULForm::RunButton(TZULControl* button) {
  // Each of these guards returns before any parameter is touched.
  if (!button || !button->Enabled() || button->Procedure().isEmpty()) return;
  TParametres& params = Parametres();
  // A button that works on a detail grid calls with that grid and its dataset.
  TDBGrid* grid = m_grid;
  TSQLDataSet* dataSet = DataSet();
  // The list grid is the default. When the button has a dataset of its own, the grid becomes the
  // first Grid control showing that dataset, or nullptr when there is none.
  if (button->DataSet() && button->DataSet() != dataSet) {
    dataSet = button->DataSet();
    grid = nullptr;
    for (TZULControl* control : Controls()) {
      if (control->Kind() == TZULControlKind::Grid && control->DataSet() == dataSet) {
        grid = control->Grid();
        break;
      }
    }
  }
  // The context is published before the arguments are set and before the procedure runs.
  TProcedureContext{this, m_query, grid, dataSet}.Publish();
  const QVariantList args = button->Arguments();
  // For example, with two arguments, parameters 1 and 2 are set and parameters 3 to 6 are deleted,
  // so no values are left over from an earlier button.
  for (int n = 1; n <= 6; ++n) {
    const QString name = PRM::Argument(n);
    if (n > args.size()) {
      params.DeleteParam(name);
      continue;
    }
    // Object arguments (QObject*) become object references through SetParametreValue.
    params.SetParametreValue(name, args.at(n - 1));
  }
  TProcedureZUL* procedures = m_procedures;
  // Without a procedure registry, the parameters are still set but nothing runs.
  if (procedures) procedures->ExecuteProcedure(button->Procedure(), button);
}

bool TZULForm::LocateRecord(const QString& fieldName, const QVariant& value) {
  TSQLDataSet* dataSet = DataSet();
  // With no dataset, an inactive one or an unknown field, this returns false without calling
  // Locate.
  if (!dataSet || !dataSet->Active() || !dataSet->FindField(fieldName)) return false;
  return dataSet->Locate(fieldName, value);
}

QVariantMap TZULForm::PickedValues() const {
  QVariantMap values;
  TSQLDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return values;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    // Values are keyed by field name in a QVariantMap: the map is ordered by name rather than by
    // field position, and a repeated name keeps the last value.
    values.insert(dataSet->Fields(i).FieldName(), dataSet->Fields(i).Value());
  }
  return values;
}

void TZULForm::Close() {
  if (m_closed) return;
  // The flag is set before the event runs, so a second Close, including one made from inside the
  // event procedure, does nothing.
  m_closed = true;
  if (m_procedures) {
    // The arguments are the form, 0 and the form object id.
    m_procedures->ExecuteProcedure(QStringLiteral("ProcedureZULFormEvent_DESTROY"), this,
                                   {QVariant::fromValue<QObject*>(this), 0, m_formObjectId});
  }
}
