// lumatool record show: a record found by its key printed field by field in the
// table's order with lumatool sql's values, the tables, keys and command lines it
// refuses, and a file that is only read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// The usage line every malformed record command must include in its error text.
const QString kUsageLine = QStringLiteral("lumatool record show ARCHIVO TABLA CLAVE");

// If the file cannot be opened this returns a marker instead of empty bytes, so an unreadable file
// does not compare equal to an empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// SetUp writes a master file and adds two centres, one student and one course, both under the
// second centre, plus two tables without a one-field key. Each test starts from that file.
class RecordCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    // Two centres, so that the second one's key is not the first row's.
    db.ExecuteSQL(
        QString::fromUtf8("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ComentariosT20) VALUES "
                          "('N1', 'Academia Norte', NULL), ('S1', 'Academia\tSur de Cádiz', 'Línea')"));
    // The student and the course are each the first row of their table, so key 1 finds them and
    // key 2 finds nothing.
    db.ExecuteSQL(QString::fromUtf8(
        "INSERT INTO T01Alumnos (IDCentroT01, NombreT01, ApellidosT01, FechaNacT01, FechaMandatoT01) "
        "VALUES (2, 'José', 'Núñez', 40000, 46023.5)"));
    // 12.5 and -3.0001 check that decimals print as stored, with no rounding or padding.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T03Cursos (IDCentroT03, CodigoT03, InicioCursoT03, TotalHorasT03, "
                       "ImporteColabT03) VALUES (2, 'C1', 45000, 12.5, -3.0001)"));
    // Tables whose key is not one field: a record cannot be named by one number.
    db.ExecuteNativeSQL(
        QStringLiteral("CREATE TABLE Pares (A INTEGER, B INTEGER, PRIMARY KEY (A, B));"
                       "CREATE TABLE Notas (Texto TEXT)"));
  }

  // The lines a record gives: every column of the table in its order, NULL unless given.
  QString Expected(const QString& table, const std::map<QString, QString>& values) {
    TDataBaseZUL db;
    // Read only, so building the expectation cannot alter the file the test later compares byte
    // for byte.
    db.Open(file, TOpenMode::ReadOnly);
    QString text;
    // The column order comes from the engine's list, so the expected text follows the table's own
    // order without the test restating it.
    for (const TTableColumn& column : db.TableColumns(table)) {
      const auto value = values.find(column.name);
      text += column.name + QLatin1Char('\t') +
              (value == values.end() ? QStringLiteral("NULL") : value->second) + QLatin1Char('\n');
    }
    return text;
  }

  TempDir dir;
  QString file;
};

