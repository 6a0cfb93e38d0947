// The target of each restored entry: a database becomes the next new file and joins
// the list only once it opens; the resource file waits for the warning's Yes.
#include <sqlite3.h>
#include <QFile>

#include "App/CodiComu/backup/BackupWork.h"
#include "App/CodiComu/backup/ZipDeflate.h"
#include "tests/support/TempDir.h"

namespace {

// Stands in for the program that owns the restore. It records each database handed to AddDataBase
// and each caption ConfirmResources shows, and answers ConfirmResources with `confirm`. The
// lambdas capture `this`, so a Program must outlive any handler made from Make(). Each test
// declares it before the handler for that reason.
struct Program {
  TempDir dir;
  std::vector<TZULDataBase> added;
  QStringList asked;
  bool confirm = false;
  TEventRestaura::TProgram Make() {
    TEventRestaura::TProgram program;
    // Always the same path, so a test can check that a failed restore left no file there and that
    // a good one created it.
    program.NewDataBaseFileName = [this] { return dir.File(QStringLiteral("nueva.MDB")); };
    program.AddDataBase = [this](const TZULDataBase& database) { added.push_back(database); };
    program.ConfirmResources = [this](const QString&, const QString& caption) {
      asked << caption;
      return confirm;
    };
    return program;
  }
};

// Writes a real SQLite file with one table and returns its bytes. This gives an entry that opens
// as a database, unlike the 3000 bytes of 'x' used for the broken one.
QByteArray DatabaseBytes(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// The fourth field is the uncompressed size and the sixth the compressed contents. The other
// values are the same for every entry these tests build.
TArxiuComprimit Entry(const char* name, const char* description, const QByteArray& contents) {
  return {QString::fromUtf8(name),
          QString::fromUtf8(description),
          0,
          static_cast<qint32>(contents.size()),
          0x20,
          ZipDeflate::Compress(contents, 2),
          0};
}

TEST(RestoreTarget, ADatabaseJoinsTheListOnlyOnceItOpens) {
  Program program;
  TEventRestaura handler(program.Make());
  TKorvaneZipLister archive;
  // Named as a database, but its contents are not one, so opening it after extraction fails.
  archive.AddEntry(Entry("C:\\DATOS\\roto.mdb", "Rota", QByteArray(3000, 'x')));
  archive.AddEntry(
      Entry("C:\\DATOS\\bien.MDB", "Academia", DatabaseBytes(program.dir.File(QStringLiteral("o.db")))));
  handler.Attach(archive);
  try {
    // The broken entry must throw; if Restore returns instead, ADD_FAILURE marks the test as
    // failed.
    handler.Restore(archive, 0);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
        "La base de datos \"C:\\DATOS\\roto.mdb\" de la copia de seguridad no se puede abrir")))
        << e.Message().toStdString();
  }
  EXPECT_TRUE(program.added.empty());
  // The failed open leaves neither an entry in the list nor the file at the new-database path.
  EXPECT_FALSE(QFile::exists(program.dir.File(QStringLiteral("nueva.MDB"))));

  ASSERT_TRUE(handler.Restore(archive, 1));
  ASSERT_EQ(program.added.size(), 1u);
  // The name is "Restaurado el ", then text not checked here, then " -> " and the entry's
  // description.
  EXPECT_TRUE(program.added[0].Nombre.startsWith(QStringLiteral("Restaurado el ")));
  EXPECT_TRUE(program.added[0].Nombre.endsWith(QStringLiteral(" -> Academia")));
  EXPECT_EQ(program.added[0].Archivo, program.dir.File(QStringLiteral("nueva.MDB")));
  EXPECT_EQ(program.added[0].Version, -1);
}

TEST(RestoreTarget, TheResourceFileWaitsForTheWarningsYes) {
  Program program;
  TEventRestaura handler(program.Make());
  TKorvaneZipLister archive;
  TGrupsDest groups;
  // Maps group 1 to the temporary folder, so the entry of group 1 below resolves to dir/app.ZUR.
  groups.Set(1, program.dir.Path());
  archive.SetGroups(groups);
  TArxiuComprimit resources = Entry("app.ZUR", "ARCHIVO DE RECURSOS", "nuevo");
  resources.group = 1;
  archive.AddEntry(resources);
  handler.Attach(archive);
  // With `confirm` false, the warning is shown once, the restore aborts with EAbort, and no file
  // is written.
  EXPECT_THROW(handler.Restore(archive, 0), EAbort);
  EXPECT_EQ(program.asked, QStringList{QStringLiteral("ALERTA DE RESTAURACION DE UN ARCHIVO DE RECURSOS")});
  EXPECT_FALSE(QFile::exists(program.dir.File(QStringLiteral("app.ZUR"))));
  // The same handler and archive are used again once the answer changes to Yes.
  program.confirm = true;
  EXPECT_TRUE(handler.Restore(archive, 0));
  EXPECT_TRUE(QFile::exists(program.dir.File(QStringLiteral("app.ZUR"))));
}

}  // namespace
