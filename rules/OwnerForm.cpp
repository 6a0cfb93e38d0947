/*
 * Walks up the parent chain, starting at the object itself, to a form.
 */
#include "rules/OwnerForm.h"

#include "platform/zul/TZULForm.h"

TZULForm* OwnerForm(QObject* object) {
  for (QObject* o = object; o != nullptr; o = o->parent()) {
    if (auto* form = qobject_cast<TZULForm*>(o)) return form;
  }
  return nullptr;
}
