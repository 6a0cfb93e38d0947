#include "tests/apps/lumatool/KillCheck.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "tests/apps/lumatool/TableDigest.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/IntegrityCheck.h"

namespace {

QString OneValue(TDataBaseZUL& db, const QString& query) {
  TPreparedStatement row(db, SqliteStatement{query, {}});
  return row.Step() ? row.ColumnText(0) : QString();
}

// The files of the folder, but for a journal the engine no longer needs: one whose
// header was never completed (a write killed before it changed the file) is left
// for the next write to reuse; a journal with its header is one not rolled back.
QStringList FilesIn(const QString& folder) {
  QStringList files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    if (name.endsWith(QLatin1String("-journal"))) {
      QFile journal(folder + QLatin1Char('/') + name);
      if (journal.open(QIODevice::ReadOnly) && journal.read(8) == QByteArray(8, '\0')) continue;
    }
    files << name;
  }
  return files;
}

void Copy(const QString& model, const QString& file) {
  QFile::remove(file);
  ASSERT_TRUE(QFile::copy(model, file)) << file.toStdString();
}

QString Differences(const QStringList& expected, const QStringList& actual) {
  QString text;
  for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    if (expected.value(i) != actual.value(i))
      text += QStringLiteral("\n  %1  ->  %2").arg(expected.value(i), actual.value(i));
  }
  return text;
}

// Whether the journal is complete: the engine begins to write the file itself.
bool IsHot(const QString& journal) {
  QFile file(journal);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(8);
  return header.size() == 8 && header != QByteArray(8, '\0');
}

// The rounds take turns: killed at a random moment of the whole run's time; at one
// around its end, where the commit is (from four fifths of it to half as long
// again); and the moment the journal is complete.
int KillRound(int round, const QStringList& args, const QString& file, qint64 wholeMs) {
  const int whole = static_cast<int>(wholeMs);
  switch (round % 3) {
    case 0:
      return RunAndKillAt(args, QRandomGenerator::global()->bounded(whole + 1));
    case 1:
      return RunAndKillAt(args, whole * 4 / 5 + QRandomGenerator::global()->bounded(whole * 7 / 10 + 1));
    default:
      return RunAndKillWhen(
          args, [journal = file + QStringLiteral("-journal")] { return IsHot(journal); }, 10 * wholeMs);
  }
}

}  // namespace

TFileState ReadFileState(const QString& file, const QStringList& queries) {
  TDataBaseZUL db;
  db.Open(file);  // a journal left by a killed write is rolled back here
  TFileState state;
  state.integrity = IntegrityCheck(db);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const QMap<QString, QByteArray> digests = TableDigests(db);
  for (auto table = digests.begin(); table != digests.end(); ++table) {
    state.figures << table.key() + QLatin1Char('\t') +
                         OneValue(db, QStringLiteral("SELECT COUNT(*) FROM ") + QuotedTable(table.key()));
    hash.addData(table.key().toUtf8());
    hash.addData(table.value());
  }
  for (const QString& query : queries) state.figures << query + QLatin1Char('\t') + OneValue(db, query);
  state.digest = hash.result();
  return state;
}

TKillFigures KillAtRandomMoments(const QString& model, const QString& file, const QStringList& args,
                                 const QStringList& queries, TFileState* whole) {
  TKillFigures figures;
  const QString folder = QFileInfo(file).absolutePath();
  Copy(model, file);
  const TFileState before = ReadFileState(file, queries);
  const QStringList files = FilesIn(folder);

  // A whole run first: how long it takes, and what it leaves.
  QElapsedTimer clock;
  clock.start();
  const ToolResult run = RunLumatool(args);
  figures.wholeMs = clock.elapsed();
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const TFileState after = ReadFileState(file, queries);
  EXPECT_EQ(after.integrity, QStringLiteral("ok"));
  EXPECT_NE(after.figures, before.figures) << "the whole write changed nothing";
  if (whole) *whole = after;
  if (run.status != 0 || after.figures == before.figures) return figures;

  for (int round = 0; round < KillRounds(); ++round) {
    Copy(model, file);
    const int moment = KillRound(round, args, file, figures.wholeMs);
    const TFileState state = ReadFileState(file, queries);
    SCOPED_TRACE(testing::Message() << "round " << round << " killed at " << moment << " ms");
    ++figures.rounds;
    if (moment < 0) ++figures.finished;
    if (moment >= 0 && round % 3 == 2) ++figures.hot;
    if (state.integrity != QLatin1String("ok")) {
      ++figures.damaged;
      ADD_FAILURE() << "damaged file: " << state.integrity.toStdString();
    }
    if (state.figures == before.figures && state.digest == before.digest) {
      ++figures.none;
    } else if (state.figures == after.figures) {
      ++figures.whole;
    } else {
      ++figures.partial;
      ADD_FAILURE() << "partial write; against before:"
                    << Differences(before.figures, state.figures).toStdString()
                    << "\nagainst whole:" << Differences(after.figures, state.figures).toStdString();
    }
    const QStringList left = FilesIn(folder);
    if (left != files) {
      ++figures.orphans;
      ADD_FAILURE() << "files beside the company file: " << left.join(QLatin1Char(' ')).toStdString();
      for (const QString& name : left) {
        if (!files.contains(name)) QFile::remove(folder + QLatin1Char('/') + name);
      }
    }
  }
  std::printf(
      "Muertes: %d (sin cambios: %d, completas: %d, terminadas antes: %d, al escribir el archivo: %d); "
      "dañados: %d, a medias: %d, huérfanos: %d; ejecución completa %lld ms\n",
      figures.rounds, figures.none, figures.whole, figures.finished, figures.hot, figures.damaged,
      figures.partial, figures.orphans, static_cast<long long>(figures.wholeMs));
  return figures;
}
