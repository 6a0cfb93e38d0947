/*
 * Decodes the variants the framework passes to procedures into objects, integers, fields and
 * datasets. For anything it does not recognise it returns nullptr or 0 instead of raising.
 * ParamObject builds on Object and falls back to a name lookup on the calling form.
 */
#include "domain/dispatch/EventArgs.h"

#include <QMetaType>

#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace EventArgs {

namespace {

bool IsIntegerType(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

}  // namespace

QObject* Object(const QVariant& value) {
  if (!value.isValid()) return nullptr;
  // A variant holding any QObject-derived pointer type is read as a raw QObject* straight from its
  // storage. Subclass pointers such as a form's are therefore accepted without a conversion.
  if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
    return *static_cast<QObject* const*>(value.constData());
  }
  // Integers of any width are taken as handles of the parameter list.
  if (IsIntegerType(value)) return TParametres::ObjectFromHandle(value.toLongLong());
  return nullptr;
}

int Integer(const QVariant& value) {
  bool ok = false;
  const int number = value.toInt(&ok);
  // A variant that is not a number, such as the text "abc", gives 0 instead of failing.
  return ok ? number : 0;
}

TField* Field(const QVariant& value, TSQLDataSet* dataSet) {
  if (!value.isValid()) return nullptr;
  if (value.metaType() == QMetaType::fromType<TField*>()) return value.value<TField*>();
  if (value.typeId() == QMetaType::QString && dataSet != nullptr) {
    const QString name = value.toString();
    return name.isEmpty() ? nullptr : dataSet->FindField(name);
  }
  return nullptr;
}

TSQLDataSet* DataSetOf(QObject* object) { return TProcedureContext::DataSetOf(object); }

QObject* ParamObject(const QString& name) {
  const QVariant value = Parametres().GetParametreValue(name);
  if (QObject* object = Object(value)) return object;
  if (value.typeId() != QMetaType::QString) return nullptr;
  const QString componentName = value.toString();
  TZULForm* form = TProcedureContext::Calling().form;
  if (form == nullptr || componentName.isEmpty()) return nullptr;
  if (TZULControl* control = form->FindControl(componentName)) return control;
  return form->Component(componentName);
}

}  // namespace EventArgs
