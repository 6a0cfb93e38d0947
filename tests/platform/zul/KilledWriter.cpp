/*
 * Builds a test database, then runs an uncommitted transaction in a forked child that is killed
 * with SIGKILL, so the journal is left behind as a crash would leave it. MakeDatabase has to run
 * before RunAndKill. Contents then reads the table through whatever opening is being tested, and
 * Untouched gives the string that Contents must equal if that opening undid the half-made change.
 * The child and the parent talk over a pipe: the child sends one byte that says whether its
 * statement ran.
 */
#include "tests/platform/zul/KilledWriter.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/support/IntegrityCheck.h"

namespace KilledWriter {

// The recursive CTE yields ids 1..rows with n equal to id, so the sum of n is rows*(rows+1)/2,
// which Untouched relies on. hex(zeroblob(100)) is 200 characters per row, so the table spans many
// pages.
void MakeDatabase(const QString& path, int rows) {
  TDataBaseZUL db;
  db.Create(path);
  db.ExecuteNativeSQL(
      QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, n INTEGER, txt TEXT);"
                     "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                     "INSERT INTO T SELECT i, i, hex(zeroblob(100)) FROM s")
          .arg(rows));
}

QString RunAndKill(const QString& path, const char* sql) {
  const QByteArray file = path.toUtf8();
  int fds[2];
  if (::pipe(fds) != 0) return QStringLiteral("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) return QStringLiteral("fork");
  // This branch is the child. It opens the file with plain SQLite, not TDataBaseZUL, so no
  // framework code runs in the process that gets killed.
  if (pid == 0) {
    ::close(fds[0]);
    sqlite3* db = nullptr;
    // 'E' stays unless opening, BEGIN and the statement all succeed; only 'W' counts as success in
    // the parent.
    char said = 'E';
    // A small page cache makes the engine write changed pages into the file
    // before the transaction ends.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA cache_size = 10; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
      said = 'W';
    }
    // The child never commits or closes; it waits forever, so the transaction is still open when
    // SIGKILL arrives.
    if (::write(fds[1], &said, 1) != 1) ::_exit(3);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  char said = 0;
  // This blocks until the child sends its byte. If the child exits first, its write end closes,
  // read returns 0, and n != 1 reports the failure.
  const ssize_t n = ::read(fds[0], &said, 1);
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (n != 1 || said != 'W') return QStringLiteral("the writer could not write");
  // A child that left through _exit(3) is not signalled and is reported here.
  if (!WIFSIGNALED(status)) return QStringLiteral("the writer was not killed");
  return QString();
}

QString Contents(TDataBaseZUL& db) {
  auto sums = db.GetTSQLDataSet(QStringLiteral("SELECT COUNT(*) AS c, SUM(n) AS s FROM T"));
  sums->Open();
  return QStringLiteral("rows=%1 sum=%2 check=%3")
      .arg(sums->Fields(0).AsString(), sums->Fields(1).AsString(), IntegrityCheck(db));
}

QString Untouched(int rows) {
  // The qint64 cast keeps rows*(rows+1) from overflowing int; for 2000 rows the sum is 2001000.
  return QStringLiteral("rows=%1 sum=%2 check=ok").arg(rows).arg(static_cast<qint64>(rows) * (rows + 1) / 2);
}

}  // namespace KilledWriter
