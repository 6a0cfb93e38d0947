#pragma once
// The engine's connection behind a database object, for tests and benchmarks that
// look at the engine itself (its options, its change counter, a raw baseline).
// Production code reaches the engine only through TDataBaseZUL's interface.

#include "platform/zul/TDataBaseZUL.h"

struct sqlite3;

struct TDataBaseZULNative {
  static sqlite3* Handle(const TDataBaseZUL& db) { return db.m_db; }
};

inline sqlite3* NativeHandle(const TDataBaseZUL& db) { return TDataBaseZULNative::Handle(db); }
