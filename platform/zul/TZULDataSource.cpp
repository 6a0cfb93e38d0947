/*
 * Pairs data-source class names with plain function pointers in a process-wide list, and gives the
 * editor base class a parameter store whose names are compared without regard to case.
 * ZULDataSource_EditField ties these together. It creates the editor with no owner and lets it
 * declare its parameters. It then passes the field's text in PRMFIELDVALUE and runs Edit. On an OK
 * result it reads the parameter back and writes it into the field, putting the dataset into
 * editing first when needed.
 */
#include "platform/zul/TZULDataSource.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

const QString kFieldValue = QStringLiteral("PRMFIELDVALUE");

using TClassList = std::vector<std::pair<QString, TZULDataSourceCreateFunc>>;

TClassList& Classes() {
  static TClassList classes;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ZULDataSourceClasses", classes)};
  return classes;
}

TClassList::iterator Find(const QString& className) {
  TClassList& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->first.compare(className, Qt::CaseInsensitive) == 0) return it;
  }
  return classes.end();
}

}  // namespace

TCustomZULDataSourceAbstract::TCustomZULDataSourceAbstract(QObject* owner) : QObject(owner) {}

void TCustomZULDataSourceAbstract::SetParam(const QString& name, const QVariant& value) {
  // The first parameter whose name matches in any case is overwritten, and its stored spelling is
  // kept; otherwise a new pair is appended.
  for (auto& param : m_params) {
    if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
      param.second = value;
      return;
    }
  }
  m_params.emplace_back(name, value);
}

// An absent name gives an invalid QVariant; ParamExists tells an absent name apart from one
// holding a null value.
QVariant TCustomZULDataSourceAbstract::GetParam(const QString& name) const {
  for (const auto& param : m_params) {
    if (param.first.compare(name, Qt::CaseInsensitive) == 0) return param.second;
  }
  return QVariant();
}

bool TCustomZULDataSourceAbstract::ParamExists(const QString& name) const {
  for (const auto& param : m_params) {
    if (param.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void ZULDataSource_RegisterClassName(const QString& className, TZULDataSourceCreateFunc create) {
  const auto it = Find(className);
  if (it != Classes().end()) {
    it->second = create;
  } else {
    Classes().emplace_back(className, create);
  }
}

// Removal goes by function pointer, not by name, so a function registered under several names
// loses all of them in one call.
void ZULDataSource_UnRegisterCreateClass(TZULDataSourceCreateFunc create) {
  std::erase_if(Classes(), [create](const auto& entry) { return entry.second == create; });
}

bool ZULDataSource_IsRegistered(const QString& className) { return Find(className) != Classes().end(); }

TCustomZULDataSourceAbstract* ZULDataSource_Create(const QString& className, QObject* owner) {
  const auto it = Find(className);
  // The function receives the caller's spelling of the name, not the registered one.
  return it == Classes().end() ? nullptr : it->second(className, owner);
}

bool ZULDataSource_EditField(const QString& className, TSQLDataSet& dataSet, const QString& field) {
  // The unique_ptr owns the editor, so it is deleted when the function returns, including when a
  // later step throws.
  std::unique_ptr<TCustomZULDataSourceAbstract> source(ZULDataSource_Create(className, nullptr));
  if (!source)
    throw Exception(QStringLiteral("La clase de origen de datos «%1» no está registrada").arg(className));
  // The field is looked up before DeclareParams and Edit run.
  TField& target = dataSet.FieldByName(field);
  source->DeclareParams();
  source->SetParam(kFieldValue, target.AsString());
  // Any result other than kZULModalOk, including kZULModalCancel, leaves the dataset and the field
  // untouched.
  if (source->Edit() != kZULModalOk) return false;
  const QString text = source->GetParam(kFieldValue).toString();
  // A dataset that is already being modified is left in its current state rather than having Edit
  // called on it again.
  if (!dataSet.Modifying()) dataSet.Edit();
  target.SetValue(text);
  return true;
}
