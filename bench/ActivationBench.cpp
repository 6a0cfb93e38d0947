// Deactivating and reactivating a large course: 40 groups and 5,000 enrolments, each
// inheriting the course's 3 concepts. The school is written once; every iteration
// works on a fresh copy of it, made outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "domain/records/ActivationCascades.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "schema/MasterDatabase.h"
#include "tests/support/NativeHandle.h"

namespace {

// Five thousand enrolments times 3 course concepts give 15,000 inherited concept rows, plus the 3
// rows of the course itself.
constexpr int kCourse = 1;
constexpr int kGroups = 40;
constexpr int kEnrolments = 5000;
constexpr int kConcepts = 3;

void Exec(TDataBaseZUL& db, const QString& sql) {
  char* error = nullptr;
  // Any failed statement stops the process with SQLite's error text and the statement, so no
  // benchmark runs on a partly written school.
  if (sqlite3_exec(NativeHandle(db), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    qFatal("%s: %s", error, qUtf8Printable(sql));
  }
}

// The school, written straight to the engine (its shape, not the rules, is what is
// set up here).
void WriteSchool(TDataBaseZUL& db) {
  Exec(db, QStringLiteral("BEGIN"));
  Exec(db, QStringLiteral("INSERT INTO T20Centros (IDCentroT20, CodigoCentroT20, NombreCentroT20, ActivoT20) "
                          "VALUES (1, 'C1', 'Centro', 1)"));
  Exec(db,
       QStringLiteral("INSERT INTO T03Cursos (IDCursoT03, IDCentroT03, CodigoT03, DescripcionT03, ActivoT03) "
                      "VALUES (%1, 1, 'CU1', 'Curso', 1)")
           .arg(kCourse));
  Exec(db,
       QStringLiteral("INSERT INTO T24BoletinesNotas (IDCursoT24, DescrBoletinNotasT24) VALUES (%1, 'Junio')")
           .arg(kCourse));
  // The recursive CTE counts i from 1 up to 40, giving groups G1 to G40 whose ids equal i.
  Exec(db, QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
               "INSERT INTO T05Grupos (IDGrupoT05, IDCentroT05, IDCursoT05, CodigoT05, NombreT05, ActivoT05) "
               "SELECT i, 1, %2, 'G' || i, 'Grupo ' || i, 1 FROM n")
               .arg(kGroups)
               .arg(kCourse));
  Exec(db,
       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                      "INSERT INTO T01Alumnos (IDAlumnoT01, IDCentroT01, CodigoT01, NombreT01, ApellidosT01, "
                      "ActivoT01) SELECT i, 1, i, 'Nombre', 'Apellido ' || i, 1 FROM n")
           .arg(kEnrolments));
  // Enrolment i goes to group 1 + (i-1) mod 40: i=1 to group 1, i=40 to group 40, i=41 back to
  // group 1. That spreads 125 enrolments over each group.
  Exec(db,
       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                      "INSERT INTO T02Matriculas (IDMatriculaT02, IDCentroT02, IDGrupoT02, IDAlumnoT02, "
                      "NMatriculaT02, ActivaT02) SELECT i, 1, 1 + (i - 1) % %2, i, CAST(i AS TEXT), 1 FROM n")
           .arg(kEnrolments)
           .arg(kGroups));
  Exec(db, QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
               "INSERT INTO T14ConceptosMatricula (IDConceptoMatriculaT14, IDCentroT14, IDCursoT14, "
               "ConceptoT14, ImporteBaseT14, UnidadesT14, BaseImponibleT14, TPCIvaT14, "
               "ImporteIvaIncluidoT14, ActivoT14) SELECT i, 1, %2, 'Cuota ' || i, 100, 1, 100, 21, 121, 1 "
               "FROM n")
               .arg(kConcepts)
               .arg(kCourse));
  // The inherited copies: one per enrolment and course concept.
  Exec(db,
       QStringLiteral("INSERT INTO T14ConceptosMatricula (IDCentroT14, IDConcMatrPadreT14, IDMatriculaT14, "
                      "ConceptoT14, ImporteBaseT14, UnidadesT14, BaseImponibleT14, TPCIvaT14, "
                      "ImporteIvaIncluidoT14, ActivoT14) SELECT 1, IDConceptoMatriculaT14, IDMatriculaT02, "
                      "ConceptoT14, 100, 1, 100, 21, 121, 1 FROM T02Matriculas, T14ConceptosMatricula "
                      "WHERE IDCursoT14=%1")
           .arg(kCourse));
  Exec(db, QStringLiteral("COMMIT"));
}

// The school written once per process: active, and with its course deactivated.
struct Templates {
  QTemporaryDir dir;
  // Members are initialized in declaration order, so dir exists before the two paths are built
  // from it.
  QString active = dir.path() + QStringLiteral("/active.mdb");
  QString inactive = dir.path() + QStringLiteral("/inactive.mdb");
  Templates() {
    {
      // The inner scope ends the first connection before the file is copied.
      TDataBaseZUL db;
      db.Create(active);
      CreateSchema(db);
      WriteSchool(db);
    }
    QFile::copy(active, inactive);
    TDataBaseZUL db;
    db.Open(inactive);
    // The inactive template is made by the same cascade that is measured, so reactivation starts
    // from exactly what deactivation leaves.
    TTransaction transaction(db);
    Activation::CambiaActivoCurso(db, kCourse, false);
    transaction.Commit();
  }
};

const Templates& School() {
  // The templates are built on first use and shared by both benchmarks. Their QTemporaryDir
  // removes the files when the static is destroyed at exit.
  static const Templates templates;
  return templates;
}

void RunOnCopies(benchmark::State& state, const QString& source, bool valor) {
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/work.mdb");
  for (auto _ : state) {
    // Removing and copying the template and opening the file all run with timing paused. Only the
    // transaction, the cascade and the commit are timed.
    state.PauseTiming();
    QFile::remove(file);
    QFile::copy(source, file);
    {
      TDataBaseZUL db;
      db.Open(file);
      state.ResumeTiming();
      TTransaction transaction(db);
      Activation::CambiaActivoCurso(db, kCourse, valor);
      transaction.Commit();
      // Timing pauses before the scope ends, so closing the database is not measured. It resumes
      // after the scope, which keeps each pause paired with a resume within the iteration.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// School() is evaluated before RunOnCopies' loop, so building the templates on the first run falls
// outside the timing.
void BM_DeactivateCourse(benchmark::State& state) { RunOnCopies(state, School().active, false); }
void BM_ReactivateCourse(benchmark::State& state) { RunOnCopies(state, School().inactive, true); }

}  // namespace

// Each benchmark runs exactly three iterations, reported in milliseconds.
BENCHMARK(BM_DeactivateCourse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReactivateCourse)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // The QCoreApplication is created before any benchmark runs and lives until they have all
  // finished.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
