// The engine's English error texts reach a person in Spanish.
#include <QFile>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

using ErrorTextTest = ZulFixture;

// Each case makes the engine fail in one way and checks that only the Spanish wording reaches the
// caller.
TEST_F(ErrorTextTest, EngineErrorsArriveInSpanish) {
  // A file whose first table page is overwritten: the catalogue opens, the table does not.
  const QString damaged = dir.File(QStringLiteral("Danada.mdb"));
  {
    // The maker sits in its own block so it is gone before the raw bytes of the file are
    // overwritten.
    TDataBaseZUL maker;
    maker.Create(damaged);
    // 500 rows of hex(zeroblob(100)), 200 characters each, come to about 100,000 bytes. That
    // spreads the table over many pages, well past offset 4096.
    maker.ExecuteNativeSQL(
        QStringLiteral("CREATE TABLE T (a TEXT); WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                       "FROM s WHERE i < 500) "
                       "INSERT INTO T SELECT hex(zeroblob(100)) FROM s"));
  }
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // At SQLite's default 4096-byte page size, this overwrites the second page. The first page keeps
  // the schema, so opening the file succeeds and only reading the table fails.
  ASSERT_TRUE(file.seek(4096));
  ASSERT_EQ(file.write(QByteArray(4096, '\xff')), 4096);
  file.close();
  const QString junk = dir.File(QStringLiteral("Texto.mdb"));
  QFile text(junk);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // The file holds plain text with no database header, so attaching it is refused as not a
  // database.
  text.write(QByteArray("no es una base de datos\n").repeated(300));
  text.close();
  // The unique index plus this first row make the identical insert in the cases break the
  // constraint.
  db.ExecuteNativeSQL(QStringLiteral("CREATE UNIQUE INDEX Unico ON T01Alumnos (CodigoT01)"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (CodigoT01) VALUES (1)"));

  // These connections live outside the lambdas, which capture them by reference, so they stay
  // valid while each case runs.
  TDataBaseZUL broken;
  TDataBaseZUL readOnly;
  struct Case {
    const char* english;
    std::function<void()> action;
    const char* spanish;
  };
  const Case cases[] = {
      {"no such column",
       [&] { db.ExecuteNativeSQL(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = Nada")); },
       "Error en la instrucción SQL: no existe la columna «Nada»"},
      {"no such table", [&] { db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T99Nada"))->Open(); },
       "Error en la instrucción SQL: no existe la tabla «T99Nada»"},
      {"UNIQUE constraint failed",
       [&] { db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (CodigoT01) VALUES (1)")); },
       "La operación infringe una restricción de la base de datos: valor repetido en un campo"},
      {"database disk image is malformed",
       [&] {
         broken.Open(damaged, TOpenMode::ReadOnly);
         broken.GetTSQLDataSet(QStringLiteral("SELECT COUNT(*) FROM T"))->Open();
       },
       "La base de datos está dañada"},
      {"file is not a database",
       [&] { db.ExecuteNativeSQL(QStringLiteral("ATTACH DATABASE '%1' AS otra").arg(junk)); },
       "La base de datos está dañada: el archivo no es una base de datos"},
      {"unable to open database",
       [&] { db.ExecuteNativeSQL(QStringLiteral("ATTACH DATABASE '/no/hay/tal/carpeta.mdb' AS otra")); },
       "Error de lectura o escritura en la base de datos: no se puede abrir la base de datos "
       "«/no/hay/tal/carpeta.mdb»"},
      {"not authorized to use function",
       [&] { db.ExecuteNativeSQL(QStringLiteral("SELECT load_extension('libm.so.6')")); },
       "No se permite usar la función «load_extension»"},
      {"readonly database",
       [&] {
         // The same file as the writable connection is opened read-only, so the delete is refused
         // by the mode, not by the data.
         readOnly.Open(path, TOpenMode::ReadOnly);
         readOnly.ExecuteNativeSQL(QStringLiteral("DELETE FROM T01Alumnos"));
       },
       "La base de datos está abierta en modo de solo lectura"},
  };
  for (const Case& c : cases) {
    try {
      // Exceptions other than EDatabaseError are not caught here and fail the test on their own.
      c.action();
      ADD_FAILURE() << c.english << ": no error";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.spanish))) << c.english << ": " << e.what();
      // The English engine text must not survive anywhere in the message, whatever its letter
      // case.
      EXPECT_FALSE(e.Message().contains(QString::fromUtf8(c.english), Qt::CaseInsensitive)) << e.what();
    }
  }
}

}  // namespace
