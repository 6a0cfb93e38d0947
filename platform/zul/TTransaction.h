#pragma once
// A transaction level held for a scope: begins on construction (the outer level is
// BEGIN IMMEDIATE, a nested one a savepoint, see TDataBaseZUL::BeginTrans), keeps the
// work only when Commit is called, and undoes it when the scope is left without it.
//
//   TTransaction transaction(db);
//   ... statements that may raise ...
//   transaction.Commit();
//
// The error that left the scope is the one reported: a rollback that fails while
// unwinding is written to the log, never thrown over it.

class TDataBaseZUL;

class TTransaction {
public:
  explicit TTransaction(TDataBaseZUL& db);
  ~TTransaction();
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;

  // Keeps the work of this level (into the enclosing level when nested). Raises
  // EDatabaseError when the commit fails; the level is then undone by the destructor.
  void Commit();
  bool Committed() const { return m_committed; }
  int Token() const { return m_token; }

private:
  TDataBaseZUL& m_db;
  int m_token;
  bool m_committed = false;
};
