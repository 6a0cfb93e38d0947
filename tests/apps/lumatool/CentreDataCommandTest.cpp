// lumatool centre-data delete: the kinds named with those they lock, the questions
// answered from the command line, the summary printed, and the command lines refused.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

class CentreDataCommandTest : public ::testing::Test {
protected:
  // Centres, students and enrolments get fixed IDs 1 and 2 so that Rows can count each centre's
  // rows by ID.
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    for (const char* sql :
         {"INSERT INTO T20Centros (IDCentroT20, CodigoCentroT20, NombreCentroT20) VALUES (1, 'N1', 'Norte'), "
          "(2, 'S1', 'Sur')",
          "INSERT INTO T01Alumnos (IDAlumnoT01, IDCentroT01, CodigoT01) VALUES (1, 1, 1), (2, 2, 2)",
          "INSERT INTO T02Matriculas (IDCentroT02, IDAlumnoT02) VALUES (1, 1), (2, 2)",
          "INSERT INTO T04Profesores (IDCentroT04, NombreT04) VALUES (1, 'Ana'), (2, 'Eva')"})
      db.ExecuteSQL(QString::fromLatin1(sql));
    // N1 becomes the current centre, so each delete acts on centre 1. An ASSERT in SetUp skips the
    // test body when it fails.
    ASSERT_EQ(RunLumatool({QStringLiteral("centre"), file, QStringLiteral("N1")}).status, 0);
  }

  // The rows of each table: students, enrolments and teachers of centres 1 and 2.
  QString Rows() {
    // A single query returns one value of five counts separated by spaces. In order they are
    // centre 1's students, centre 2's students, centre 1's enrolments, centre 2's enrolments, and
    // all teachers whatever their centre.
    const ToolResult result = RunLumatool(
        {QStringLiteral("sql"), file,
         QStringLiteral(
             "SELECT (SELECT COUNT(*) FROM T01Alumnos WHERE IDCentroT01=1) & ' ' & (SELECT COUNT(*) "
             "FROM T01Alumnos WHERE IDCentroT01=2) & ' ' & (SELECT COUNT(*) FROM T02Matriculas "
             "WHERE IDCentroT02=1) & ' ' & (SELECT COUNT(*) FROM T02Matriculas WHERE IDCentroT02=2) "
             "& ' ' & (SELECT COUNT(*) FROM T04Profesores) AS N")});
    // Section 1 is the second line of sql's output, which is the value line below the column
    // header.
    return result.out.section(QLatin1Char('\n'), 1, 1);
  }

  // Puts the verb, the sub-verb and the file in front of the options of each case.
  ToolResult Delete(const QStringList& tail) {
    return RunLumatool(QStringList{QStringLiteral("centre-data"), QStringLiteral("delete"), file} + tail);
  }

  TempDir dir;
  QString file;
};

// One file through a session of commands: each case sees what the previous left.
TEST_F(CentreDataCommandTest, TheKindsNamedGoWithWhatTheyLockAfterTheSummaryQuestion) {
  // args are split on single spaces, so no argument of a case can hold a space.
  const struct {
    const char* args;
    int status;
    const char* out;
    const char* err;
    const char* rows;
  } cases[] = {
      {"--what alumnos --no", 1, "", "Operación abortada", "1 1 1 1 2"},
      {"--what ALUMNOS --yes", 0,
       "INCIDENCIAS DE LOS ALUMNOS\nINCIDENCIAS DE LAS MATRÍCULAS\nNOTAS DE LOS BOLETINES\nFALTAS DE "
       "ASISTENCIA\nCONCEPTOS DE COBRO DE LAS MATRÍCULAS\nMATRÍCULAS\nALUMNOS\n",
       "", "0 1 0 1 2"},
      // No to the teachers, Yes to the summary: nothing is deleted.
      {"--what profesores --answers N,S", 0, "", "", "0 1 0 1 2"},
      {"--what profesores,tarifas --yes", 0,
       "INCIDENCIAS DE LOS PROFESORES\nPROFESORES\nTARIFAS DE PRECIOS\n", "", "0 1 0 1 0"},
      // A question without an answer is named and nothing happens.
      {"--what grupos", 1, "", "¿Aceptar el proceso?", "0 1 0 1 0"},
  };
  // One session on one file. For example, after "--what ALUMNOS --yes" the counts go from "1 1 1 1
  // 2" to "0 1 0 1 2": centre 1's students and enrolments are gone and centre 2's remain.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolResult result = Delete(QString::fromLatin1(c.args).split(QLatin1Char(' ')));
    EXPECT_EQ(result.status, c.status) << result.err.toStdString();
    // Output is compared exactly, trailing newline included, while errors only need to contain the
    // expected text.
    EXPECT_EQ(result.out, QString::fromUtf8(c.out));
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.err))) << result.err.toStdString();
    EXPECT_EQ(Rows(), QString::fromLatin1(c.rows));
  }
}

TEST_F(CentreDataCommandTest, WrongCommandLinesAreRefusedWithTheUsage) {
  const struct {
    const char* args;
    const char* err;
  } cases[] = {
      {"--what todo --yes", "Tipo de datos desconocido «todo»"},
      {"--yes", "Indique los datos que se borran con --what"},
      {"--what cursos --todo", "Opción desconocida «--todo»"},
      {"--what cursos otro", "Número de argumentos incorrecto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Each line is refused with status 2 and the usage, and prints the specific cause first.
    const ToolResult result = Delete(QString::fromLatin1(c.args).split(QLatin1Char(' ')));
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.err))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("lumatool centre-data delete ARCHIVO --what")));
  }
  // No refused line touched the rows that SetUp wrote.
  EXPECT_EQ(Rows(), QStringLiteral("1 1 1 1 2"));
}

}  // namespace
