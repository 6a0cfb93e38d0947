#pragma once
// Kill tests of a long write: the write's command line run on copies of a model
// company file, killed (SIGKILL) at random moments; after each kill the file is
// opened (a journal left by the killed run is rolled back then) and must be sound
// and hold either nothing of the write (every row as before, byte for byte) or the
// whole of it (the row counts and the test's own figures of a whole run), with no
// file left beside it.

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a company file holds, as the kill checks compare it.
struct TFileState {
  QString integrity;  // PRAGMA integrity_check: "ok" or its first complaint
  // "table<TAB>rows" for every table, then "query<TAB>value" for each query given.
  QStringList figures;
  QByteArray digest;  // of every row of every table
};

// `queries` are native SQLite queries of one value each (a series counter, the
// invoices collected...).
TFileState ReadFileState(const QString& file, const QStringList& queries);

struct TKillFigures {
  int rounds = 0;
  int none = 0;      // the file as before the write
  int whole = 0;     // the whole write there
  int finished = 0;  // the write ended before its moment came
  int hot = 0;       // killed as the engine began to write the file itself
  int damaged = 0;   // the integrity check failed
  int partial = 0;   // neither as before nor whole
  int orphans = 0;   // rounds that left a file beside the company file
  qint64 wholeMs = 0;
};

// Copies `model` to `file` and runs lumatool `args` (which name `file`) once whole,
// then KillRounds() times killed (in turn: at a random moment within the whole run's
// time, at one around its end, where the commit is, and the moment its journal is
// complete, as the engine begins to write the file itself).
// Each difference is a test failure; the figures are printed as the "Muertes:" line
// tools/kill-test.sh shows. `whole` receives the state of the whole run.
TKillFigures KillAtRandomMoments(const QString& model, const QString& file, const QStringList& args,
                                 const QStringList& queries, TFileState* whole = nullptr);