TEST_F(RecordCommandTest, ARecordIsShownFieldByFieldAsSqlPrintsItsValues) {
  // Bytes before any command; record show must leave them identical.
  const QByteArray before = ReadAll(file);
  const struct {
    QString table;
    QString key;
    QString expectedTable;
    std::map<QString, QString> values;
  } cases[] = {
      {QStringLiteral("T20Centros"),
       QStringLiteral("2"),
       QStringLiteral("T20Centros"),
       {{QStringLiteral("IDCentroT20"), QStringLiteral("2")},
        {QStringLiteral("CodigoCentroT20"), QStringLiteral("S1")},
        {QStringLiteral("NombreCentroT20"), QString::fromUtf8("Academia\tSur de Cádiz")},
        {QStringLiteral("ActivoT20"), QStringLiteral("True")},
        {QStringLiteral("ComentariosT20"), QString::fromUtf8("Línea")}}},
      // Table names compare as the engine's do; a sign and leading zeros are still the number.
      {QStringLiteral("t20centros"),
       QStringLiteral("+001"),
       QStringLiteral("T20Centros"),
       {{QStringLiteral("IDCentroT20"), QStringLiteral("1")},
        {QStringLiteral("CodigoCentroT20"), QStringLiteral("N1")},
        {QStringLiteral("NombreCentroT20"), QStringLiteral("Academia Norte")},
        {QStringLiteral("ActivoT20"), QStringLiteral("True")}}},
      {QStringLiteral("T01Alumnos"),
       QStringLiteral("1"),
       QStringLiteral("T01Alumnos"),
       {{QStringLiteral("IDAlumnoT01"), QStringLiteral("1")},
        {QStringLiteral("IDCentroT01"), QStringLiteral("2")},
        {QStringLiteral("NombreT01"), QString::fromUtf8("José")},
        {QStringLiteral("ApellidosT01"), QString::fromUtf8("Núñez")},
        {QStringLiteral("ActivoT01"), QStringLiteral("True")},
        {QStringLiteral("FechaNacT01"), QStringLiteral("06/07/2009")},
        {QStringLiteral("FechaMandatoT01"), QStringLiteral("01/01/2026 12:00:00")}}},
      {QStringLiteral("T03Cursos"),
       QStringLiteral("1"),
       QStringLiteral("T03Cursos"),
       {{QStringLiteral("IDCursoT03"), QStringLiteral("1")},
        {QStringLiteral("IDCentroT03"), QStringLiteral("2")},
        {QStringLiteral("CodigoT03"), QStringLiteral("C1")},
        {QStringLiteral("ActivoT03"), QStringLiteral("True")},
        {QStringLiteral("InicioCursoT03"), QStringLiteral("15/03/2023")},
        {QStringLiteral("TotalHorasT03"), QStringLiteral("12.5")},
        {QStringLiteral("ImporteColabT03"), QStringLiteral("-3.0001")}}},
  };
  // stdout is compared with Expected for the declared table name, so a name asked in lower case
  // still prints the declared spelling. stderr must stay empty.
  for (const auto& c : cases) {
    SCOPED_TRACE((c.table + QLatin1Char(' ') + c.key).toStdString());
    const ToolResult r =
        RunLumatool({QStringLiteral("record"), QStringLiteral("show"), file, c.table, c.key});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Expected(c.expectedTable, c.values));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  }
  EXPECT_EQ(ReadAll(file), before);
}

