// The monthly invoice run for 10,000 students with 3 concepts each (10,000 invoices,
// 30,000 lines, recalculated) against writing the same headers and lines with
// prepared SQLite inserts in one transaction; the ratio of the two is printed last.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "App/CodiComu/CCTranslate.h"
#include "platform/core/DayDate.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "rules/InvoiceRun.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/InvoiceSchool.h"
#include "tests/support/NativeHandle.h"

namespace {

// LUMA_BENCH_STUDENTS runs it for another number of students (profiling).
const int kStudents = qEnvironmentVariableIntValue("LUMA_BENCH_STUDENTS") > 0
                          ? qEnvironmentVariableIntValue("LUMA_BENCH_STUDENTS")
                          : 10000;
constexpr int kConcepts = 3;

double g_runMs = 0;
double g_insertMs = 0;

struct School {
  QTemporaryDir dir;
  TDataBaseZUL db;
  explicit School(const char* name) {
    db.Create(dir.path() + QLatin1Char('/') + QLatin1String(name));
    CreateSchema(db);
    FillInvoiceSchool(db, kStudents, kConcepts);
  }
  void Clear() {
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
    db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18=1"));
  }
};

void BM_InvoiceRun(benchmark::State& state) {
  School school("run.mdb");
  DefaultDataBase::Set(&school.db);
  RegisterExeStrings(ExeStringsTable());
  Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), 1);
  TInvoiceRunRequest request;
  request.month = 3;
  request.year = 2025;
  request.date = DayDate::Encode(2025, 3, 10);
  request.series = 1;
  request.seriesText = QStringLiteral("A");
  for (int i = 1; i <= kStudents; ++i) request.students << i;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    school.Clear();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    // Without a person the grand-total question takes its default, Yes.
    const TInvoiceRunResult result = InvoiceRun::GeneraFacturas(request);
    total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (static_cast<int>(result.invoices.size()) != kStudents)
      state.SkipWithError("the run did not bill every student");
  }
  g_runMs = total / static_cast<double>(state.iterations());
  DefaultDataBase::Set(nullptr);
  state.SetItemsProcessed(state.iterations() * kStudents * kConcepts);
}

void Bind(sqlite3_stmt* stmt, int column, const QByteArray& text) {
  sqlite3_bind_text(stmt, column, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The same 10,000 headers (38 fields) and 30,000 lines (21 fields), written directly.
void BM_PreparedInserts(benchmark::State& state) {
  School school("prepared.mdb");
  sqlite3* h = NativeHandle(school.db);
  QString headerSql = QStringLiteral(
      "INSERT INTO T15FacturasCab (IDAlumnoT15, IDCentroT15, IDFormaCobroT15, IDNorma19T15, IDSerieT15, "
      "SerieT15, "
      "NumeroT15, FechaCobroT15, FechaT15, CodigoAlumnoT15, NIFT15, NombreT15, DireccionT15, CPT15, "
      "PoblacionT15, "
      "ProvinciaT15, IBANT15, CCCNombreTitularT15, NIFTitularCuentaT15, ReferenciaMandatoT15, "
      "FechaMandatoT15, "
      "BICT15, ImporteArticulosT15, ImporteDescuentosT15, ImporteBasesImponiblesT15, ImporteIvasT15, "
      "ImporteTotalT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, TPCIva2T15, BaseImponible2T15, "
      "ImporteIva2T15, TPCIva3T15, BaseImponible3T15, ImporteIva3T15, CobradaT15, ComentariosT15) VALUES (");
  for (int i = 0; i < 38; ++i) headerSql += i ? QStringLiteral(",?") : QStringLiteral("?");
  headerSql += QLatin1Char(')');
  QString lineSql = QStringLiteral(
      "INSERT INTO T16FacturasCue (IDFacturaCabT16, IDConceptoMatriculaT16, IDMatriculaT16, CodConceptoT16, "
      "DescConceptoT16, NMesFacturadoT16, AnyoFacturadoT16, ImporteBaseT16, UnidadesT16, TPCDtoT16, "
      "BaseImponibleT16, TPCIvaT16, ImporteIvaIncluidoT16, CodigoCentroT16, NombreCentroT16, CodigoCursoT16, "
      "DescrCursoT16, CodigoGrupoT16, DescrGrupoT16, NMatriculaT16, NombreAlumnoT16) VALUES (");
  for (int i = 0; i < 21; ++i) lineSql += i ? QStringLiteral(",?") : QStringLiteral("?");
  lineSql += QLatin1Char(')');
  const QByteArray headerText = headerSql.toUtf8();
  const QByteArray lineText = lineSql.toUtf8();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    school.Clear();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h, headerText.constData(), -1, &header, nullptr);
    sqlite3_prepare_v2(h, lineText.constData(), -1, &line, nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int conceptKey = 0;
    for (int s = 1; s <= kStudents; ++s) {
      for (int c = 1; c <= 38; ++c) sqlite3_bind_null(header, c);
      sqlite3_bind_int(header, 1, s);
      sqlite3_bind_int(header, 2, 1);
      sqlite3_bind_int(header, 5, 1);
      Bind(header, 6, QByteArrayLiteral("A"));
      sqlite3_bind_int(header, 7, s);
      sqlite3_bind_double(header, 9, 45726);
      sqlite3_bind_int(header, 10, s);
      Bind(header, 12, QStringLiteral("Apellido %1, Nombre").arg(s).toUtf8());
      for (int c = 23; c <= 27; ++c) sqlite3_bind_double(header, c, c == 27 ? 363 : 300);
      sqlite3_bind_int(header, 37, 0);
      sqlite3_step(header);
      sqlite3_reset(header);
      const sqlite3_int64 invoice = sqlite3_last_insert_rowid(h);
      for (int k = 0; k < kConcepts; ++k) {
        sqlite3_bind_int64(line, 1, invoice);
        sqlite3_bind_int(line, 2, ++conceptKey);
        sqlite3_bind_int(line, 3, s);
        sqlite3_bind_null(line, 4);
        Bind(line, 5, QByteArrayLiteral("Cuota de Marzo 2025"));
        sqlite3_bind_int(line, 6, 3);
        sqlite3_bind_int(line, 7, 2025);
        for (int c : {8, 9, 10, 11, 12, 13}) sqlite3_bind_double(line, c, c == 13 ? 121 : 100);
        Bind(line, 14, QByteArrayLiteral("C1"));
        Bind(line, 15, QByteArrayLiteral("Centro Norte"));
        Bind(line, 16, QByteArrayLiteral("CU1"));
        Bind(line, 17, QByteArrayLiteral("Inglés B1"));
        Bind(line, 18, QByteArrayLiteral("G1"));
        Bind(line, 19, QByteArrayLiteral("Grupo de tarde"));
        Bind(line, 20, QByteArray::number(s));
        Bind(line, 21, QStringLiteral("Apellido %1, Nombre").arg(s).toUtf8());
        sqlite3_step(line);
        sqlite3_reset(line);
      }
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  g_insertMs = total / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kStudents * kConcepts);
}

}  // namespace

BENCHMARK(BM_InvoiceRun)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_runMs > 0 && g_insertMs > 0) {
    std::printf("Facturación mensual %.0f ms, inserciones preparadas %.0f ms: %.1f veces\n", g_runMs,
                g_insertMs, g_runMs / g_insertMs);
  }
  return 0;
}
