// The import of a report killed (SIGKILL) at random moments: the resource file read
// afterwards is whole and is either the one there was or the new one, never cut.
// LUMA_KILL_ROUNDS sets the number of kills (tools/kill-test.sh report-import).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "platform/core/Exceptions.h"
#include "platform/zul/TRecursosZUL.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/reports/WritingReports.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStored = 4;        // reports in the file before the import
constexpr int kPadding = 900000;  // characters of each one's constant: a file of megabytes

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
  for (int round = 0; round < KillRounds(); ++round) {
    restore();
    const int moment = RunAndKillFrom(program, args, duration);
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
    leftovers += static_cast<int>(QDir(program).entryList(QDir::Files | QDir::Hidden).size()) - 3;
  }
  std::printf(
      "Muertes: %d (el archivo anterior: %d, el nuevo: %d, dañados: %d, terminadas antes: %d, archivos "
      "sobrantes: %d), importación completa %lld ms\n",
      KillRounds(), old, complete, damaged, finished, leftovers, static_cast<long long>(duration));
}

}  // namespace
