/*
 * Keeps a process-wide list of class factories, each keyed by an integer kind plus a name compared
 * without regard to case, and searched by a linear scan in Find. RegistraClasse adds an entry or
 * replaces one, UnregisterClass erases it, and CreateClass looks one up and calls its factory.
 * ControlDataSource is separate: it walks up from a control to its form and returns the form
 * component of type TDataSource that shows the control's dataset.
 */
#include "platform/zul/TZULClassRegistry.h"

#include <vector>

#include "platform/core/ProcessSlots.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace {

// Kind and name together identify an entry, so one name registered under two kinds gives two
// entries.
struct TClassEntry {
  int kind = 0;
  QString name;
  TZULClassFactory factory;
};

// The list is a function-local static made on the first call, and it is registered with
// ProcessSlots only once.
std::vector<TClassEntry>& Classes() {
  static std::vector<TClassEntry> classes;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ZULClasses", classes)};
  return classes;
}

std::vector<TClassEntry>::iterator Find(int kind, const QString& className) {
  std::vector<TClassEntry>& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->kind == kind && it->name.compare(className, Qt::CaseInsensitive) == 0) return it;
  }
  return classes.end();
}

}  // namespace

void RegistraClasse(int kind, const QString& className, TZULClassFactory factory) {
  const auto it = Find(kind, className);
  if (it != Classes().end()) {
    // Replacing keeps the entry's place and the spelling of the name it was first registered with.
    it->factory = std::move(factory);
  } else {
    Classes().push_back(TClassEntry{kind, className, std::move(factory)});
  }
}

bool UnregisterClass(int kind, const QString& className) {
  const auto it = Find(kind, className);
  if (it == Classes().end()) return false;
  Classes().erase(it);
  return true;
}

bool RegisteredClass(int kind, const QString& className) { return Find(kind, className) != Classes().end(); }

QObject* CreateClass(int kind, const QString& className, TZULControl& control, QObject* parent) {
  const auto it = Find(kind, className);
  // An entry with an empty factory still counts for RegisteredClass, but it creates nothing here.
  if (it == Classes().end() || !it->factory) return nullptr;
  // A copy: the factory may register or remove classes itself.
  const TZULClassFactory factory = it->factory;
  return factory(control, parent);
}

TDataSource* ControlDataSource(const TZULControl& control) {
  TZULForm* form = nullptr;
  // The loop stops at the nearest ancestor that is a TZULForm, so a control nested inside panels
  // still reaches its form.
  for (QObject* o = control.parent(); o != nullptr && form == nullptr; o = o->parent())
    form = qobject_cast<TZULForm*>(o);
  if (form == nullptr) return nullptr;
  // The control's own dataset wins over the form's. The first component in ComponentNames order
  // whose DataSet matches is returned.
  TSQLDataSet* dataSet = control.DataSet() != nullptr ? control.DataSet() : form->DataSet();
  for (const QString& name : form->ComponentNames()) {
    auto* source = qobject_cast<TDataSource*>(form->Component(name));
    if (source != nullptr && source->DataSet() == dataSet) return source;
  }
  return nullptr;
}
