#pragma once
// What every connection of the program refuses, whoever works on it: double-quoted
// texts taken for values (a misspelt column in "quotes" would silently become a text),
// the engine's unsafe functions (fts3_tokenizer hands out memory addresses and can
// install code, load_extension loads a library) and direct damage to the file's
// structure (defensive mode), and the settings that keep a transaction whole (the
// journal and its syncing: IsUnsafePragma). It is also the connection's single
// authorizer: the unsafe functions are refused always, the person's rights
// (TEngineRights) when set, and everything but reading while the connection is held
// read-only (TReadOnly).

#include <QString>

struct sqlite3;
class TDataBaseZUL;
class TEngineRights;

class TConnectionSafety {
public:
  // Sets the engine's options on a new connection; returns the SQLite code.
  static int Configure(sqlite3* db);
  // True for a function no statement may call (any case).
  static bool IsUnsafeFunction(const char* name);
  // True for a PRAGMA (name, argument or nullptr) that would weaken how the file
  // survives a kill or a power cut: its journal, syncing, locking, the temporary
  // store that holds the rights' guards.
  static bool IsUnsafePragma(const char* name, const char* argument);

  // Makes this the connection's authorizer. Installing again expires the statements
  // prepared before, so that they are checked again before they next run.
  void Install(sqlite3* db);
  // The rights checked from now on (nullptr: every right); not owned.
  void SetRights(TEngineRights* rights) { m_rights = rights; }
  // The Spanish text of the last refusal ("" when none).
  const QString& LastDenial() const { return m_lastDenial; }

  // While one lives, the connection of `db` only reads, whatever the text of the
  // statements run meanwhile (a report's queries, and anything a function they call
  // runs): every write, schema change, ATTACH and DETACH, PRAGMA with a value (or one
  // that acts, such as optimize or wal_checkpoint) and transaction control is refused
  // with a Spanish text when prepared. The statements prepared before are checked
  // again before they next run. Scopes nest; the outermost one ends the mode.
  class TReadOnly {
  public:
    explicit TReadOnly(TDataBaseZUL& db);
    ~TReadOnly();
    TReadOnly(const TReadOnly&) = delete;
    TReadOnly& operator=(const TReadOnly&) = delete;

  private:
    TDataBaseZUL& m_db;
  };

  // Whether a Jet text is a single statement that only reads rows as the engine
  // prepares it on `db`: a SELECT (or WITH ... SELECT) the engine finds read-only.
  // A write, a schema change, transaction control, a pragma, EXPLAIN or VALUES is
  // not. Text that does not translate into one statement, or that the engine cannot
  // prepare (a missing table, a syntax error, an unsafe function), raises
  // EDatabaseError with the reason in Spanish.
  static bool IsReadOnlyQuery(TDataBaseZUL& db, const QString& jetSql);

private:
  static int Authorize(void* self, int action, const char* a1, const char* a2, const char* dbName,
                       const char* trigger);
  // The refusal of the read-only mode for an action (empty: allowed).
  static QString ReadOnlyDenial(int action, const char* a1, const char* a2);
  void EnterReadOnly(sqlite3* db);
  void LeaveReadOnly();

  TEngineRights* m_rights = nullptr;
  QString m_lastDenial;
  int m_readOnlyDepth = 0;
  bool m_readOnlyDenied = false;  // the last refusal was the read-only mode's
};
