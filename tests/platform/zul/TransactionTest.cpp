/*
 * Tests nested transactions on TDataBaseZUL. BeginTrans hands out a token for each level, and
 * CommitTrans and RollbackTrans must be given the innermost token; a TTransaction guard rolls its
 * level back unless Commit was called. The helpers insert names and read them back in id order,
 * joined by commas, so each expected string shows which inserts survived. RefuseRollbacks installs
 * an SQLite authorizer on the native connection, so the tests can check that a guard whose
 * rollback fails does not replace the exception already leaving its scope.
 */
#include <sqlite3.h>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "tests/platform/zul/ZulFixture.h"
#include "tests/support/NativeHandle.h"

namespace {

class TransactionTest : public ZulFixture {
protected:
  // The name is spliced into the SQL unquoted, so only plain literals are passed in.
  void Insert(const char* name) {
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('%1')").arg(QLatin1String(name)));
  }
  QString Names() {
    auto q = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01 FROM T01Alumnos ORDER BY IDAlumnoT01"));
    q->Open();
    QStringList names;
    for (; !q->Eof(); q->Next()) names << q->Fields(0).AsString();
    return names.join(QLatin1Char(','));
  }
  // Every case starts from the single row "before".
  void Reset() {
    db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    Insert("before");
  }
  // From now on the engine refuses every ROLLBACK (of the transaction or of a
  // savepoint) on the connection; counts the refusals.
  void RefuseRollbacks() {
    // The authorizer stays on this connection until it is closed, which is why the tests reopen
    // the database before installing it again. SQLite reports ROLLBACK as SQLITE_TRANSACTION and
    // ROLLBACK TO as SQLITE_SAVEPOINT, both with "ROLLBACK" as the argument checked here.
    sqlite3_set_authorizer(
        NativeHandle(db),
        [](void* refused, int action, const char* what, const char*, const char*, const char*) {
          if ((action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) &&
              qstrcmp(what, "ROLLBACK") == 0) {
            ++*static_cast<int*>(refused);
            return SQLITE_DENY;
          }
          return SQLITE_OK;
        },
        &refusedRollbacks);
  }
  int refusedRollbacks = 0;
};

TEST_F(TransactionTest, TokensAndDepthFollowNesting) {
  EXPECT_EQ(db.TransactionDepth(), 0);
  const int outer = db.BeginTrans();
  const int inner = db.BeginTrans();
  EXPECT_NE(outer, inner);
  EXPECT_EQ(db.TransactionDepth(), 2);
  // Only the innermost level may be committed.
  EXPECT_THROW(db.CommitTrans(outer), EDatabaseError);
  EXPECT_THROW(db.CommitTrans(inner + 100), EDatabaseError);
  db.CommitTrans(inner);
  EXPECT_EQ(db.TransactionDepth(), 1);
  db.CommitTrans(outer);
  EXPECT_EQ(db.TransactionDepth(), 0);
  EXPECT_FALSE(db.InTransaction());
  // Once depth is back to 0, the old token is refused.
  EXPECT_THROW(db.CommitTrans(outer), EDatabaseError);
}

// Two levels, each kept or undone: "before" was there, "outer" and "inner" are
// written at their levels.
struct LevelCase {
  const char* name;
  bool commitInner;
  bool commitOuter;
  const char* expected;
};
// The third case shows that an inner commit does not survive the rollback of its outer level.
const LevelCase kLevelCases[] = {
    {"both committed", true, true, "before,outer,inner"},
    {"inner rolled back", false, true, "before,outer"},
    {"outer rolled back after inner commit", true, false, "before"},
    {"both rolled back", false, false, "before"},
};

TEST_F(TransactionTest, CommitAndRollbackAcrossLevels) {
  for (const LevelCase& c : kLevelCases) {
    db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    Insert("before");
    const int outer = db.BeginTrans();
    Insert("outer");
    const int inner = db.BeginTrans();
    Insert("inner");
    c.commitInner ? db.CommitTrans(inner) : db.RollbackTrans(inner);
    c.commitOuter ? db.CommitTrans(outer) : db.RollbackTrans(outer);
    EXPECT_EQ(Names(), QLatin1String(c.expected)) << c.name;
    EXPECT_EQ(db.TransactionDepth(), 0) << c.name;
  }
}

TEST_F(TransactionTest, RollingBackAnOuterLevelUndoesOpenInnerLevels) {
  const int outer = db.BeginTrans();
  Insert("a");
  db.BeginTrans();
  Insert("b");
  db.BeginTrans();
  Insert("c");
  // Rolling back the outer token also drops the two inner levels still open, leaving depth 0.
  db.RollbackTrans(outer);
  EXPECT_EQ(db.TransactionDepth(), 0);
  EXPECT_EQ(Names(), QString());
  // The connection goes on working after the rollback.
  const int again = db.BeginTrans();
  Insert("d");
  db.CommitTrans(again);
  EXPECT_EQ(Names(), QStringLiteral("d"));
}

// Closing with a transaction open discards it, and the depth starts again from 0 after reopening.
TEST_F(TransactionTest, ClosingRollsBackAnOpenTransaction) {
  db.BeginTrans();
  Insert("lost");
  db.Close();
  db.Open(path);
  EXPECT_EQ(Names(), QString());
  EXPECT_EQ(db.TransactionDepth(), 0);
}

TEST_F(TransactionTest, AGuardKeepsOnlyWhatIsCommitted) {
  Reset();
  {
    TTransaction transaction(db);
    EXPECT_EQ(db.TransactionDepth(), 1);
    Insert("kept");
    transaction.Commit();
    EXPECT_TRUE(transaction.Committed());
  }
  EXPECT_EQ(Names(), QStringLiteral("before,kept"));
  {
    TTransaction transaction(db);
    Insert("dropped");
  }
  EXPECT_EQ(Names(), QStringLiteral("before,kept"));
  EXPECT_EQ(db.TransactionDepth(), 0);
  // The guard rolls back while the exception unwinds, and the catch still receives the original
  // message.
  try {
    TTransaction transaction(db);
    Insert("raised");
    throw EDatabaseError(QStringLiteral("regla"));
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("regla"));
  }
  EXPECT_EQ(Names(), QStringLiteral("before,kept"));
  EXPECT_EQ(db.TransactionDepth(), 0);
}

