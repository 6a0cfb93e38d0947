// lumatool sql: where the statement comes from, which files it accepts, and the
// rights of --user enforced by the engine.
#include <gtest/gtest.h>
#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tests/apps/lumatool/CompanyWithUsers.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Gives a marker instead of empty bytes when the file can't be opened, so an unreadable file never
// matches the expected empty content of vacio.mdb.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// On a failed open, ASSERT_TRUE only leaves this helper; the calling test goes on with the fatal
// failure recorded.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Each test gets a company file with two users, marta with upWrite and luis with no rights, plus
// version info and one centre, A/Norte; marta's rights on T20Centros are then narrowed.
class SqlCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    CreateCompanyWithUsers(
        file, {{QStringLiteral("marta"), QStringLiteral("uno"), QStringLiteral("Marta"), upWrite},
               {QStringLiteral("luis"), QStringLiteral("dos"), QStringLiteral("Luis"), 0}});
    TDataBaseZUL db;
    db.Open(file);
    WriteVersionInfo(db);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('A', 'Norte')"));
    TZULPasswordsDataBase users;
    users.SetDataBase(&db);
    // Marta may read the centres but not change them.
    TDBUserValues rights = users.ReadUserRights(QStringLiteral("marta"));
    // The rights are read, changed for this one table and written back, so marta's other rights
    // stay as CreateCompanyWithUsers set them.
    rights.Entry(QStringLiteral("T20Centros")) = TTableUserRights::FromBits(QStringLiteral("T20Centros"), 1);
    users.WriteUserRights(rights);
  }

  // Prefixes the sql command; `input` goes to standard input and `env` entries are added to the
  // environment.
  ToolResult Sql(const QStringList& tail, const QByteArray& input = {}, const QStringList& env = {}) {
    return RunLumatool(QStringList{QStringLiteral("sql")} + tail, input, env);
  }

  TempDir dir;
  QString file;
};

TEST_F(SqlCommandTest, TheStatementComesFromTheLineAFileOrStandardInput) {
  // Longer than one command-line argument may be.
  QString big = QStringLiteral("SELECT Count(*) AS N FROM T20Centros WHERE NombreCentroT20 <> '");
  // A quoted literal of 200000 characters; no centre has that name, so the count is the one row.
  big += QString(200000, QLatin1Char('x')) + QStringLiteral("'");
  const QString sqlFile = dir.File(QStringLiteral("consulta.sql"));
  WriteAll(sqlFile, big.toUtf8());

  ToolResult r = Sql({file, QStringLiteral("--file"), sqlFile});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // Results print as a header line of column names, then one tab-separated line per row.
  EXPECT_EQ(r.out, QStringLiteral("N\n1\n"));
  // A lone - reads the statement from standard input; the UPDATE prints 1, the one row it changed,
  // and the next SELECT shows the Ñ came through as UTF-8.
  r = Sql({file, QStringLiteral("-")},
          QString::fromUtf8("UPDATE T20Centros SET NombreCentroT20 = 'Ñorte'").toUtf8());
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1\n"));
  r = Sql({file, QStringLiteral("SELECT NombreCentroT20 FROM T20Centros")});
  EXPECT_EQ(r.out, QString::fromUtf8("NombreCentroT20\nÑorte\n"));

  r = Sql({file, QStringLiteral("--file"), dir.File(QStringLiteral("no.sql"))});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("no existe el archivo"))) << r.err.toStdString();
  // Input of only blanks is refused as empty, status 1, and nothing runs.
  r = Sql({file, QStringLiteral("-")}, "  \n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("vacía"))) << r.err.toStdString();
  // Each malformed command line gives status 2, unlike the 1 of a statement or file that fails.
  for (const QStringList& wrong :
       {QStringList{file, QStringLiteral("--file")},
        QStringList{QStringLiteral("--user"), file, QStringLiteral("SELECT 1")},
        QStringList{file, QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}}) {
    EXPECT_EQ(Sql(wrong).status, 2) << wrong.join(QLatin1Char(' ')).toStdString();
  }
}

// Statements that must not touch rows they were not meant for, and statements whose
// rows must be shown.
TEST_F(SqlCommandTest, WhatEachStatementPrintsAndWhatItRefuses) {
  struct Case {
    const char* statement;
    int status;
    const char* out;  // printed on success
    const char* err;  // part of the error
  };
  // The DELETE's WHERE names a column that does not exist; had it run, it would have removed
  // centre A, which the check after the loop finds still there.
  const Case cases[] = {
      {"SELECT 1", 0, "Expr1000\n1\n", ""},
      {"SELECT 2 AS Dos, CodigoCentroT20 FROM T20Centros", 0, "Dos\tCodigoCentroT20\n2\tA\n", ""},
      {"PRAGMA integrity_check", 0, "integrity_check\nok\n", ""},
      {"VALUES (1, 'a')", 0, "column1\tcolumn2\n1\ta\n", ""},
      {"SELECT 1; DROP TABLE T20Centros", 1, "", "Solo se admite una instrucción SQL"},
      {"DELETE FROM T20Centros WHERE [CodigoCentro] <> 'B'", 1, "", "no existe la columna"},
      {"UPDATE T20Centros SET NombreCentroT20 = [NombreCentroX]", 1, "", "no existe la columna"},
      {"SELECT hex(fts3_tokenizer('simple'))", 1, "", ""},
  };
  for (const Case& c : cases) {
    const ToolResult r = Sql({file, QString::fromUtf8(c.statement)});
    EXPECT_EQ(r.status, c.status) << c.statement << ": " << r.err.toStdString();
    if (c.status == 0) {
      EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.statement;
    }
    // An empty err is contained in any string, so those cases check only the status, not the
    // message.
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << c.statement << ": " << r.err.toStdString();
    // A failed statement prints nothing on standard output, not even a partial result.
    if (c.status != 0) {
      EXPECT_TRUE(r.out.isEmpty()) << c.statement;
    }
  }
  // Centre A with its name Norte survives the refused DELETE and UPDATE.
  EXPECT_EQ(Sql({file, QStringLiteral("SELECT CodigoCentroT20, NombreCentroT20 FROM T20Centros")}).out,
            QStringLiteral("CodigoCentroT20\tNombreCentroT20\nA\tNorte\n"));
}