TEST_F(RecordCommandTest, UnknownTablesAndKeysAreRefusedInSpanish) {
  // A file with a T20Centros table but none of a company file's structure, used to check that the
  // tool refuses it instead of reading that table.
  const QString notCompany = dir.File(QStringLiteral("otra.mdb"));
  {
    // Scoped so the database object is gone before lumatool opens the file.
    TDataBaseZUL other;
    other.Create(notCompany);
    other.ExecuteNativeSQL(QStringLiteral("CREATE TABLE T20Centros (IDCentroT20 INTEGER PRIMARY KEY)"));
  }
  const QByteArray before = ReadAll(file);
  // File names present before the runs, compared at the end so that no extra file is left beside
  // the company file.
  const QStringList filesBefore = QDir(dir.Path()).entryList(QDir::Files);
  // Builds the not-found message with the key exactly as typed and the table as declared, as rows
  // 0, -1, 2 and the non-numeric keys below expect.
  const auto noRecord = [](const char* key, const char* table) {
    return QString::fromUtf8("No existe ningún registro con la clave %1 en la tabla %2")
        .arg(QString::fromUtf8(key), QString::fromUtf8(table));
  };
  // Keys that are not plain whole numbers, including 99999999999999999999, which is beyond
  // SQLite's 64-bit integers, are reported as not found and never converted to another key.
  const struct {
    QString file;
    QString table;
    QString key;
    QString message;
  } cases[] = {
      {file, QStringLiteral("T99NoExiste"), QStringLiteral("1"),
       QString::fromUtf8("No existe la tabla «T99NoExiste»")},
      // The engine's own tables, and names made to break out of the brackets.
      {file, QStringLiteral("sqlite_master"), QStringLiteral("1"),
       QString::fromUtf8("No existe la tabla «sqlite_master»")},
      {file, QStringLiteral("T20Centros] WHERE 1=1 --"), QStringLiteral("1"),
       QString::fromUtf8("No existe la tabla «T20Centros] WHERE 1=1 --»")},
      {file, QStringLiteral("T20Centros"), QStringLiteral("3"), noRecord("3", "T20Centros")},
      {file, QStringLiteral("t20centros"), QStringLiteral("0"), noRecord("0", "T20Centros")},
      {file, QStringLiteral("T01Alumnos"), QStringLiteral("-1"), noRecord("-1", "T01Alumnos")},
      {file, QStringLiteral("T01Alumnos"), QStringLiteral("2"), noRecord("2", "T01Alumnos")},
      // Not whole numbers: nothing the engine would compare as another value.
      {file, QStringLiteral("T20Centros"), QStringLiteral("abc"), noRecord("abc", "T20Centros")},
      {file, QStringLiteral("T20Centros"), QStringLiteral("1.0"), noRecord("1.0", "T20Centros")},
      {file, QStringLiteral("T20Centros"), QStringLiteral("1e0"), noRecord("1e0", "T20Centros")},
      {file, QStringLiteral("T20Centros"), QStringLiteral(" 1"), noRecord(" 1", "T20Centros")},
      {file, QStringLiteral("T20Centros"), QStringLiteral("1 OR 1=1"), noRecord("1 OR 1=1", "T20Centros")},
      {file, QStringLiteral("T20Centros"), QStringLiteral("99999999999999999999"),
       noRecord("99999999999999999999", "T20Centros")},
      {file, QStringLiteral("Pares"), QStringLiteral("1"),
       QStringLiteral("La tabla Pares no tiene una clave principal de un solo campo")},
      {file, QStringLiteral("Notas"), QStringLiteral("1"),
       QStringLiteral("La tabla Notas no tiene una clave principal de un solo campo")},
      {notCompany, QStringLiteral("T20Centros"), QStringLiteral("1"),
       QStringLiteral("no es una base de datos de una empresa")},
      {dir.File(QStringLiteral("falta.mdb")), QStringLiteral("T20Centros"), QStringLiteral("1"),
       QStringLiteral("falta.mdb")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.table + QLatin1Char(' ') + c.key).toStdString());
    const ToolResult r =
        RunLumatool({QStringLiteral("record"), QStringLiteral("show"), c.file, c.table, c.key});
    EXPECT_EQ(r.status, 1);
    // For the test's own file the whole stderr must match exactly; for the other two files only
    // the given fragment is required.
    if (c.file == file) {
      EXPECT_EQ(r.err, c.message + QLatin1Char('\n'));
    } else {
      EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // A refusal prints nothing to stdout.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  }
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), filesBefore) << "no file created or left behind";
}

// Each list lacks or adds an argument, names another subcommand, or leaves the file, table or key
// empty. Every one must give 2, the Spanish request for the three arguments, the usage line, and
// an empty stdout.
TEST_F(RecordCommandTest, WrongCommandLinesGiveTheUsage) {
  const QString table = QStringLiteral("T20Centros");
  const QString key = QStringLiteral("1");
  const QStringList wrong[] = {
      {QStringLiteral("record")},
      {QStringLiteral("record"), QStringLiteral("show")},
      {QStringLiteral("record"), QStringLiteral("show"), file, table},
      {QStringLiteral("record"), QStringLiteral("show"), file, table, key, key},
      {QStringLiteral("record"), QStringLiteral("list"), file, table, key},
      {QStringLiteral("record"), QStringLiteral("show"), QString(), table, key},
      {QStringLiteral("record"), QStringLiteral("show"), file, QString(), key},
      {QStringLiteral("record"), QStringLiteral("show"), file, table, QString()},
  };
  for (const QStringList& args : wrong) {
    SCOPED_TRACE(args.join(QLatin1Char('|')).toStdString());
    const ToolResult r = RunLumatool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Indique el archivo, la tabla y la clave del registro\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(kUsageLine)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

}  // namespace