// Reuses the level cases with guards instead of tokens: an inner guard runs at depth 2, and
// leaving its scope without Commit undoes only the inner insert.
TEST_F(TransactionTest, NestedGuardsAreSavepoints) {
  // Not committing a guard is rolling back its level.
  for (const LevelCase& c : kLevelCases) {
    Reset();
    {
      TTransaction outer(db);
      Insert("outer");
      {
        TTransaction inner(db);
        EXPECT_EQ(db.TransactionDepth(), 2) << c.name;
        Insert("inner");
        if (c.commitInner) inner.Commit();
      }
      EXPECT_EQ(db.TransactionDepth(), 1) << c.name;
      if (c.commitOuter) outer.Commit();
    }
    EXPECT_EQ(Names(), QLatin1String(c.expected)) << c.name;
    EXPECT_EQ(db.TransactionDepth(), 0) << c.name;
  }
}

TEST_F(TransactionTest, AnInnerGuardOutlivedByItsLevelLeavesItAlone) {
  Reset();
  int later = 0;
  {
    TTransaction outer(db);
    TTransaction inner(db);
    Insert("undone");
    // Both guards' levels are gone now. When they are destroyed they must see this and not roll
    // back the transaction begun afterwards, which the depth of 1 after the scope confirms.
    db.RollbackTrans(outer.Token());  // undoes the inner level with it
    EXPECT_EQ(db.TransactionDepth(), 0);
    // A transaction begun meanwhile is not the guards' to undo.
    later = db.BeginTrans();
    Insert("later");
  }
  EXPECT_EQ(db.TransactionDepth(), 1);
  db.CommitTrans(later);
  EXPECT_EQ(Names(), QStringLiteral("before,later"));
}

// Rollbacks are refused only after the insert, so the insert works and only the guards' rollback
// fails. In the nested case both guards may try, hence at least one refusal. Reopening drops the
// authorizer left from the previous pass.
TEST_F(TransactionTest, TheErrorThatLeftTheScopeIsReportedWhenTheRollbackFails) {
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "nested" : "outer");
    db.Close();
    db.Open(path);
    refusedRollbacks = 0;
    try {
      std::optional<TTransaction> outer;
      if (nested) outer.emplace(db);
      TTransaction transaction(db);
      Insert("pending");
      RefuseRollbacks();
      throw EDatabaseError(QStringLiteral("primer error"));
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("primer error"));
    }
    EXPECT_GE(refusedRollbacks, 1) << "the guard tried to roll back";
  }
  // Without a pending error the destructor does not throw either.
  db.Close();
  db.Open(path);
  refusedRollbacks = 0;
  // Even with no exception pending, a refused rollback in the destructor is swallowed, and exactly
  // one rollback attempt is made.
  EXPECT_NO_THROW({
    TTransaction transaction(db);
    RefuseRollbacks();
  });
  EXPECT_EQ(refusedRollbacks, 1);
}

}  // namespace
