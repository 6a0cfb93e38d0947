// Opening leaves files that are not databases as they are, creates nothing, and says
// in Spanish when another program holds the database.
#include <QFile>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

using OpenFileTest = ZulFixture;

// Only EDatabaseError is caught, and an empty string means the action did not throw it. Any other
// exception propagates and fails the test.
QString MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return QString();
}

// Succeeds only when every byte is written. An empty array writes zero bytes but still creates an
// empty file, which the Vacio case needs.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST_F(OpenFileTest, FilesThatAreNotDatabasesStayAsTheyAre) {
  struct Case {
    const char* name;
    bool exists;
    QByteArray bytes;
    // The message only has to contain this fragment, since the file name sits in front of it.
    const char* error;  // the start of the message after the file name
  };
  const QByteArray text = QByteArray("esto no es una base de datos, sino un texto\n").repeated(100);
  // QByteArray("SQLite format 3", 16) takes the trailing NUL too, so that case starts with the
  // full 16-byte SQLite header followed by junk, and it must still be refused.
  const Case cases[] = {
      {"Vacio.mdb", true, QByteArray(), "» está vacío: no contiene ninguna base de datos"},
      {"Texto.mdb", true, text, "» no es una base de datos válida"},
      {"Corto.mdb", true, QByteArray("SQLite"), "» no es una base de datos válida"},
      {"Cabecera.mdb", true, QByteArray("SQLite format 3", 16) + QByteArray(8192, 'x'),
       "» no es una base de datos válida"},
      {"Falta.mdb", false, QByteArray(), "No existe la base de datos «"},
  };
  for (const Case& c : cases) {
    for (const bool readOnly : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (readOnly ? " read-only" : " read-write"));
      // Both passes of a case use the same file; Write rewrites it before the read-only pass.
      const QString file = dir.File(QString::fromLatin1(c.name));
      if (c.exists) {
        ASSERT_TRUE(Write(file, c.bytes));
      }
      TDataBaseZUL other;
      const QString message =
          MessageOf([&] { other.Open(file, readOnly ? TOpenMode::ReadOnly : TOpenMode::ReadWrite); });
      EXPECT_TRUE(message.contains(QString::fromUtf8(c.error))) << message.toStdString();
      // A failed open must leave the object closed, and Close on it must be harmless.
      EXPECT_FALSE(other.IsOpen());
      other.Close();
      // Nothing is created, not even for the missing file in read-write mode, and no journal is
      // left beside it.
      EXPECT_EQ(QFile::exists(file), c.exists);
      if (c.exists) {
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), c.bytes);
      }
      EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
  }
}

TEST_F(OpenFileTest, ADatabaseHeldByAnotherProgramSaysSo) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01) VALUES ('Ana')"));
  // The reader opens before the exclusive lock is taken. With a busy timeout of 0, each blocked
  // action fails at once instead of waiting.
  TDataBaseZUL reader;  // open before the other program takes the file
  reader.Open(path);
  reader.SetBusyTimeout(0);
  // BEGIN EXCLUSIVE on the fixture's connection holds the lock that blocks the other connections
  // from reading and writing.
  db.ExecuteNativeSQL(QStringLiteral("BEGIN EXCLUSIVE"));

  const QString inUse =
      QStringLiteral("La base de datos está en uso por otro programa; ciérrelo y vuelva a intentarlo.");
  EXPECT_EQ(TDataBaseZUL::InUseText(), inUse);
  struct Case {
    const char* what;
    std::function<void()> action;
  };
  TDataBaseZUL late;
  late.SetBusyTimeout(0);
  // Opening in either mode, and reading or writing on a connection already open, must all raise
  // EDatabaseInUse with the same text. Any other Exception is recorded under its case name.
  const Case cases[] = {
      {"open for writing", [&] { late.Open(path); }},
      {"open read-only", [&] { late.Open(path, TOpenMode::ReadOnly); }},
      {"read", [&] { reader.GetTSQLDataSet(QStringLiteral("SELECT * FROM T01Alumnos"))->Open(); }},
      {"write", [&] { reader.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 2")); }},
  };
  for (const Case& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EDatabaseInUse& e) {
      EXPECT_EQ(e.Message(), inUse) << c.what;
    } catch (const Exception& e) {
      ADD_FAILURE() << c.what << ": " << e.what();
    }
  }
  EXPECT_FALSE(late.IsOpen());

  // After the ROLLBACK releases the lock, the late open and the reader's write go through.
  db.ExecuteNativeSQL(QStringLiteral("ROLLBACK"));
  late.Open(path, TOpenMode::ReadOnly);
  EXPECT_EQ(reader.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 2")), 1);
}

}  // namespace
