#pragma once
// What every connection of the program refuses, whoever works on it: double-quoted
// texts taken for values (a misspelt column in "quotes" would silently become a text),
// the engine's unsafe functions (fts3_tokenizer hands out memory addresses and can
// install code, load_extension loads a library) and direct damage to the file's
// structure (defensive mode), and the settings that keep a transaction whole (the
// journal and its syncing: IsUnsafePragma). It is also the connection's single authorizer: the
// unsafe functions are refused always, the person's rights (TEngineRights) when set.

#include <QString>

struct sqlite3;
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

private:
  static int Authorize(void* self, int action, const char* a1, const char* a2, const char* dbName,
                       const char* trigger);

  TEngineRights* m_rights = nullptr;
  QString m_lastDenial;
};
