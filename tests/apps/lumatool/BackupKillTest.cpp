// A backup over an existing archive and a restore killed (SIGKILL) at random moments
// and at the moment their output appears. After a backup: the previous archive is
// there byte for byte, or the new one whole, and no unfinished or stale part is left
// once the archive is read again. After a restore: every database of the list has its
// file, whole and a company's, and no database file is left out of the list, once the
// next restore has completed what the kill interrupted. LUMA_KILL_ROUNDS sets the
// number of kills of each (tools/kill-test.sh backup|restore).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/TempDir.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Noise(int size, quint32 seed) {
  QByteArray bytes(size, '\0');
  QRandomGenerator random(seed);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

std::map<QString, QByteArray> Files(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    files[name] = ReadAll(folder + QLatin1Char('/') + name);
  return files;
}

qint64 Inode(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<qint64>(info.st_ino) : -1;
}

// The entries of an archive as `backup list` gives them: name, group and size (the
// rest of a line holds a time and the compressed size, which differ between runs).
QStringList Entries(const ToolResult& listed) {
  QStringList entries;
  const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 4; i < lines.size(); ++i) entries << lines[i].section(QLatin1Char('\t'), 0, 2);
  return entries;
}

TEST(BackupKillTest, AKilledBackupLeavesThePreviousArchiveOrTheNewOneWhole) {
  TempDir dir;
  const QString folder = dir.File(QStringLiteral("copias"));
  const QString archive = folder + QStringLiteral("/copia.XrZ");
  const QString company = dir.File(QStringLiteral("src/empresa.mdb"));
  QDir().mkpath(dir.File(QStringLiteral("src")));
  QDir().mkpath(folder);
  WriteMasterFile(company);
  WriteFile(dir.File(QStringLiteral("src/datos.bin")), Noise(6 << 20, 1));
  WriteFile(dir.File(QStringLiteral("src/viejo.bin")), Noise(4 << 20, 2));
  // The previous archive: 4 MB in five parts; the new one: 6 MB and the company in four.
  ASSERT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive,
                         dir.File(QStringLiteral("src/viejo.bin")), QStringLiteral("--part-size"),
                         QStringLiteral("1000000")})
                .status,
            0);
  const std::map<QString, QByteArray> previous = Files(folder);
  ASSERT_EQ(previous.size(), 5u);
  const QStringList listArgs = {QStringLiteral("backup"), QStringLiteral("list"), archive};
  const QStringList previousEntries = Entries(RunLumatool(listArgs));
  const QStringList args = {QStringLiteral("backup"),
                            QStringLiteral("create"),
                            archive,
                            company,
                            dir.File(QStringLiteral("src/datos.bin")),
                            QStringLiteral("--part-size"),
                            QStringLiteral("2000000"),
                            QStringLiteral("--yes")};
  auto putBack = [&] {
    QDir(folder).removeRecursively();
    for (const auto& [name, bytes] : previous) WriteFile(folder + QLatin1Char('/') + name, bytes);
  };

  // A whole backup first: how long it takes, and what it leaves.
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(args);
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << qPrintable(whole.err);
  const QStringList newParts = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  ASSERT_EQ(newParts.size(), 4);
  const QStringList newEntries = Entries(RunLumatool(listArgs));
  ASSERT_NE(newEntries, previousEntries);

  int kept = 0, replaced = 0, finished = 0, atOutput = 0, halfway = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    putBack();
    std::map<QString, qint64> inodes;
    for (const auto& [name, bytes] : previous) inodes[name] = Inode(folder + QLatin1Char('/') + name);
    // Every other kill comes the moment the output appears: the first part renamed
    // into place, in the middle of the change.
    const bool whenOutput = round % 2 == 1;
    const auto output = [&] {
      for (const auto& [name, inode] : inodes)
        if (Inode(folder + QLatin1Char('/') + name) != inode) return true;
      return false;
    };
    const int moment = whenOutput ? RunAndKillWhen(args, output, duration * 3) : RunAndKill(args, duration);
    if (moment < 0) ++finished;
    if (whenOutput && moment >= 0) ++atOutput;
    SCOPED_TRACE(testing::Message() << "round " << round << " at " << moment << " ms"
                                    << (whenOutput ? " (output)" : ""));
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      if (name.contains(QStringLiteral(".sustitucion-"))) {
        ++halfway;  // killed in the middle of the change: the reading below completes it
        break;
      }
    // Reading the archive completes or undoes what the kill interrupted.
    const ToolResult listed = RunLumatool(listArgs);
    ASSERT_EQ(listed.status, 0) << qPrintable(listed.err);
    const QStringList entries = Entries(listed);
    if (entries == previousEntries) {
      ++kept;
      EXPECT_EQ(Files(folder), previous);
    } else {
      ++replaced;
      EXPECT_EQ(entries, newEntries);
      EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), newParts);
    }
  }
  std::printf(
      "Muertes: %d (copia anterior intacta: %d, copia nueva entera: %d, de ellas completadas tras quedar a "
      "medias: %d; terminadas antes: %d, al aparecer la salida: %d), copia completa %lld ms\n",
      KillRounds(), kept, replaced, halfway, finished, atOutput, static_cast<long long>(duration));
}

