// Creating a company file from the master: never over something else, never half.
#include "apps/lumatool/CompanyFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "schema/DatabaseVersion.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here only leaves this helper, while the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The master file that sits next to the test binary, named by the full edition's database version.
QString RealMaster() {
  return BinDir() + QStringLiteral("/MastersMDB/") + DatabaseVersion::Full().MasterFileName();
}

// The error text of a failed creation; empty when it worked.
QString CreateError(const QString& master, const QString& file) {
  try {
    CreateCompanyFile(master, file);
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

TEST(CompanyFileTest, ACopyOfTheMasterUnderTheNameAndNothingElseTouched) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("escuela.mdb"));
  // A file of the user's that happens to have the name a temporary copy once had.
  WriteAll(file + QStringLiteral(".part"), "mío");
  // ASSERT, so no contents are compared when creation failed.
  ASSERT_EQ(CreateError(RealMaster(), file), QString());
  EXPECT_EQ(ReadAll(file), ReadAll(RealMaster()));
  EXPECT_EQ(ReadAll(file + QStringLiteral(".part")), QByteArray("mío"));
  // Exactly two entries, the new file and the user's .part. Hidden files are counted too, so a
  // left-over temporary would make three.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(CompanyFileTest, RefusedCreationsNameTheCauseAndLeaveNoFile) {
  TempDir dir;
  const QString damaged = dir.File(QStringLiteral("rota.MMDB"));
  WriteAll(damaged, QByteArray(4096, 'x'));
  const QString empty = dir.File(QStringLiteral("vacia.MMDB"));
  WriteAll(empty, QByteArray());
  const QString dangling = dir.File(QStringLiteral("enlace.mdb"));
  // A link to a file that does not exist, so creating through it would make destino.mdb.
  ASSERT_TRUE(QFile::link(dir.File(QStringLiteral("destino.mdb")), dangling));
  const QString existing = dir.File(QStringLiteral("ya.mdb"));
  WriteAll(existing, "datos");

  struct Case {
    QString master;
    QString file;
    const char* cause;
  };
  const Case cases[] = {
      {damaged, dir.File(QStringLiteral("a.mdb")), "maestra"},
      {empty, dir.File(QStringLiteral("b.mdb")), "maestra"},
      {dir.File(QStringLiteral("ninguna.MMDB")), dir.File(QStringLiteral("c.mdb")), "No se encuentra"},
      {RealMaster(), dangling, "enlace simbólico"},
      {RealMaster(), existing, "Ya existe"},
      {RealMaster(), dir.File(QStringLiteral("no/hay/carpeta.mdb")), "no existe el archivo o la carpeta"},
  };
  // Taken after the inputs are written, so each refused case must add nothing to the directory and
  // remove nothing from it.
  const QStringList before = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const Case& c : cases) {
    const QString error = CreateError(c.master, c.file);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.cause))) << c.cause << ": " << error.toStdString();
  }
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
  // The refusal of the dangling link did not write through to the link's target.
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("destino.mdb"))));
  EXPECT_EQ(ReadAll(existing), QByteArray("datos"));
}

}  // namespace
