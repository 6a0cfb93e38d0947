// The company database list as start-up reads it: the INI file opened, the default
// company looked up and its record read, then the selection window's list filled,
// for lists of 1,000, 5,000 and 20,000 databases.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/IniFile.h"
#include "shell/databases/IDataBaseSession.h"
#include "shell/databases/TDataBaseFiles.h"
#include "shell/databases/TDataBaseSelection.h"
#include "shell/databases/TZULDataBases.h"

namespace {

// No database is open at start.
class ClosedSession : public IDataBaseSession {
public:
  void ConnectDataBase(int) override {}
  bool IsConnected() const override { return false; }
  void SetConnected(bool) override {}
  int CurrentDataBaseIndex() const override { return -1; }
  void CheckDataBaseAdministrator(const TZULDataBase&, const QString&) override {}
};

// An INI file with `count` databases of the current version, the last one the default.
QString WriteList(const QTemporaryDir& dir, int count) {
  QString text =
      QStringLiteral("[INIT]\nEmpresaPorDefecto=BDEmpresa%1\nMDI=1\n\n[BASES_DE_DATOS]\n").arg(count);
  for (int i = 1; i <= count; ++i) text += QStringLiteral("BDEmpresa%1=Academia %1\n").arg(i);
  for (int i = 1; i <= count; ++i) {
    text += QStringLiteral(
                "\n[BDEmpresa%1]\nNombre=Academia %1\nArchivo=./DATADIR/Empresa%1.MDB\nSystemDataBase=\n"
                "Version=4\n")
                .arg(i);
  }
  const QString path = dir.filePath(QStringLiteral("lumapro.INI"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write(text.toUtf8());
  return path;
}

void BM_StartUpDataBaseList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString ini = WriteList(dir, count);
  TDataBaseFiles files;
  files.ExecutableFolder = dir.path();
  files.DefaultDataDir = dir.filePath(QStringLiteral("DATADIR"));
  files.DataBaseVersion = 4;
  ClosedSession session;
  int lines = 0;
  for (auto _ : state) {
    TZULDataBases list(ini, dir.path());
    const QString section =
        list.GetIniFile().ReadString(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto"));
    const int index = list.IndexOfSection(section);
    if (index < 0 || index >= list.DataBaseCount()) {
      state.SkipWithError("the default company is not in the list");
      break;
    }
    benchmark::DoNotOptimize(list.ReadDataBase(index));
    TDataBaseSelection selection(list, files, session);
    selection.Open();
    lines = selection.Count();
  }
  state.counters["lines"] = lines;
}

}  // namespace

BENCHMARK(BM_StartUpDataBaseList)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
