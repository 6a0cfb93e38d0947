// The mass deletion of a centre's data killed (SIGKILL) at random moments: the file
// opened afterwards is whole and holds every row as before or none of the centre's
// data chosen, the other centre's untouched. LUMA_KILL_ROUNDS sets the number of
// kills (tools/kill-test.sh mass-deletion).
#include <gtest/gtest.h>

#include "tests/apps/lumatool/KillCheck.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

TEST(MassDeletionKillTest, AKilledMassDeletionLeavesEveryRowOrNoneOfTheCentresData) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  // Two centres with courses, groups, students, invoices, a remittance and a return;
  // the first is the current centre.
  const ToolResult demo =
      RunLumatool({QStringLiteral("demo"), model, QStringLiteral("--students"), QStringLiteral("3000")});
  ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
  const QStringList args = {
      QStringLiteral("centre-data"),
      QStringLiteral("delete"),
      file,
      QStringLiteral("--what"),
      QStringLiteral("cursos,alumnos,profesores,tarifas,liquidaciones,facturas,incidencias,conceptos"),
      QStringLiteral("--yes")};
  // The rows per centre of the tables the deletion reaches, and the changes it makes
  // without deleting.
  const QStringList queries = {
      QStringLiteral("SELECT group_concat(n) FROM (SELECT IDCentroT01, COUNT(*) AS n FROM T01Alumnos "
                     "GROUP BY 1 ORDER BY 1)"),
      QStringLiteral("SELECT group_concat(n) FROM (SELECT IDCentroT15, COUNT(*) AS n FROM T15FacturasCab "
                     "GROUP BY 1 ORDER BY 1)"),
      QStringLiteral("SELECT group_concat(n) FROM (SELECT IDCentroT14, COUNT(*) AS n FROM "
                     "T14ConceptosMatricula GROUP BY 1 ORDER BY 1)"),
      QStringLiteral("SELECT COUNT(*) FROM T05Grupos WHERE IDProfesorT05 IS NOT NULL")};
  TFileState whole;
  const TKillFigures figures = KillAtRandomMoments(model, file, args, queries, &whole);
  // The whole deletion leaves the second centre's students, invoices and concepts.
  const QStringList left = whole.figures.mid(whole.figures.size() - queries.size());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(queries[i].toStdString());
    const QString rows = left[i].section(QLatin1Char('\t'), 1);
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_FALSE(rows.contains(QLatin1Char(',')));
  }
  EXPECT_EQ(left[3], queries[3] + QStringLiteral("\t0"));
  EXPECT_EQ(figures.rounds, KillRounds());
}

}  // namespace
