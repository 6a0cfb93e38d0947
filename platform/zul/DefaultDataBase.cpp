/*
 * Holds the process's default database pointer and an SQL flag in one function-local State,
 * registered with ProcessSlots on first use with a reset back to an empty State and a check that
 * reports whether either value is set.
 */
#include "platform/zul/DefaultDataBase.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"

namespace {

struct State {
  TDataBaseZUL* db = nullptr;
  bool sqlFlag = false;
};

State& Current() {
  static State state;
  static const ProcessSlots::Registration slot{{"DefaultDataBase", ProcessSlots::TKind::State,
                                                [] { state = State(); },
                                                [] { return state.db != nullptr || state.sqlFlag; }}};
  return state;
}

}  // namespace

namespace DefaultDataBase {

TDataBaseZUL* Get() { return Current().db; }

TDataBaseZUL& Required() {
  if (!Current().db) throw EDatabaseError(QStringLiteral("No hay ninguna base de datos abierta"));
  return *Current().db;
}

// The pointer is stored as given; nothing here owns or deletes it.
void Set(TDataBaseZUL* db) { Current().db = db; }

bool SqlFlag() { return Current().sqlFlag; }
void SetSqlFlag(bool value) { Current().sqlFlag = value; }

}  // namespace DefaultDataBase