// The database files of a program's list (its INI file), as absolute paths.
QStringList Listed(const QString& program) {
  QStringList files;
  static const QRegularExpression archivo(QStringLiteral("^Archivo=(.*)$"),
                                          QRegularExpression::MultilineOption);
  const QString ini = QString::fromUtf8(ReadAll(program + QStringLiteral("/ZULLumaresca2014EXT.INI")));
  for (auto match = archivo.globalMatch(ini); match.hasNext();) {
    const QString path = match.next().captured(1).trimmed();
    files << QDir::cleanPath(QDir::isAbsolutePath(path) ? path : program + QLatin1Char('/') + path);
  }
  return files;
}

// Whether a file is a whole company database.
bool WholeCompany(const QString& file) {
  TDataBaseZUL db;
  db.Open(file, TOpenMode::ReadOnly);
  TPreparedStatement company(
      db, SqliteStatement{QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'TZULVersionInfo'"), {}});
  return IntegrityCheck(db) == QLatin1String("ok") && company.Step();
}

TEST(BackupKillTest, AKilledRestoreLeavesTheDatabaseListAndItsFilesInStep) {
  TempDir dir;
  const QString archive = dir.File(QStringLiteral("copia.XrZ"));
  QDir().mkpath(dir.File(QStringLiteral("src")));
  WriteMasterFile(dir.File(QStringLiteral("src/empresa.mdb")));
  WriteMasterFile(dir.File(QStringLiteral("src/escuela.db")));
  ASSERT_EQ(
      RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive,
                   dir.File(QStringLiteral("src/empresa.mdb")), dir.File(QStringLiteral("src/escuela.db"))})
          .status,
      0);
  auto restore = [&](const QString& program) {
    return QStringList{
        QStringLiteral("backup"), QStringLiteral("restore"), archive, QStringLiteral("--program"), program,
        QStringLiteral("--yes")};
  };
  const QString wholeProgram = dir.File(QStringLiteral("entero"));
  QDir().mkpath(wholeProgram);
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(restore(wholeProgram));
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << qPrintable(whole.err);
  ASSERT_EQ(Listed(wholeProgram).size(), 2);

  int none = 0, some = 0, finished = 0, atOutput = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    const QString program = dir.File(QStringLiteral("programa%1").arg(round));
    const QString data = program + QStringLiteral("/DATADIR");
    QDir().mkpath(program);
    // Kills come at random, the moment a database file appears (unfinished or whole),
    // and the moment the list changes.
    const int kind = round % 3;
    const QString ini = program + QStringLiteral("/ZULLumaresca2014EXT.INI");
    const auto fileAppears = [&] {
      return !QDir(data).entryList({QStringLiteral("*.MDB*")}, QDir::Files).isEmpty();
    };
    const auto listChanges = [&] { return ReadAll(ini).contains("Archivo="); };
    const int moment = kind == 0   ? RunAndKill(restore(program), duration)
                       : kind == 1 ? RunAndKillWhen(restore(program), fileAppears, duration * 3)
                                   : RunAndKillWhen(restore(program), listChanges, duration * 3);
    if (moment < 0) ++finished;
    if (kind > 0 && moment >= 0) ++atOutput;
    SCOPED_TRACE(testing::Message() << "round " << round << " kind " << kind << " at " << moment << " ms");
    // No database file outside the list; a listed one is there, or its whole unfinished
    // file waits for the next start.
    const QStringList listedNow = Listed(program);
    for (const QString& name : QDir(data).entryList({QStringLiteral("*.MDB")}, QDir::Files))
      EXPECT_TRUE(listedNow.contains(data + QLatin1Char('/') + name)) << qPrintable(name);
    for (const QString& file : listedNow) {
      const QStringList unfinished =
          QDir(data).entryList({QFileInfo(file).fileName() + QStringLiteral(".inacabado-*")}, QDir::Files);
      EXPECT_TRUE(QFileInfo::exists(file) || unfinished.size() == 1) << qPrintable(file);
    }
    (listedNow.isEmpty() ? none : some) += 1;
    // The next restore completes what was interrupted, then restores again.
    const ToolResult again = RunLumatool(restore(program));
    ASSERT_EQ(again.status, 0) << qPrintable(again.err);
    const QStringList listed = Listed(program);
    EXPECT_GE(listed.size(), 2);
    EXPECT_LE(listed.size(), 4);
    for (const QString& file : listed) EXPECT_TRUE(WholeCompany(file)) << qPrintable(file);
    QStringList files;
    for (const QString& name : QDir(data).entryList(QDir::Files)) files << data + QLatin1Char('/') + name;
    EXPECT_EQ(files.size(), listed.size()) << qPrintable(files.join(QLatin1Char(' ')));
    for (const QString& file : files) EXPECT_TRUE(listed.contains(file)) << qPrintable(file);
    QDir(program).removeRecursively();
  }
  std::printf(
      "Muertes: %d (sin bases restauradas: %d, con bases: %d, terminadas antes: %d, al aparecer la salida: "
      "%d), "
      "restauración completa %lld ms\n",
      KillRounds(), none, some, finished, atOutput, static_cast<long long>(duration));
}

}  // namespace
