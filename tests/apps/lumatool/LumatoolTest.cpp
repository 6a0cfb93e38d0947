/*
 * Runs the lumatool command line through RunLumatool and checks each command's exit status,
 * standard output and standard error. Status is 0 on success, 1 for a failure with a Spanish
 * message, and 2 for a malformed command line that prints the usage. Database tests make a fresh
 * file inside a TempDir with db create, then touch it only through further lumatool calls, so
 * within one test each call depends on what the earlier ones wrote. The messages and edition tests
 * split the tool's tab-separated lines and compare them with fixed counts and texts.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// version needs no file. Without --edition it must name the default application and database
// version 4, the same as the first case of the edition test below.
TEST(LumatoolTest, VersionNamesProgramAndDatabaseVersion) {
  const ToolResult r = RunLumatool({QStringLiteral("version")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("lumatool "))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("ZUL Lumaresca EXT"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Versión de la base de datos: 4"))) << r.out.toStdString();
}

// Each list is a malformed command line: nothing at all, an unknown command, sql with a file but
// no statement, and db with an unknown subcommand. Every one must exit with 2 and print the usage
// text containing Uso:.
TEST(LumatoolTest, UsageErrorsExitWithTwo) {
  for (const QStringList& args :
       {QStringList{}, QStringList{QStringLiteral("nada")},
        QStringList{QStringLiteral("sql"), QStringLiteral("x.mdb")},
        QStringList{QStringLiteral("db"), QStringLiteral("drop"), QStringLiteral("x")}}) {
    const ToolResult r = RunLumatool(args);
    EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Uso:")));
  }
}

TEST(LumatoolTest, CreateQueryAndChangeADatabase) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("escuela.mdb"));
  // This first create must succeed, because the second call depends on the file already existing.
  ToolResult r = RunLumatool({QStringLiteral("db"), QStringLiteral("create"), file});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Never over an existing file.
  r = RunLumatool({QStringLiteral("db"), QStringLiteral("create"), file});
  // Status 1 rather than 2: the command line is well formed, and the failure comes from the file
  // being there.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Ya existe"))) << r.err.toStdString();

  r = RunLumatool({QStringLiteral("sql"), file,
                   QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ActivoT20) "
                                  "VALUES ('C1', 'Academia Ñ', TRUE)")});
  // For a write statement, sql prints the number of rows it changed, so the one inserted centre
  // gives 1.
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1\n"));
  // IDCentroT01 = 1 depends on the centre just inserted taking key 1 in the new file.
  r = RunLumatool({QStringLiteral("sql"), file,
                   QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01, FechaNacT01, ActivoT01) "
                                  "VALUES (1, 'Luis', 40000, TRUE)")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // The UPDATE has no WHERE, so it reaches every student; the single row makes the printed count
  // 1.
  r = RunLumatool({QStringLiteral("sql"), file,
                   QStringLiteral("UPDATE T01Alumnos SET FechaMandatoT01 = 46023.5, IBANT01 = NULL")});
  EXPECT_EQ(r.out, QStringLiteral("1\n"));
  r = RunLumatool(
      {QStringLiteral("sql"), file,
       QStringLiteral("SELECT NombreCentroT20, NombreT01, ActivoT01, FechaNacT01, FechaMandatoT01, IBANT01, "
                      "15/100 AS Parte FROM T01Alumnos INNER JOIN T20Centros ON IDCentroT01 = IDCentroT20")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // Output is a header line, then one tab-separated line per row. The expected row shows booleans
  // as True, date serials as day/month/year, a fractional serial with its time of day, NULL
  // spelled out, and 15/100 as 0.15 instead of the 0 that SQLite's integer division would give.
  EXPECT_EQ(r.out, QStringLiteral(
                       "NombreCentroT20\tNombreT01\tActivoT01\tFechaNacT01\tFechaMandatoT01\tIBANT01\tParte\n"
                       "Academia Ñ\tLuis\tTrue\t06/07/2009\t01/01/2026 12:00:00\tNULL\t0.15\n"));
}

TEST(LumatoolTest, FailuresGiveTheSpanishMessageAndOne) {
  TempDir dir;
  ToolResult r =
      RunLumatool({QStringLiteral("sql"), dir.File(QStringLiteral("no.mdb")), QStringLiteral("SELECT 1")});
  // A missing file is a runtime failure, so 1, with the message at the very start of stderr.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("No existe la base de datos"))) << r.err.toStdString();
  const QString file = dir.File(QStringLiteral("e.mdb"));
  // The file is created first so that the next failure comes from the unknown column and not from
  // a missing database.
  ASSERT_EQ(RunLumatool({QStringLiteral("db"), QStringLiteral("create"), file}).status, 0);
  r = RunLumatool({QStringLiteral("sql"), file, QStringLiteral("SELECT NoExiste FROM T01Alumnos")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("Error en la instrucción SQL"))) << r.err.toStdString();
  // A failed query prints nothing to stdout, not even the header.
  EXPECT_TRUE(r.out.isEmpty());
}

TEST(LumatoolTest, TranslateShowsTheSqliteText) {
  // translate only rewrites the statement and needs no file. IsNull(x) must come out as SQLite's x
  // IS NULL, with no IsNull( call left.
  const ToolResult r = RunLumatool(
      {QStringLiteral("translate"), QStringLiteral("SELECT * FROM T01Alumnos WHERE IsNull(IBANT01)")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("IS NULL"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("IsNull("))) << r.out.toStdString();
}

}  // namespace

namespace {

TEST(LumatoolTest, MessagesListsTheWholeCatalogueWithTexts) {
  const ToolResult r = RunLumatool({QStringLiteral("messages")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QStringList lines = r.out.split(QLatin1Char('\n'));
  // The output ends with a newline, so split leaves a trailing empty item that would fail the
  // three-part check.
  if (lines.last().isEmpty()) lines.removeLast();
  int catalogue = 0;
  int exe = 0;
  for (const QString& line : lines) {
    const QStringList parts = line.split(QLatin1Char('\t'));
    // Each line is number, key and text. Numbers 1 to 9999 are catalogue messages keyed CC., and
    // every other number is an executable string keyed ExeStrings. followed by that number.
    ASSERT_EQ(parts.size(), 3) << line.toStdString();
    const int number = parts[0].toInt();
    EXPECT_FALSE(parts[2].isEmpty()) << line.toStdString();
    EXPECT_FALSE(parts[2].contains(QLatin1Char('\n')));
    if (number >= 1 && number <= 9999) {
      ++catalogue;
      EXPECT_TRUE(parts[1].startsWith(QStringLiteral("CC."))) << line.toStdString();
    } else {
      ++exe;
      EXPECT_EQ(parts[1], QStringLiteral("ExeStrings.") + parts[0]);
    }
  }
  // The catalogue count is exact; the executable strings are only bounded below.
  EXPECT_EQ(catalogue, 241);
  EXPECT_GT(exe, 100);
  EXPECT_TRUE(lines.contains(QStringLiteral("1004\tCC.TFRMMenuLevel0Ext.database_read_only\tSOLO LECTURA")));
  // Line breaks are written as \n.
  EXPECT_TRUE(r.out.contains(QStringLiteral("ERROR EN EL NÚMERO DE CUENTA\\n\\nLos DÍGITOS")));
}

}  // namespace

namespace {

// The commands whose answer depends on the edition, for each edition.
TEST(LumatoolTest, TheEditionChoosesVersionsMessagesAndMaster) {
  // Each case pairs an --edition value, or none, with the expected application name, version and
  // text of message 10414. The first two rows match, so leaving the option out behaves as full.
  const struct {
    const char* edition;  // nullptr: the option left out
    const char* appName;
    const char* appVersion;
    const char* message10414;
  } cases[] = {
      {nullptr, "ZUL Lumaresca EXT", "2645", "Facturas"},
      {"full", "ZUL Lumaresca EXT", "2645", "Facturas"},
      {"lite", "ZUL Lumaresca LITE", "2640", "Recibos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition ? c.edition : "(none)");
    // The option goes after the command's other arguments, so every command here must accept it at
    // the end.
    const QStringList option =
        c.edition ? QStringList{QStringLiteral("--edition"), QString::fromLatin1(c.edition)} : QStringList{};
    ToolResult r = RunLumatool(QStringList{QStringLiteral("version")} + option);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The trailing newline in each expected text keeps a longer value from passing as a prefix
    // match.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Aplicación: ") + QString::fromLatin1(c.appName) + u'\n'))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Versión de la aplicación: ") +
                               QString::fromLatin1(c.appVersion) + u'\n'))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Versión de la base de datos: 4\n"))) << r.out.toStdString();

    r = RunLumatool(QStringList{QStringLiteral("messages")} + option);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The leading newline anchors the match to a whole line that starts with 10414.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n10414\tExeStrings.10414\t") +
                               QString::fromLatin1(c.message10414) + u'\n'));

    // The new database carries the edition's name.
    TempDir dir;
    const QString file = dir.File(QStringLiteral("escuela.mdb"));
    r = RunLumatool(QStringList{QStringLiteral("db"), QStringLiteral("create"), file} + option);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    r = RunLumatool(
        {QStringLiteral("sql"), file, QStringLiteral("SELECT NombreAplicacion FROM TZULVersionInfo")});
    EXPECT_EQ(r.out, QStringLiteral("NombreAplicacion\n") + QString::fromLatin1(c.appName) + u'\n');
  }
  // An unknown edition is a usage error, 2, not a runtime failure.
  const ToolResult wrong =
      RunLumatool({QStringLiteral("version"), QStringLiteral("--edition"), QStringLiteral("pro")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("Edición desconocida: pro"))) << wrong.err.toStdString();
}

// A lite edition's file has no settlements: the command says so and writes nothing.
TEST(LumatoolTest, ALiteFileRunsNoSettlements) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("recibos.mdb"));
  ASSERT_EQ(RunLumatool({QStringLiteral("db"), QStringLiteral("create"), file, QStringLiteral("--edition"),
                         QStringLiteral("lite")})
                .status,
            0);
  // Year and months are valid, so the 1 comes from the lite file lacking the process and not from
  // the command line.
  const ToolResult r =
      RunLumatool({QStringLiteral("settlements"), QStringLiteral("run"), file, QStringLiteral("--year"),
                   QStringLiteral("2026"), QStringLiteral("--months"), QStringLiteral("1")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("no tiene el proceso «GENERAR_LIQUIDACIONES»")))
      << r.err.toStdString();
}

}  // namespace
