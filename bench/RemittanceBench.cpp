// A direct-debit remittance of 10,000 pending invoices: the checks, the remittance
// recorded, every invoice collected into it (with its incident) and the SEPA file
// written to disk, in one transaction. The goal is under 2 s on the project's machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "domain/sepa/Norma19Remittance.h"
#include "platform/core/DayDate.h"
#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

// A positive LUMA_BENCH_INVOICES sets the invoice count. Zero, a negative value or text that is
// not a number gives 0 from qEnvironmentVariableIntValue, so the count falls back to 10,000.
const int kInvoices = qEnvironmentVariableIntValue("LUMA_BENCH_INVOICES") > 0
                          ? qEnvironmentVariableIntValue("LUMA_BENCH_INVOICES")
                          : 10000;

// Writes one collection method with direct debit enabled and then kInvoices uncollected invoices.
// The invoices use IDFormaCobroT15 = 1, the same method request.formaCobro names.
void Fill(TDataBaseZUL& db) {
  db.ExecuteNativeSQL(
      QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, "
                     "NombrePresentadorT17, IBANT17, "
                     "BICT17, AcreedorIdentificadorT17) VALUES ('BAN', 'Banco', 1, 'Academia Núñez', "
                     "'ES7921000813610123456789', "
                     "'CAIXESBBXXX', 'ES22000B12345678')"));
  // The recursive CTE counts i from 1 to kInvoices and inserts all invoices in one statement.
  // Invoice 3 totals 100 + 3 + 0.25 = 103.25, and totals run from 100.25 to 149.25. Mandate
  // references repeat every 7,000, so invoices 1 and 7001 both get 'M1'.
  db.ExecuteNativeSQL(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO T15FacturasCab (IDCentroT15, IDAlumnoT15, NumeroT15, SerieT15, NombreT15, "
          "ImporteTotalT15, FechaT15, IDFormaCobroT15, IBANT15, BICT15, CCCNombreTitularT15, "
          "ReferenciaMandatoT15, FechaMandatoT15, ConceptoSEPAT15, Linea01T15, CobradaT15) "
          "SELECT 1, i, i, 'A', 'Familia Peña ' || i, 100 + (i % 50) + 0.25, 45717, 1, "
          "'ES9121000418450200051332', 'CAIXESBBXXX', 'José María Peña Ibáñez ' || i, 'M' || (i % 7000), "
          "45658, 'Cuota de marzo: Inglés B1 y Matemáticas', 'Cuota de marzo', 0 FROM n")
          .arg(kInvoices));
}

// Undoes what a remittance writes: invoices uncollected and unlinked, incidents and remittances
// deleted. This way each iteration starts from the same pending invoices.
void Reset(TDataBaseZUL& db) {
  db.ExecuteNativeSQL(
      QStringLiteral("UPDATE T15FacturasCab SET CobradaT15 = 0, IDNorma19T15 = NULL, FechaCobroT15 = NULL"));
  db.ExecuteNativeSQL(QStringLiteral("DELETE FROM T11Incidencias"));
  db.ExecuteNativeSQL(QStringLiteral("DELETE FROM T30Remesas"));
}

// Mean milliseconds of MakeRemittance per iteration. It is set when the benchmark ends and printed
// by main.
double g_ms = 0;

void BM_Remittance(benchmark::State& state) {
  QTemporaryDir dir;
  TDataBaseZUL db;
  db.Create(dir.path() + QStringLiteral("/remesa.mdb"));
  CreateSchema(db);
  Fill(db);
  RegisterExeStrings(ExeStringsTable());
  Norma19::TRemittanceRequest request;
  request.formaCobro = 1;
  request.fechaCobro = DayDate::Encode(2025, 3, 5);
  request.todas = true;
  request.archivo = dir.path() + QStringLiteral("/remesa.xml");
  double total = 0;
  // The reset runs with timing paused. QElapsedTimer measures only the remittance, separately from
  // the library's own clock.
  for (auto _ : state) {
    state.PauseTiming();
    Reset(db);
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    // Without a person the count question takes its default, Yes.
    const Norma19::TRemittanceResult result = Norma19::MakeRemittance(db, request);
    total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // Every pending invoice must become a debit. Fewer than kInvoices marks the run as failed.
    if (result.adeudos != kInvoices) state.SkipWithError("not every invoice went into the remittance");
  }
  // For example, 1,500, 1,600 and 1,700 ms over the three iterations give 1,600.
  g_ms = total / static_cast<double>(state.iterations());
  // Reports throughput as invoices per second, alongside the time.
  state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_Remittance)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // g_ms stays 0 if the benchmark was filtered out of the run.
  std::printf("Remesa de %d facturas escrita en disco: %.0f ms (objetivo: menos de 2000 ms)\n", kInvoices,
              g_ms);
  benchmark::Shutdown();
  return 0;
}
