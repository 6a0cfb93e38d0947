// 50,000 students imported from a CSV file through the student import (read, map,
// one transaction, accepted) against `sqlite3 .import` of the same file into a plain
// table, alternating in one run; the best wall and processor times of each and their
// ratios are printed last. LUMA_BENCH_ROWS sets the rows, LUMA_BENCH_RUNS the runs
// (5 by default). The machine is shared: run it under `nice -n -20`.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "services/import/StudentImport.h"

namespace {

// Same fallback as the run count below: unset, zero or negative values give the default.
const int kRows = qEnvironmentVariableIntValue("LUMA_BENCH_ROWS") > 0
                      ? qEnvironmentVariableIntValue("LUMA_BENCH_ROWS")
                      : 50000;
const int kRuns = qEnvironmentVariableIntValue("LUMA_BENCH_RUNS") > 0
                      ? qEnvironmentVariableIntValue("LUMA_BENCH_RUNS")
                      : 5;

// A school's export: accents, quoted fields with the separator inside, empty cells,
// Spanish dates.
void WriteCsv(const QString& path) {
  // Fourteen names and seven towns, matching the % 14 and % 7 used below.
  static const char* const names[] = {"María", "José",  "Lucía",  "Antonio", "Carmen", "Manuel", "Laura",
                                      "Íñigo", "Paula", "Javier", "Elena",   "Begoña", "Sara",   "Pablo"};
  static const char* const towns[] = {"Málaga", "Zaragoza", "León", "Cádiz", "Vigo", "Córdoba", "Gijón"};
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  QTextStream out(&file);
  out << "Codigo;Nombre;Apellidos;NIF;Direccion;Poblacion;CP;Provincia;Telf1;Telf2;eMail;Sexo;"
         "FechaNacimiento;IBAN;Comentarios\n";
  // Fixed seed, so every run writes the same file.
  quint32 state = 7;
  const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
  for (int i = 1; i <= kRows; ++i) {
    const QString name = QString::fromUtf8(names[next() % 14]);
    const QString town = QString::fromUtf8(towns[next() % 7]);
    // Fields follow the header order. The address is quoted because it contains the ; separator.
    // The second phone is empty for two values of next() % 3 in three. The comment, present one
    // time in five, uses doubled quotes inside a quoted field.
    out << i << ';' << name << ';' << QString::fromUtf8(names[next() % 14]) << "ez "
        << QString::fromUtf8(names[next() % 14]) << "ez;" << 10000000 + next() % 89999999 << "Z;"
        << "\"Calle Mayor, " << next() % 200 << "; " << next() % 9 + 1 << "º\";" << town << ';'
        << 10000 + next() % 40000 << ';' << town << ";6" << 10000000 + next() % 89999999 << ';'
        << (next() % 3 ? QString() : QStringLiteral("912345678")) << ';' << "alumno" << i << "@correo.es;"
        << (next() % 2 ? 'H' : 'M') << ';' << 1 + next() % 28 << '/' << 1 + next() % 12 << '/'
        << 1990 + next() % 25 << ';' << (next() % 2 ? "ES9121000418450200051332" : "") << ';'
        << (next() % 5 ? "" : "\"Pago \"\"mensual\"\"\"") << '\n';
  }
}

struct TProcessor {
  double user = 0, system = 0;
  double Total() const { return user + system; }
};

struct TTimes {
  double wall = 0, cpu = 0, system = 0;  // system: of the best processor time
  // Wall and processor bests are kept independently. system is updated before cpu because both
  // lines compare against the old cpu; swapping them would never store the system time of the best
  // run.
  void Keep(double w, TProcessor c) {
    if (wall == 0 || w < wall) wall = w;
    if (cpu == 0 || c.Total() < cpu) system = c.system;
    if (cpu == 0 || c.Total() < cpu) cpu = c.Total();
  }
};

// Starts high so the first measurement replaces it. The time runs from opening the database to
// having the table read.
double g_readSeconds = 1e9;  // the best time to open and read the file, of the import's

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// who is RUSAGE_SELF for this process or RUSAGE_CHILDREN for children that have ended and been
// waited for.
TProcessor CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

// A fresh company with one centre and its two payment methods.
void WriteCompany(const QString& master, const QString& path) {
  // QFile::copy refuses to overwrite, so the old company is removed first. The copy carries the
  // centre and payment methods inserted into the master in main.
  QFile::remove(path);
  QFile::copy(master, path);
}

int ImportOnce(const QString& company, const QString& csv, TTimes& times) {
  QElapsedTimer timer;
  timer.start();
  // Process-wide usage, so time spent in any other thread of this process during the import is
  // counted too.
  const TProcessor cpu = CpuSeconds(RUSAGE_SELF);
  TDataBaseZUL db;
  db.Open(company);
  const std::unique_ptr<TImportSource> source = OpenImportSource(csv);
  const TImportTable table = source->Read(source->Tables().front());
  g_readSeconds = std::min(g_readSeconds, timer.nsecsElapsed() / 1e9);
  QList<int> rows;
  rows.reserve(table.rows.size());
  // Every row of the table is selected for import.
  for (int i = 0; i < table.rows.size(); ++i) rows << i;
  const TImportResult result =
      StudentImport::ImportStudents(db, table, StudentImport::MapeoPorDefecto(table.columns), rows, 1);
  const TProcessor after = CpuSeconds(RUSAGE_SELF);
  times.Keep(timer.nsecsElapsed() / 1e9, {after.user - cpu.user, after.system - cpu.system});
  // A rejected import returns -1, which makes main's final check fail.
  return result.aceptada ? result.importados : -1;
}

void SqliteImportOnce(const QString& plain, const QString& csv, TTimes& times) {
  // Removing the file means .import creates the table and takes its column names from the CSV
  // header row.
  QFile::remove(plain);
  QElapsedTimer timer;
  timer.start();
  // Children's usage only includes children that have ended, so measuring after waitForFinished
  // captures exactly this sqlite3 run.
  const TProcessor cpu = CpuSeconds(RUSAGE_CHILDREN);
  QProcess sqlite;
  // Arguments after the database file are run by sqlite3 as commands, in order.
  sqlite.start(QStringLiteral("sqlite3"), {plain, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                                           QStringLiteral(".import '%1' T01Alumnos").arg(csv)});
  sqlite.waitForFinished(-1);
  const TProcessor after = CpuSeconds(RUSAGE_CHILDREN);
  times.Keep(timer.nsecsElapsed() / 1e9, {after.user - cpu.user, after.system - cpu.system});
  if (sqlite.exitCode() != 0)
    std::fprintf(stderr, "sqlite3: %s\n", sqlite.readAllStandardError().constData());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("alumnos.csv"));
  const QString master = dir.filePath(QStringLiteral("master.mdb"));
  const QString company = dir.filePath(QStringLiteral("empresa.mdb"));
  WriteCsv(csv);
  WriteMasterFile(master);
  {
    TDataBaseZUL db;
    db.Open(master);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('C', 'Centro')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, UsaNorma19T17) VALUES ('EF', False)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, UsaNorma19T17) VALUES ('DB', True)"));
  }
  TTimes ours, sqlite;
  int imported = 0;
  // Both sides alternate within each run, so a slow spell on the machine affects both.
  for (int run = 0; run < kRuns; ++run) {
    WriteCompany(master, company);
    imported = ImportOnce(company, csv, ours);
    SqliteImportOnce(dir.filePath(QStringLiteral("plain.db")), csv, sqlite);
    std::printf("run %d: import %.3f s, sqlite3 .import %.3f s (best so far)\n", run + 1, ours.wall,
                sqlite.wall);
  }
  std::printf("%d rows, %d imported; best of %d runs\n", kRows, imported, kRuns);
  std::printf("of which reading the CSV file: %.3f s\n", g_readSeconds);
  std::printf("wall: import %.3f s, sqlite3 .import %.3f s: ratio %.2f\n", ours.wall, sqlite.wall,
              ours.wall / sqlite.wall);
  // Ratios are import over sqlite3, so above 1 means the import took longer.
  std::printf("processor: import %.3f s (system %.3f), sqlite3 .import %.3f s (system %.3f): ratio %.2f\n",
              ours.cpu, ours.system, sqlite.cpu, sqlite.system, ours.cpu / sqlite.cpu);
  // Exits 1 unless the last run's import was accepted with every row.
  return imported == kRows ? 0 : 1;
}
