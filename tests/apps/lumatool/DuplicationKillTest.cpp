// The duplication of a large course killed (SIGKILL) at random moments: the file
// opened afterwards is whole and holds either no copy or the whole copy of the
// course with its groups, enrolments and concepts. LUMA_KILL_ROUNDS sets the number
// of kills (tools/kill-test.sh duplication).
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "tests/apps/lumatool/InvoiceSchool.h"
#include "tests/apps/lumatool/KillCheck.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kEnrolments = 8000;
constexpr int kGroups = 30;

TEST(DuplicationKillTest, AKilledDuplicationLeavesNoCopyOrTheWholeCourse) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  // One course of 30 groups sharing 8,000 enrolments with two concepts each; a
  // concept of the course and one of each group, which the copies inherit.
  WriteInvoiceSchool(model, kEnrolments, 2);
  {
    TDataBaseZUL db;
    db.Open(model);
    db.ExecuteNativeSQL(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO T05Grupos (IDGrupoT05, IDCentroT05, IDCursoT05, CodigoT05, NombreT05, "
                       "ActivoT05) SELECT i, 1, 1, 'G' || i, 'Grupo ' || i, 1 FROM n")
            .arg(kGroups));
    db.ExecuteNativeSQL(
        QStringLiteral("UPDATE T02Matriculas SET IDGrupoT02 = 1 + IDMatriculaT02 % %1").arg(kGroups));
    db.ExecuteNativeSQL(QStringLiteral(
        "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDCursoT14, ConceptoT14, ImporteBaseT14, "
        "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, ActivoT14) "
        "VALUES (1, 1, 'Matrícula', 50, 1, 0, 50, 21, 60.5, 1)"));
    db.ExecuteNativeSQL(QStringLiteral(
        "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDGrupoT14, ConceptoT14, ImporteBaseT14, "
        "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, ActivoT14) "
        "SELECT 1, IDGrupoT05, 'Material', 20, 1, 0, 20, 21, 24.2, 1 FROM T05Grupos"));
  }
  const QStringList args = {QStringLiteral("duplicate"), QStringLiteral("course"), file, QStringLiteral("1"),
                            QStringLiteral("--yes")};
  const QStringList queries = {
      QStringLiteral("SELECT COUNT(*) FROM T05Grupos WHERE IDCursoT05 <> 1"),
      QStringLiteral("SELECT COUNT(*) FROM T02Matriculas WHERE IDGrupoT02 > %1").arg(kGroups),
      QStringLiteral("SELECT COUNT(*) FROM T14ConceptosMatricula WHERE IDConcMatrPadreT14 IS NOT NULL")};
  TFileState whole;
  const TKillFigures figures = KillAtRandomMoments(model, file, args, queries, &whole);
  const QStringList copied = whole.figures.mid(whole.figures.size() - queries.size());
  EXPECT_EQ(copied[0], queries[0] + QStringLiteral("\t%1").arg(kGroups));
  EXPECT_EQ(copied[1], queries[1] + QStringLiteral("\t%1").arg(kEnrolments));
  // The copies inherit the course's concept and their group's.
  EXPECT_EQ(copied[2], queries[2] + QStringLiteral("\t%1").arg(2 * kEnrolments));
  EXPECT_EQ(figures.rounds, KillRounds());
}

}  // namespace
