// The import of a report killed (SIGKILL) at random moments, and the moment its writer
// puts a file beside the resource file (the backup, an unfinished file) with a few
// milliseconds more: the resource file read afterwards is whole and is either the one
// there was or the new one, never cut. LUMA_KILL_ROUNDS sets the number of kills of
// each kind (tools/kill-test.sh report-import).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <map>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/zul/TRecursosZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/reports/WritingReports.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStored = 4;        // reports in the file before the import
constexpr int kPadding = 900000;  // characters of each one's constant: a file of megabytes
// The program, its application file, the resource file and its backup.
const QStringList kProgramFiles = {QStringLiteral("lumatool"), QStringLiteral("ZULLumaresca2014EXT.ZUL"),
                                   QStringLiteral("ZULLumaresca2014EXT.ZUR"),
                                   QStringLiteral("ZULLumaresca2014EXT_Seg.ZUR")};

using TStore = std::map<int, QByteArray>;

// The file's reports, or nullopt when it does not read back whole.
std::optional<TStore> Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  TRecursosZUL resources;
  try {
    resources.LoadFromStream(file);
  } catch (const Exception&) {
    return std::nullopt;
  }
  TStore store;
  for (int i = 0; i < resources.Count(); ++i) store[resources.Item(i).id] = resources.Item(i).data;
  return store;
}

QStringList Entries(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Runs lumatool from `folder` and kills it `delayMs` after a file that was not there
// appears in the folder; the moment in ms, or -1 when it ended first.
int KillWhenAFileAppears(const QString& folder, const QStringList& args, int delayMs) {
  const QStringList before = Entries(folder);
  QProcess run;
  run.start(folder + QStringLiteral("/lumatool"), args);
  if (!run.waitForStarted(10000)) return -1;
  QElapsedTimer clock;
  clock.start();
  while (Entries(folder) == before) {
    if (run.waitForFinished(1) || clock.elapsed() > 60000) return -1;
  }
  QThread::msleep(static_cast<unsigned long>(delayMs));
  run.kill();
  run.waitForFinished(10000);
  return static_cast<int>(clock.elapsed());
}

QByteArray LargeDefinition(int number) {
  QJsonObject o = QJsonDocument::fromJson(ListDefinition(QStringLiteral("Informe %1").arg(number),
                                                         QStringLiteral("SELECT * FROM T01Alumnos")))
                      .object();
  o.insert(QStringLiteral("constants"),
           QJsonObject{{QStringLiteral("Relleno"), QString(kPadding, QLatin1Char('a' + number % 26))}});
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TEST(ReportImportKillTest, AKilledImportLeavesTheOldResourceFileOrTheNewOneWhole) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  WriteMasterFile(file);
  const QString program = dir.File(QStringLiteral("programa"));
  ASSERT_TRUE(QDir().mkpath(program));
  for (const char* name : {"lumatool", "ZULLumaresca2014EXT.ZUL"}) {
    ASSERT_TRUE(QFile::copy(BinDir() + QLatin1Char('/') + QLatin1String(name),
                            program + QLatin1Char('/') + QLatin1String(name)));
  }
  const QString resources = program + QStringLiteral("/ZULLumaresca2014EXT.ZUR");
  const auto import = [&](int number) {
    const QString definition = dir.File(QStringLiteral("informe%1.json").arg(number));
    QFile out(definition);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(LargeDefinition(number));
    out.close();
    return QStringList{QStringLiteral("report"), QStringLiteral("import"), file, QString::number(number),
                       definition};
  };
  for (int n = 1; n <= kStored; ++n) {
    const ToolResult result = RunLumatoolFrom(program, import(90000 + n));
    ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  }
  const QString model = dir.File(QStringLiteral("modelo.ZUR"));
  ASSERT_TRUE(QFile::copy(resources, model));
  const std::optional<TStore> before = Read(model);
  ASSERT_TRUE(before && before->size() == static_cast<size_t>(kStored));
  const QStringList args = import(90000 + kStored + 1);
  const auto restore = [&] {
    for (const QString& name : QDir(program).entryList(QDir::Files | QDir::Hidden)) {
      if (name != QLatin1String("lumatool") && name != QLatin1String("ZULLumaresca2014EXT.ZUL"))
        QFile::remove(program + QLatin1Char('/') + name);
    }
    ASSERT_TRUE(QFile::copy(model, resources));
  };

  // A whole import first: how long it takes, and what it leaves.
  restore();
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatoolFrom(program, args);
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << qPrintable(whole.err);
  const std::optional<TStore> after = Read(resources);
  ASSERT_TRUE(after && after->size() == static_cast<size_t>(kStored + 1));

  int old = 0, complete = 0, damaged = 0, finished = 0, leftovers = 0;
  for (int round = 0; round < 2 * KillRounds(); ++round) {
    restore();
    // Odd rounds: the moment the writer's first file appears, and up to 5 ms later.
    const bool atWrite = round % 2 == 1;
    const int moment = atWrite ? KillWhenAFileAppears(program, args, QRandomGenerator::global()->bounded(6))
                               : RunAndKillFrom(program, args, duration);
    if (moment < 0) ++finished;
    SCOPED_TRACE(testing::Message() << "round " << round << " at " << moment << " ms");
    const std::optional<TStore> stored = Read(resources);
    if (stored == before) {
      ++old;
    } else if (stored == after) {
      ++complete;
    } else {
      ++damaged;
      ADD_FAILURE() << "the resource file is neither the old one nor the new one";
    }
    // Files left beside it by the killed writer (not counted as damage: the next
    // start removes them).
    for (const QString& name : Entries(program)) {
      if (!kProgramFiles.contains(name)) ++leftovers;
    }
  }
  std::printf(
      "Muertes: %d, la mitad al aparecer un archivo (el archivo anterior: %d, el nuevo: %d, dañados: %d, "
      "terminadas antes: %d, archivos sobrantes: %d), importación completa %lld ms\n",
      2 * KillRounds(), old, complete, damaged, finished, leftovers, static_cast<long long>(duration));
}

}  // namespace
