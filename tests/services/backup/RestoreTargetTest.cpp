// The target of each restored entry: a database becomes the next new file and joins
// the list only once it is whole and a company's; the resource file waits for the
// warning's Yes; a restore a kill interrupted is completed or undone.
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "services/backup/BackupWork.h"
#include "services/backup/ZipDeflate.h"
#include "tests/support/TempDir.h"

namespace {

// Records what the restore handler hands back to its program: each database added to the list and
// each confirmation caption asked. confirm is the answer given to the resource warning.
struct Program {
  TempDir dir;
  std::vector<TZULDataBase> added;
  QStringList asked;
  bool confirm = false;
  TEventRestaura::TProgram Make() {
    TEventRestaura::TProgram program;
    // Every new database file the handler asks for is named nueva.MDB in the test folder.
    program.NewDataBaseFileName = [this] { return dir.File(QStringLiteral("nueva.MDB")); };
    program.AddDataBase = [this](const TZULDataBase& database) { added.push_back(database); };
    program.ConfirmResources = [this](const QString&, const QString& caption) {
      asked << caption;
      return confirm;
    };
    return program;
  }
};

// A file that cannot be opened reads as empty bytes.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a database file with plain SQLite and runs sql on it. It closes the file before reading,
// so the bytes returned are everything SQLite wrote.
QByteArray DatabaseBytes(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadAll(path);
}

// Makes an archive entry from a name, a description and its contents; the size stored is the
// uncompressed length.
TArxiuComprimit Entry(const char* name, const char* description, const QByteArray& contents) {
  return {QString::fromUtf8(name),
          QString::fromUtf8(description),
          0,
          static_cast<qint32>(contents.size()),
          0x20,
          ZipDeflate::Compress(contents, 2),
          0};
}

TEST(RestoreTarget, ADatabaseJoinsTheListOnlyWholeCheckedAndACompanysWhateverItsName) {
  Program program;
  const QString made = program.dir.File(QStringLiteral("made"));
  // The database uses 4096-byte pages and has the TZULVersionInfo table. It holds 200 rows of 500
  // random bytes, so the file spans many pages.
  const char* company =
      "PRAGMA page_size=4096; CREATE TABLE TZULVersionInfo(x); CREATE TABLE t(x);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
      "INSERT INTO t SELECT randomblob(500) FROM n;";
  const QByteArray good = DatabaseBytes(made + QStringLiteral("1"), company);
  QByteArray damaged = good;
  // Offset 2 × 4096 = 8192 is where the third page begins, after the pages at 0 and 4096; 100 of
  // its bytes are overwritten with 0xFF.
  damaged.replace(2 * 4096, 100, QByteArray(100, '\xFF'));  // the third page
  // %1 is replaced by the entry's name as stored in the archive.
  const QString prefix = QStringLiteral("La base de datos \"%1\" de la copia de seguridad no se restaura: ");
  struct Case {
    TArxiuComprimit entry;
    QString error;  // empty: listed
  } cases[] = {
      {Entry("C:\\DATOS\\roto.mdb", "Rota", QByteArray(3000, 'x')),
       QStringLiteral("el archivo no es una base de datos")},
      {Entry("dañada.MDB", "Dañada", damaged),
       QStringLiteral("la base de datos está dañada (SQLite encuentra páginas con errores)")},
      {Entry("otra.db", "Otra", DatabaseBytes(made + QStringLiteral("2"), "CREATE TABLE t(x)")),
       QStringLiteral("no es la base de datos de una empresa (le falta la tabla TZULVersionInfo)")},
      {Entry("escuela.db", "Academia", good), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.name.toStdString());
    TKorvaneZipLister archive;
    archive.AddEntry(c.entry);
    // Each case gets a fresh archive and handler.
    TEventRestaura handler(program.Make());
    handler.Attach(archive);
    program.added.clear();
    try {
      // A listed database makes Restore return true; each rejected one throws EKorvaneZip instead.
      EXPECT_TRUE(handler.Restore(archive, 0));
      EXPECT_TRUE(c.error.isEmpty());
    } catch (const EKorvaneZip& e) {
      // The message is the prefix with the entry name, followed by the reason for that case.
      EXPECT_EQ(e.Message(), prefix.arg(c.entry.name) + c.error);
    }
    const QString file = program.dir.File(QStringLiteral("nueva.MDB"));
    if (!c.error.isEmpty()) {
      // A rejected database is not listed and leaves no nueva.MDB behind.
      EXPECT_TRUE(program.added.empty());
      EXPECT_FALSE(QFile::exists(file));
      continue;
    }
    ASSERT_EQ(program.added.size(), 1u);
    EXPECT_TRUE(program.added[0].Nombre.startsWith(QStringLiteral("Restaurado el ")));
    // The list name is "Restaurado el ", then more text, then " -> " and the entry's description.
    EXPECT_TRUE(program.added[0].Nombre.endsWith(QStringLiteral(" -> Academia")));
    EXPECT_EQ(program.added[0].Archivo, file);
    // The restored entry is listed with Version -1.
    EXPECT_EQ(program.added[0].Version, -1);
    // The restored file is byte for byte the database that was archived.
    EXPECT_EQ(ReadAll(file), good);
  }
  // Nothing unfinished is left beside the databases.
  EXPECT_EQ(QDir(program.dir.Path()).entryList({QStringLiteral("*inacabado*")}, QDir::Files), QStringList());
}

TEST(RestoreTarget, ARestoreAKillInterruptedIsCompletedWhenListedAndRemovedWhenNot) {
  TempDir dir;
  QProcess ended;
  // A process that has already ended supplies a process id that is no longer running, so the
  // ".inacabado-" suffix below names a dead restore.
  ended.start(QStringLiteral("sleep"), {QStringLiteral("0")});
  ended.waitForStarted();
  const QString dead = QStringLiteral(".inacabado-") + QString::number(ended.processId());
  ended.waitForFinished();
  const QStringList names = {QStringLiteral("listada.MDB"), QStringLiteral("suelta.MDB"),
                             QStringLiteral("otro.txt")};
  // Each of the three names gets an unfinished file carrying that suffix.
  for (const QString& name : names) {
    QFile file(dir.File(name + dead));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("datos");
  }
  // Only listada.MDB is in the list of known databases.
  BackupWork::FinishInterruptedRestores(dir.Path(), {dir.File(QStringLiteral("listada.MDB"))});
  // The listed database gets its final name, the unlisted suelta.MDB file is removed, and the
  // otro.txt file is left as it was.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("listada.MDB"), QStringLiteral("otro.txt") + dead}));
  // Completing the restore keeps the contents that were written before the interruption.
  EXPECT_EQ(ReadAll(dir.File(QStringLiteral("listada.MDB"))), QByteArray("datos"));
}

TEST(RestoreTarget, TheResourceFileWaitsForTheWarningsYes) {
  Program program;
  TEventRestaura handler(program.Make());
  TKorvaneZipLister archive;
  TGrupsDest groups;
  // Group 1 points at the test folder, so the resource entry is restored there.
  groups.Set(1, program.dir.Path());
  archive.SetGroups(groups);
  TArxiuComprimit resources = Entry("app.ZUR", "ARCHIVO DE RECURSOS", "nuevo");
  resources.group = 1;
  archive.AddEntry(resources);
  handler.Attach(archive);
  // With the answer No, the restore aborts with EAbort after showing exactly one warning, and no
  // file is written.
  EXPECT_THROW(handler.Restore(archive, 0), EAbort);
  EXPECT_EQ(program.asked, QStringList{QStringLiteral("ALERTA DE RESTAURACIÓN DE UN ARCHIVO DE RECURSOS")});
  EXPECT_FALSE(QFile::exists(program.dir.File(QStringLiteral("app.ZUR"))));
  program.confirm = true;
  // The same handler and archive succeed once confirm is true, and the resource file then appears.
  EXPECT_TRUE(handler.Restore(archive, 0));
  EXPECT_TRUE(QFile::exists(program.dir.File(QStringLiteral("app.ZUR"))));
}

}  // namespace
