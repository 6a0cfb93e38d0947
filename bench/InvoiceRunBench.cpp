// The monthly invoice run for 10,000 students with 3 concepts each (10,000 invoices,
// 30,000 lines, recalculated) against writing the same headers and lines (the rows a
// run wrote, field by field) with prepared SQLite inserts in one transaction; the
// ratio of the two is printed last. Each side is run several times and its best time
// kept: on a shared machine the other programs only ever add time, so the best run is
// the one nearest to the work itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <vector>

#include "domain/invoices/InvoiceRun.h"
#include "platform/core/DayDate.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "schema/MasterDatabase.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/apps/lumatool/InvoiceSchool.h"
#include "tests/support/NativeHandle.h"

namespace {

// LUMA_BENCH_STUDENTS runs it for another number of students (profiling).
const int kStudents = qEnvironmentVariableIntValue("LUMA_BENCH_STUDENTS") > 0
                          ? qEnvironmentVariableIntValue("LUMA_BENCH_STUDENTS")
                          : 10000;
constexpr int kConcepts = 3;

// The best time of each side (milliseconds).
double g_runMs = 0;
double g_insertMs = 0;
double g_runCpuMs = 0;
double g_insertCpuMs = 0;

void KeepBest(double& best, double time) {
  if (best == 0 || time < best) best = time;
}

// The processor time of this thread: on a busy machine it leaves out the time other
// programs took, which the wall clock counts against whichever side was unlucky.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct School {
  QTemporaryDir dir;
  TDataBaseZUL db;
  explicit School(const char* name) {
    db.Create(dir.path() + QLatin1Char('/') + QLatin1String(name));
    CreateSchema(db);
    FillInvoiceSchool(db, kStudents, kConcepts);
  }
  // The run's messages and current centre in place.
  void Use() {
    RegisterExeStrings(ExeStringsTable());
    Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), 1);
  }
  void Clear() {
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
    db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18=1"));
  }
};

// March's run of every student.
TInvoiceRunRequest RunRequest() {
  TInvoiceRunRequest request;
  request.month = 3;
  request.year = 2025;
  request.date = DayDate::Encode(2025, 3, 10);
  request.series = 1;
  request.seriesText = QStringLiteral("A");
  for (int i = 1; i <= kStudents; ++i) request.students << i;
  return request;
}

void BM_InvoiceRun(benchmark::State& state) {
  School school("run.mdb");
  school.Use();
  const TInvoiceRunRequest request = RunRequest();
  for (auto _ : state) {
    state.PauseTiming();
    school.Clear();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuMs();
    // Without a person the grand-total question takes its default, Yes.
    const TInvoiceRunResult result = InvoiceRun::GeneraFacturas(school.db, request);
    KeepBest(g_runMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    KeepBest(g_runCpuMs, CpuMs() - cpu);
    if (static_cast<int>(result.invoices.size()) != kStudents)
      state.SkipWithError("the run did not bill every student");
  }
  state.SetItemsProcessed(state.iterations() * kStudents * kConcepts);
}

// A table's rows as the run wrote them, every column but the key, to be written
// again as they stand.
struct Rows {
  QByteArray insert;                              // INSERT with one "?" per column
  std::vector<std::vector<sqlite3_value*>> rows;  // the values, in column order
  std::vector<sqlite3_int64> keys;                // the row's key
  ~Rows() {
    for (auto& row : rows) {
      for (sqlite3_value* v : row) sqlite3_value_free(v);
    }
  }
};

Rows ReadRows(sqlite3* h, const char* table, const char* key) {
  Rows out;
  sqlite3_stmt* read = nullptr;
  const QByteArray select = QByteArray("SELECT * FROM ") + table + " ORDER BY " + key;
  sqlite3_prepare_v2(h, select.constData(), -1, &read, nullptr);
  const int n = sqlite3_column_count(read);
  QByteArray names;
  QByteArray marks;
  for (int c = 0; c < n; ++c) {
    if (qstrcmp(sqlite3_column_name(read, c), key) == 0) continue;
    names += QByteArray(names.isEmpty() ? "" : ",") + sqlite3_column_name(read, c);
    marks += marks.isEmpty() ? "?" : ",?";
  }
  out.insert = QByteArray("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
  while (sqlite3_step(read) == SQLITE_ROW) {
    std::vector<sqlite3_value*> row;
    for (int c = 0; c < n; ++c) {
      if (qstrcmp(sqlite3_column_name(read, c), key) == 0)
        out.keys.push_back(sqlite3_column_int64(read, c));
      else
        row.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
    }
    out.rows.push_back(std::move(row));
  }
  sqlite3_finalize(read);
  return out;
}

// The same 10,000 headers and 30,000 lines that the run writes, every field with
// the value the run gave it (totals, VAT groups and text lines included), written
// with prepared inserts in one transaction.
void BM_PreparedInserts(benchmark::State& state) {
  School school("prepared.mdb");
  sqlite3* h = NativeHandle(school.db);
  school.Use();
  InvoiceRun::GeneraFacturas(school.db, RunRequest());
  const Rows headers = ReadRows(h, "T15FacturasCab", "IDFacturaCabT15");
  const Rows lines = ReadRows(h, "T16FacturasCue", "IDFacturaCueT16");
  // The lines of each header, by the header's position.
  QHash<sqlite3_int64, std::vector<size_t>> linesOf;
  int invoiceColumn = 0;  // IDFacturaCabT16 among the line's values
  for (const QByteArray& name : lines.insert.mid(lines.insert.indexOf('(') + 1).split(',')) {
    if (name.startsWith("IDFacturaCabT16")) break;
    ++invoiceColumn;
  }
  for (size_t i = 0; i < lines.rows.size(); ++i)
    linesOf[sqlite3_value_int64(lines.rows[i][static_cast<size_t>(invoiceColumn)])].push_back(i);
  for (auto _ : state) {
    state.PauseTiming();
    school.Clear();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuMs();
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h, headers.insert.constData(), -1, &header, nullptr);
    sqlite3_prepare_v2(h, lines.insert.constData(), -1, &line, nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; i < headers.rows.size(); ++i) {
      const auto& values = headers.rows[i];
      for (size_t c = 0; c < values.size(); ++c)
        sqlite3_bind_value(header, static_cast<int>(c + 1), values[c]);
      sqlite3_step(header);
      sqlite3_reset(header);
      const sqlite3_int64 invoice = sqlite3_last_insert_rowid(h);
      for (size_t l : linesOf.value(headers.keys[i])) {
        const auto& lineValues = lines.rows[l];
        for (size_t c = 0; c < lineValues.size(); ++c)
          sqlite3_bind_value(line, static_cast<int>(c + 1), lineValues[c]);
        sqlite3_bind_int64(line, invoiceColumn + 1, invoice);
        sqlite3_step(line);
        sqlite3_reset(line);
      }
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    KeepBest(g_insertMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    KeepBest(g_insertCpuMs, CpuMs() - cpu);
  }
  state.SetItemsProcessed(state.iterations() * kStudents * kConcepts);
}

}  // namespace

BENCHMARK(BM_InvoiceRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_runMs > 0 && g_insertMs > 0) {
    std::printf(
        "Mejor tiempo de procesador: facturación mensual %.0f ms, inserciones preparadas %.0f ms: %.1f "
        "veces\n",
        g_runCpuMs, g_insertCpuMs, g_runCpuMs / g_insertCpuMs);
    std::printf(
        "Mejor tiempo real: facturación mensual %.0f ms, inserciones preparadas %.0f ms: %.1f veces\n",
        g_runMs, g_insertMs, g_runMs / g_insertMs);
  }
  return 0;
}