TEST_F(SqlCommandTest, FilesThatAreNoCompanyDatabaseAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // A plain database with a table of its own but none of a company's.
  const QString other = dir.File(QStringLiteral("otra.db"));
  {
    // The scope ends db before the file's bytes are read into the cases below.
    TDataBaseZUL db;
    db.Create(other);
    db.ExecuteNativeSQL(QStringLiteral("CREATE TABLE Cosas (Id INTEGER)"));
  }
  // The otra.db case writes those bytes back onto the same path.
  const Case cases[] = {{"vacio.mdb", QByteArray()},
                        {"texto.mdb", QByteArray("Esto no es una base de datos\n")},
                        {"otra.db", ReadAll(other)}};
  for (const Case& c : cases) {
    const QString path = dir.File(QString::fromUtf8(c.name));
    WriteAll(path, c.bytes);
    // Both sql and users list must refuse each file with status 1 and a message, and leave its
    // bytes exactly as written.
    for (const QStringList& args :
         {QStringList{QStringLiteral("sql"), path, QStringLiteral("CREATE TABLE X (Id INTEGER)")},
          QStringList{QStringLiteral("users"), QStringLiteral("list"), path}}) {
      const ToolResult r = RunLumatool(args);
      EXPECT_EQ(r.status, 1) << c.name;
      EXPECT_FALSE(r.err.isEmpty()) << c.name;
      EXPECT_FALSE(r.err.contains(QStringLiteral("código"))) << r.err.toStdString();
      EXPECT_EQ(ReadAll(path), c.bytes) << c.name << ' ' << args.join(QLatin1Char(' ')).toStdString();
    }
  }
  // Only the plain database is checked for this particular message; the empty and text files need
  // just some error.
  EXPECT_TRUE(RunLumatool({QStringLiteral("users"), QStringLiteral("list"), other})
                  .err.contains(QStringLiteral("no es una base de datos de una empresa")));
}

TEST_F(SqlCommandTest, UnderAUserTheEngineEnforcesTheUsersRights) {
  struct Case {
    const char* user;
    const char* password;
    const char* statement;
    int status;
    const char* out;
  };
  // Marta may insert students, so that INSERT prints 1, but may not change centres; luis may
  // change nothing; a wrong password or an unknown user also fails.
  const Case cases[] = {
      {"marta", "uno", "SELECT CodigoCentroT20 FROM T20Centros", 0, "CodigoCentroT20\nA\n"},
      {"marta", "uno", "UPDATE T20Centros SET NombreCentroT20 = 'Sur'", 1, ""},
      {"marta", "uno", "INSERT INTO T01Alumnos (NombreT01) VALUES ('Ana')", 0, "1\n"},
      {"luis", "dos", "INSERT INTO T01Alumnos (NombreT01) VALUES ('Eva')", 1, ""},  // read-only user
      {"luis", "tres", "SELECT 1 AS X", 1, ""},
      {"nadie", "uno", "SELECT 1 AS X", 1, ""},
      {"admin", "pelto", "UPDATE T20Centros SET NombreCentroT20 = 'Centro'", 0, "1\n"},
  };
  for (const Case& c : cases) {
    // The password comes from LUMATOOL_PASSWORD because the runner gives the tool no terminal to
    // ask on.
    const ToolResult r =
        Sql({QStringLiteral("--user"), QString::fromUtf8(c.user), file, QString::fromUtf8(c.statement)}, {},
            {QStringLiteral("LUMATOOL_PASSWORD=") + QString::fromUtf8(c.password)});
    EXPECT_EQ(r.status, c.status) << c.user << ": " << c.statement << ": " << r.err.toStdString();
    // Out is compared on failures too, so a refused statement must print nothing.
    EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.user << ": " << c.statement;
    if (c.status != 0) {
      EXPECT_FALSE(r.err.isEmpty());
    }
  }
  // A wrong password gives exactly the catalogue message 1850 and a newline, nothing more.
  EXPECT_EQ(Sql({QStringLiteral("--user"), QStringLiteral("luis"), file, QStringLiteral("SELECT 1 AS X")}, {},
                {QStringLiteral("LUMATOOL_PASSWORD=tres")})
                .err,
            ccTranslate(1850) + QLatin1Char('\n'));
  // Without the variable and without a terminal there is nobody to ask.
  const ToolResult r =
      Sql({QStringLiteral("--user"), QStringLiteral("luis"), file, QStringLiteral("SELECT 1 AS X")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("LUMATOOL_PASSWORD"))) << r.err.toStdString();
  // What the refused statements would have changed is unchanged.
  EXPECT_EQ(Sql({file, QStringLiteral("SELECT NombreCentroT20 FROM T20Centros")}).out,
            QStringLiteral("NombreCentroT20\nCentro\n"));
  // Admin's Centro replaced Norte while marta's Sur did not, and only Ana was inserted, not luis's
  // Eva.
  EXPECT_EQ(Sql({file, QStringLiteral("SELECT NombreT01 FROM T01Alumnos")}).out,
            QStringLiteral("NombreT01\nAna\n"));
}

}  // namespace
