// 1,000 one-page invoices laid out and written into one PDF with the built-in invoice
// format (goal: at least 100 pages a second); the pages per second are printed last.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TTransaction.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "schema/MasterDatabase.h"
#include "tests/reports/InvoiceSample.h"

namespace {

// A copy of the sample invoice is added for each number from 2 to 1,000.
constexpr int kInvoices = 1000;
// Written inside the timed loop, so with one iteration it holds that single run, printed by main.
double g_pagesPerSecond = 0;

void BM_InvoicesToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  TDataBaseZUL db;
  db.Create(dir.filePath(QStringLiteral("empresa.mdb")));
  CreateSchema(db);
  WriteSampleInvoices(db);
  // The sample invoice and its lines copied up to 1,000 invoices.
  TTransaction transaction(db);
  // Header copy i gets NumeroT15 = 56 + i, giving 58 to 1,056. Its line copies get IDFacturaCabT16
  // = i. Both are copied from invoice key 1.
  for (int i = 2; i <= kInvoices; ++i) {
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T15FacturasCab (IDCentroT15, IDFormaCobroT15, SerieT15, NumeroT15, "
                       "FechaT15, NombreT15, NIFT15, DireccionT15, CPT15, PoblacionT15, IBANT15, "
                       "ReferenciaMandatoT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, TPCIva2T15, "
                       "BaseImponible2T15, ImporteIva2T15, ImporteTotalT15, Linea01T15, Linea02T15) "
                       "SELECT IDCentroT15, IDFormaCobroT15, SerieT15, %1, FechaT15, NombreT15, NIFT15, "
                       "DireccionT15, CPT15, PoblacionT15, IBANT15, ReferenciaMandatoT15, TPCIva1T15, "
                       "BaseImponible1T15, ImporteIva1T15, TPCIva2T15, BaseImponible2T15, "
                       "ImporteIva2T15, ImporteTotalT15, Linea01T15, Linea02T15 FROM T15FacturasCab "
                       "WHERE IDFacturaCabT15 = 1")
            .arg(56 + i));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, DescConceptoT16, "
                       "ImporteBaseT16, UnidadesT16, TPCDtoT16, TPCIvaT16, BaseImponibleT16, "
                       "ImporteIvaIncluidoT16) SELECT %1, NOrdenT16, DescConceptoT16, ImporteBaseT16, "
                       "UnidadesT16, TPCDtoT16, TPCIvaT16, BaseImponibleT16, ImporteIvaIncluidoT16 "
                       "FROM T16FacturasCue WHERE IDFacturaCabT16 = 1")
            .arg(i));
  }
  // The 1,998 inserts are committed at once, before timing starts.
  transaction.Commit();
  SetSampleCompany();
  TRecursosZUL resources;
  const QString pdf = dir.filePath(QStringLiteral("facturas.pdf"));
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const int pages = PrintReportToPdf(db, resources, kBuiltInInvoiceReport, QString(), pdf);
    // Elapsed milliseconds are raised to at least 1 to avoid dividing by zero. For example, 1,000
    // pages in 4,000 ms gives 250.
    g_pagesPerSecond = pages * 1000.0 / qMax<qint64>(1, timer.elapsed());
    state.counters["pages"] = pages;
  }
}
// One iteration, since a single PDF of every invoice is the measurement.
BENCHMARK(BM_InvoicesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Set before QGuiApplication is built, because Qt picks its platform plugin then. Offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Printed after Shutdown. It is 0 when the benchmark did not run.
  std::printf("Páginas por segundo: %.0f (objetivo: 100)\n", g_pagesPerSecond);
  return 0;
}
