// The student import killed (SIGKILL) at random moments: the file opened afterwards
// is whole, with every index of the student table (a large import sets the name
// indexes aside until its end), and holds none of the imported students or all of
// them with the next code after them. LUMA_KILL_ROUNDS sets the number of kills
// (tools/kill-test.sh import).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kRows = 20000;

struct Stored {
  int students = 0;
  qint64 next = 0;
  QString integrity;
  QStringList indexes;
};

Stored Read(const QString& file) {
  TDataBaseZUL db;
  db.Open(file);  // a journal left by the killed import is rolled back here
  Stored stored;
  TPreparedStatement row(
      db, SqliteStatement{QStringLiteral("SELECT (SELECT COUNT(*) FROM T01Alumnos), (SELECT ValorIntegerT99 "
                                         "FROM T99ParametrosAplicacion WHERE NombreParametroT99 = "
                                         "'NuevoCodigoAlumno')"),
                          {}});
  if (row.Step()) stored = {static_cast<int>(row.ColumnInt64(0)), row.ColumnInt64(1), {}, {}};
  stored.integrity = IntegrityCheck(db);
  stored.indexes = db.ObjectNames(TSchemaObject::Index);
  return stored;
}

TEST(ImportKillTest, AKilledImportLeavesTheFileWholeWithNoneOrAllOfItsStudents) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  const QString csv = dir.File(QStringLiteral("alumnos.csv"));
  WriteMasterFile(model);
  {
    TDataBaseZUL db;
    db.Open(model);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N', 'Norte')"));
  }
  ASSERT_EQ(RunLumatool({QStringLiteral("centre"), model, QStringLiteral("N")}).status, 0);
  {
    QFile out(csv);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QTextStream text(&out);
    text << "Codigo;Nombre;Apellidos;FechaNacimiento\n";
    for (int i = 1; i <= kRows; ++i)
      text << i << ";Íñigo " << i << ";Núñez " << i % 97 << ';' << 1 + i % 28 << "/05/2010\n";
  }
  const Stored before = Read(model);
  ASSERT_EQ(before.students, 0);
  const QStringList args = {QStringLiteral("import"), QStringLiteral("students"), file, csv,
                            QStringLiteral("--yes")};

  // A whole import first: how long it takes, and what it leaves.
  ASSERT_TRUE(QFile::copy(model, file));
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(args);
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
  const Stored all = Read(file);
  ASSERT_EQ(all.students, kRows);
  ASSERT_EQ(all.next, kRows + 1);
  ASSERT_EQ(all.indexes, before.indexes);

  int none = 0, complete = 0, finished = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(model, file));
    const int moment = RunAndKill(args, duration);
    if (moment < 0) ++finished;
    const Stored after = Read(file);
    SCOPED_TRACE(testing::Message() << "round " << round << " at " << moment << " ms");
    EXPECT_EQ(after.integrity, QStringLiteral("ok"));
    EXPECT_EQ(after.indexes, before.indexes);
    if (after.students == 0) {
      ++none;
      EXPECT_EQ(after.next, before.next);
    } else {
      ++complete;
      EXPECT_EQ(after.students, kRows);
      EXPECT_EQ(after.next, all.next);
    }
  }
  std::printf(
      "Muertes: %d (sin alumnos: %d, todos: %d, terminadas antes: %d), importación completa %lld ms\n",
      KillRounds(), none, complete, finished, static_cast<long long>(duration));
}

}  // namespace
