// A backup of a company database against gzip -6 of the same file, and its extraction
// against gunzip, side by side in one run; the throughput ratios are printed last.
// LUMA_BENCH_MB sets the size of the database (50 MB by default).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "services/backup/DatabaseSnapshot.h"
#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/TKorvaneZipLoader.h"
#include "services/backup/TKorvaneZipSaver.h"

namespace {

// qEnvironmentVariableIntValue returns 0 when the variable is unset or not a number. A missing,
// zero or negative value therefore falls back to 50 MB.
const int kMegabytes = qEnvironmentVariableIntValue("LUMA_BENCH_MB") > 0
                           ? qEnvironmentVariableIntValue("LUMA_BENCH_MB")
                           : 50;

// Builds, in its own temporary folder, a SQLite file that grows until it reaches kMegabytes MiB.
// The same folder later holds the archive, the gzip output and the extracted files, and everything
// is deleted with the Company.
struct Company {
  QTemporaryDir dir;
  // Initialised after dir because dir is declared first; swapping the two members would call
  // filePath on an unconstructed directory.
  QString file = dir.filePath(QStringLiteral("empresa.mdb"));
  Company() {
    // Rows like a school's: names, addresses, amounts and dates, with the repetition
    // of real data (a few thousand names and streets).
    static const char* const names[] = {"María", "José",  "Lucía", "Antonio", "Carmen", "Manuel",
                                        "Laura", "David", "Paula", "Javier",  "Elena",  "Daniel",
                                        "Sara",  "Pablo", "Marta", "Álvaro"};
    // The picks below use % 16 and % 7, the sizes of these two arrays. An entry added here is
    // never chosen unless the modulus changes with it.
    static const char* const streets[] = {"Calle Mayor",     "Avenida de la Constitución",
                                          "Plaza de España", "Calle del Carmen",
                                          "Paseo de Gracia", "Calle Real",
                                          "Ronda Sur"};
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // With the journal and syncing off, the fill writes only the database file. The trailing BEGIN
    // opens the first batch transaction.
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE T01Alumnos(Id INTEGER PRIMARY KEY, "
        "Nombre TEXT, Apellidos TEXT, Direccion TEXT, Telefono TEXT, Importe REAL, Alta TEXT, Notas TEXT); "
        "BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO T01Alumnos VALUES (?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    quint32 state = 1;
    // A linear congruential generator with a fixed seed, so every run builds the same rows. The
    // comma expression stores the new state, which wraps modulo 2^32, and returns it shifted right
    // by 8, a value below 2^24.
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    // The target is computed in 64 bits: 50 << 20 is 52,428,800 bytes. The size is read from disk
    // on each row, so rows still held in the open transaction may not count yet, and the file can
    // end a little past the target.
    for (int id = 1; QFileInfo(file).size() < qint64(kMegabytes) << 20; ++id) {
      const QByteArray name = names[next() % 16];
      // Joins three picks into a surname, for example "Pablo", "Lucíaez Martaez".
      const QByteArray surname = QByteArray(names[next() % 16]) + "ez " + names[next() % 16] + "ez";
      const QByteArray street = QByteArray(streets[next() % 7]) + ", " + QByteArray::number(next() % 200) +
                                ", " + QByteArray::number(next() % 50000 + 1000);
      // 10000000 + (0..89999998) gives eight digits, so with the leading 6 each phone has nine
      // digits.
      const QByteArray phone = "6" + QByteArray::number(10000000 + next() % 89999999);
      // Years 2010–2024, months 01–09 and days 10–19, so every value has the shape 20YY-0M-1D.
      const QByteArray date = "20" + QByteArray::number(10 + next() % 15) + "-0" +
                              QByteArray::number(1 + next() % 9) + "-1" + QByteArray::number(next() % 10);
      // One row in four gets the note. The rest bind an empty text, not NULL.
      const QByteArray notes = next() % 4 == 0 ? "Pago domiciliado, recibo mensual" : "";
      sqlite3_bind_int(insert, 1, id);
      // SQLITE_TRANSIENT makes SQLite copy the text, because these QByteArrays are destroyed at
      // the end of the iteration.
      sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, surname.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 4, street.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, phone.constData(), -1, SQLITE_TRANSIENT);
      // Amounts from 0.00 to 499.99.
      sqlite3_bind_double(insert, 6, (next() % 50000) / 100.0);
      sqlite3_bind_text(insert, 7, date.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 8, notes.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      // Resetting lets the same statement run again. Every parameter is bound anew on each row.
      sqlite3_reset(insert);
      // Commits every 10,000 rows so pages reach the file and the size check in the loop condition
      // can see the growth.
      if (id % 10000 == 0) sqlite3_exec(db, "COMMIT; BEGIN;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    // Closes the last, partly filled batch.
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

Company& TheCompany() {
  // Built once, on the first call. The first benchmark to run pays for the build outside its
  // timing loop, and all four benchmarks and main share the same file.
  static Company company;
  return company;
}

// Slot 0 means no time has been kept yet.
double g_seconds[4] = {};  // backup, gzip, extract, gunzip: best time of an iteration
qint64 g_sizes[2] = {};    // archive, gzip output

// Keeps the smallest time seen for the slot. An empty slot (0) takes the first value.
void Keep(int slot, double seconds) {
  if (g_seconds[slot] == 0 || seconds < g_seconds[slot]) g_seconds[slot] = seconds;
}

// Running through /bin/sh lets the command use > redirection. A non-zero exit is only reported,
// and the caller still records the time.
void RunShell(const QString& command) {
  QProcess process;
  process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
  process.waitForFinished(-1);
  if (process.exitCode() != 0) std::fprintf(stderr, "falló: %s\n", qPrintable(command));
}

void BM_Backup(benchmark::State& state) {
  Company& company = TheCompany();
  for (auto _ : state) {
    // Removes the previous iteration's archive so each save starts from nothing.
    QFile::remove(company.dir.filePath(QStringLiteral("copia.XrZ")));
    QElapsedTimer timer;
    timer.start();
    // The snapshot is taken inside the timed part, so its copy counts toward the backup time.
    const TDatabaseSnapshot snapshot(company.file);
    TKorvaneZipLister archive;
    archive.AddFileAs(snapshot.Path(), QStringLiteral("empresa.mdb"), QStringLiteral("Empresa"), 0, 2);
    TKorvaneZipSaver saver(archive);
    saver.SaveVolumes(company.dir.path(), QStringLiteral("copia.XrZ"));
    Keep(0, timer.nsecsElapsed() / 1e9);
  }
  // Taken from the archive left by the last iteration.
  g_sizes[0] = QFileInfo(company.dir.filePath(QStringLiteral("copia.XrZ"))).size();
  // Throughput counts the full database size once per iteration.
  state.SetBytesProcessed(state.iterations() * QFileInfo(company.file).size());
}

void BM_Gzip(benchmark::State& state) {
  Company& company = TheCompany();
  const QString gz = company.dir.filePath(QStringLiteral("empresa.mdb.gz"));
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    RunShell(QStringLiteral("gzip -6 -c '%1' > '%2'").arg(company.file, gz));
    Keep(1, timer.nsecsElapsed() / 1e9);
  }
  // The gzip file is also the input of BM_Gunzip.
  g_sizes[1] = QFileInfo(gz).size();
  state.SetBytesProcessed(state.iterations() * QFileInfo(company.file).size());
}

void BM_Extract(benchmark::State& state) {
  Company& company = TheCompany();
  const QString out = company.dir.filePath(QStringLiteral("out"));
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    // Reads the copia.XrZ written by BM_Backup. It relies on the registration order below running
    // BM_Backup first.
    const auto archive = LoadArchiveFiles(company.dir.filePath(QStringLiteral("copia.XrZ")), TGrupsDest());
    archive->ExtractToFolder(0, out);
    Keep(2, timer.nsecsElapsed() / 1e9);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(company.file).size());
}

void BM_Gunzip(benchmark::State& state) {
  Company& company = TheCompany();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    RunShell(QStringLiteral("gunzip -c '%1.gz' > '%2'")
                 .arg(company.file, company.dir.filePath(QStringLiteral("out.mdb"))));
    Keep(3, timer.nsecsElapsed() / 1e9);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(company.file).size());
}

// Three wall-clock iterations each. Benchmarks run in registration order, which the extract and
// gunzip steps depend on.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Gzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Extract)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Gunzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Database size in MiB, for example 52,428,800 bytes gives 50.0.
  const double mb = QFileInfo(TheCompany().file).size() / 1048576.0;
  std::printf("database %.1f MB; archive %.1f MB, gzip -6 %.1f MB\n", mb, g_sizes[0] / 1048576.0,
              g_sizes[1] / 1048576.0);
  // The ratio is gzip time over backup time, so a value above 1 means the backup was faster; 1.0 s
  // against 0.5 s prints 2.00. A benchmark left out by a filter keeps slot 0, and the figures
  // dividing by it print inf or nan.
  std::printf("backup %.0f MB/s, gzip -6 %.0f MB/s: ratio %.2f\n", mb / g_seconds[0], mb / g_seconds[1],
              g_seconds[1] / g_seconds[0]);
  std::printf("extract %.0f MB/s, gunzip %.0f MB/s: ratio %.2f\n", mb / g_seconds[2], mb / g_seconds[3],
              g_seconds[3] / g_seconds[2]);
  return 0;
}
