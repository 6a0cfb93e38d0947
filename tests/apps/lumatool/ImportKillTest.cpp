// The student import killed (SIGKILL) at random moments: the file opened afterwards
// is whole, with every index of the student table (a large import sets the name
// indexes aside until its end), and holds none of the imported students or all of
// them with the next code after them. LUMA_KILL_ROUNDS sets the number of kills
// (tools/kill-test.sh import).
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/KillCheck.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kRows = 20000;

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
  const QStringList args = {QStringLiteral("import"), QStringLiteral("students"), file, csv,
                            QStringLiteral("--yes")};
  // The indexes are those of the file before and after, whatever the moment.
  const QString indexes = QStringLiteral(
      "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name)");
  const QStringList queries = {
      QStringLiteral("SELECT COUNT(*) FROM T01Alumnos"),
      QStringLiteral("SELECT ValorIntegerT99 FROM T99ParametrosAplicacion WHERE NombreParametroT99 = "
                     "'NuevoCodigoAlumno'"),
      indexes};
  const TFileState before = ReadFileState(model, queries);
  TFileState whole;
  const TKillFigures figures = KillAtRandomMoments(model, file, args, queries, &whole);
  const QStringList after = whole.figures.mid(whole.figures.size() - queries.size());
  EXPECT_EQ(after[0], queries[0] + QStringLiteral("\t%1").arg(kRows));
  EXPECT_EQ(after[1], queries[1] + QStringLiteral("\t%1").arg(kRows + 1));
  EXPECT_EQ(after[2], before.figures.last());
  EXPECT_EQ(figures.rounds, KillRounds());
}

}  // namespace
