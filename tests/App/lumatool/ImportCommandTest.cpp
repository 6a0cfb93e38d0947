// lumatool import: the tables of an import file, and students imported from one of
// them into the current centre, the hostile and broken inputs leaving the file as it was.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Fixtures live in the test data folder's import subfolder.
QString Fixture(const QString& name) { return TestDataDir() + QStringLiteral("/import/") + name; }

class ImportCommandTest : public ::testing::Test {
protected:
  // Every test starts from a master file holding one centre, N, which the tool's centre command
  // makes current before any import.
  void SetUp() override {
    WriteMasterFile(company);
    {
      TDataBaseZUL db;
      db.Open(company);
      db.ExecuteSQL(
          QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N', 'Norte')"));
    }
    ASSERT_EQ(RunLumatool({QStringLiteral("centre"), company, QStringLiteral("N")}).status, 0);
  }

  // Dumps three columns of the student table, ordered by code, through the tool's sql command. The
  // output starts with a header line, and a missing value shows as NULL.
  QString Students() {
    return RunLumatool({QStringLiteral("sql"), company,
                        QStringLiteral("SELECT CodigoT01, NombreCompletoT01, CPPoblacionT01 FROM T01Alumnos "
                                       "ORDER BY CodigoT01")})
        .out;
  }

  // Each in a file of its own.
  QString Csv(const QByteArray& bytes) {
    // The counter gives alumnos1.csv, alumnos2.csv and so on, so files created within one test
    // never overwrite each other.
    const QString path = dir.File(QStringLiteral("alumnos%1.csv").arg(++files));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  TempDir dir;
  int files = 0;
  // Declared after `dir`, so its initializer can use it.
  QString company = dir.File(QStringLiteral("empresa.mdb"));
};

TEST_F(ImportCommandTest, SourcesListsTablesAndColumns) {
  const ToolResult r = RunLumatool(
      {QStringLiteral("import"), QStringLiteral("sources"), Fixture(QStringLiteral("alumnos.xlsx"))});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // One line per table: its name, then its column names, all separated by tabs. The workbook has
  // two sheets.
  EXPECT_EQ(r.out,
            QStringLiteral("Alumnos\tCodigo\tNOMBRE\tApellidos\tFechaNacimiento\tCP\tIBAN\nNotas\tNota\n"));
  const QString text = dir.File(QStringLiteral("alumnos.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Codigo\tNombre\n1\tAna\n");
  file.close();
  // A text file is a single table, named after the file with '#' in place of the dot.
  EXPECT_EQ(RunLumatool({QStringLiteral("import"), QStringLiteral("sources"), text}).out,
            QStringLiteral("alumnos#txt\tCodigo\tNombre\n"));
}

TEST_F(ImportCommandTest, StudentsOfASheetWithTheDefaultMapping) {
  // --rows takes a range and single rows, comma-separated. Each row's output line carries its row
  // number and either the student's code or the reason it was rejected. A summary line follows the
  // rows.
  const ToolResult r = RunLumatool({QStringLiteral("import"), QStringLiteral("students"), company,
                                    Fixture(QStringLiteral("alumnos.ods")), QStringLiteral("--rows"),
                                    QStringLiteral("1-3,4"), QStringLiteral("--yes")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral(
                       "Fila 1\t1\nFila 2\t2\nFila 3\t3\nFila 4\tSe ha intentado crear un alumno sin "
                       "código. Verifique los datos de origen.\n3 alumnos importados, 1 filas rechazadas\n"));
  // Names are stored as "surnames, name". The third student has no postal code.
  EXPECT_EQ(Students(),
            QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n1\tPérez Gil, Ana\t28001\n"
                           "2\tSanz, Luis\t8001\n3\tRuiz, Eva\tNULL\n"));
}

TEST_F(ImportCommandTest, MappedFieldsAndAnsweringNo) {
  const QString csv = Csv("Alumno;Cod. postal\nAna;08001\n");
  // "Nombre=alumno" takes the target Nombre from the source column named alumno, which matches the
  // header "Alumno". The double '=' in "CPPoblacionT01==28080" stores the fixed value 28080 in
  // every row, so the file's 08001 is ignored.
  const QStringList args = {QStringLiteral("import"),
                            QStringLiteral("students"),
                            company,
                            csv,
                            QStringLiteral("--map"),
                            QStringLiteral("Nombre=alumno"),
                            QStringLiteral("--map"),
                            QStringLiteral("CPPoblacionT01==28080")};
  // With --no, the rows are still checked and reported, with code 1 assigned, but the summary says
  // the process was not accepted and nothing is stored.
  const ToolResult no = RunLumatool(args + QStringList{QStringLiteral("--no")});
  EXPECT_EQ(no.out,
            QStringLiteral("Fila 1\t1\n0 alumnos importados, 0 filas rechazadas (proceso no aceptado)\n"));
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n"));
  EXPECT_EQ(RunLumatool(args + QStringList{QStringLiteral("--yes")}).status, 0);
  // With no surname column, the stored name is the empty surname, a comma and the name.
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n1\t, Ana\t28080\n"));
}

TEST_F(ImportCommandTest, HostileAndBrokenInputsLeaveTheFileAsItWas) {
  // Three codes that are not plain numbers: one with SQL text, one quoted so that its semicolon
  // stays inside the field, and one in single quotes. All three rows are rejected, yet the tool
  // still exits with 0.
  const QString hostile = Csv("Codigo;Nombre\n1 OR 1=1;A\n\"1; DROP TABLE T01Alumnos\";B\n'3';C\n");
  const ToolResult refused = RunLumatool(
      {QStringLiteral("import"), QStringLiteral("students"), company, hostile, QStringLiteral("--yes")});
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.out.endsWith(QStringLiteral("0 alumnos importados, 3 filas rechazadas\n")))
      << refused.out.toStdString();

  QFile xlsx(Fixture(QStringLiteral("alumnos.xlsx")));
  ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
  const QString truncated = dir.File(QStringLiteral("cortado.xlsx"));
  QFile out(truncated);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The first 2000 bytes of a valid workbook make a file that is not a valid .xlsx.
  out.write(xlsx.readAll().left(2000));
  out.close();
  struct Case {
    QStringList args;
    int status;
    const char* error;
  };
  // Status 1 marks input the import refuses: a broken file, a fixed code for several rows, or a
  // missing table. Status 2 marks a bad command line: rows outside the file, an unknown target
  // field, or no file at all.
  const Case cases[] = {
      {{company, truncated, QStringLiteral("--yes")}, 1, "no es un archivo de Excel (.xlsx) válido"},
      {{company, Csv("Nombre\nAna\nEva\n"), QStringLiteral("--map"), QStringLiteral("Codigo==5"),
        QStringLiteral("--yes")},
       1,
       "No se puede asignar un código fijo"},
      {{company, Csv("Nombre\nAna\n"), QStringLiteral("--table"), QStringLiteral("Hoja2")},
       1,
       "No existe la tabla"},
      {{company, Csv("Nombre\nAna\n"), QStringLiteral("--rows"), QStringLiteral("2")}, 2, "Filas no válidas"},
      {{company, Csv("Nombre\nAna\n"), QStringLiteral("--map"), QStringLiteral("Edad=Nombre")},
       2,
       "Campo de destino"},
      {{company}, 2, "Indique el archivo"},
  };
  for (const Case& c : cases) {
    const ToolResult r =
        RunLumatool(QStringList{QStringLiteral("import"), QStringLiteral("students")} + c.args);
    // Each failure is labelled with its case's expected error.
    SCOPED_TRACE(c.error);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
  }
  // None of the cases above stored a student.
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n"));
}

}  // namespace
