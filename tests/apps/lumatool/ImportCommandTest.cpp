// lumatool import: the tables of an import file, and students imported from one of
// them into the current centre, the hostile and broken inputs leaving the file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Import fixture files kept under the test data folder.
QString Fixture(const QString& name) { return TestDataDir() + QStringLiteral("/import/") + name; }

// Every row of every table, as text, by table; the schema's objects under "".
QMap<QString, QStringList> Everything(const QString& file) {
  TDataBaseZUL db;
  db.Open(file);
  QMap<QString, QStringList> all;
  // Table and index names under the empty key; comparing them shows that an import created or
  // dropped no schema object.
  all[QString()] = db.ObjectNames(TSchemaObject::Table) + db.ObjectNames(TSchemaObject::Index);
  for (const QString& table : db.ObjectNames(TSchemaObject::Table)) {
    TPreparedStatement rows(
        db, SqliteStatement{QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), {}});
    while (rows.Step()) {
      QStringList values;
      for (int c = 0; c < rows.ColumnCount(); ++c) values << rows.ColumnText(c);
      // The columns of a row are joined with the unit separator 0x1F, so each row becomes one
      // string for comparison.
      all[table] << values.join(QChar(0x1F));
    }
  }
  return all;
}

// A CSV field, quoted, its quotes doubled.
QByteArray Quoted(const QByteArray& field) { return '"' + QByteArray(field).replace('"', "\"\"") + '"'; }

class ImportCommandTest : public ::testing::Test {
protected:
  // Every test starts from a fresh master file with centre N added and made the current centre, so
  // that imports go into N.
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

  QString Students() {
    // The listing starts with a header line and then tab-separated rows; a column with no value
    // shows as NULL.
    return RunLumatool({QStringLiteral("sql"), company,
                        QStringLiteral("SELECT CodigoT01, NombreCompletoT01, CPPoblacionT01 FROM T01Alumnos "
                                       "ORDER BY CodigoT01")})
        .out;
  }

  // Each in a file of its own.
  QString Csv(const QByteArray& bytes) {
    // The counter gives each call its own file, alumnos1.csv, alumnos2.csv and so on, so no test
    // overwrites an earlier input.
    const QString path = dir.File(QStringLiteral("alumnos%1.csv").arg(++files));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  TempDir dir;
  int files = 0;
  QString company = dir.File(QStringLiteral("empresa.mdb"));
};

TEST_F(ImportCommandTest, SourcesListsTablesAndColumns) {
  const ToolResult r = RunLumatool(
      {QStringLiteral("import"), QStringLiteral("sources"), Fixture(QStringLiteral("alumnos.xlsx"))});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // One line per table: the table's name, then its columns, all tab-separated.
  EXPECT_EQ(r.out,
            QStringLiteral("Alumnos\tCodigo\tNOMBRE\tApellidos\tFechaNacimiento\tCP\tIBAN\nNotas\tNota\n"));
  const QString text = dir.File(QStringLiteral("alumnos.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Codigo\tNombre\n1\tAna\n");
  file.close();
  EXPECT_EQ(RunLumatool({QStringLiteral("import"), QStringLiteral("sources"), text}).out,
            QStringLiteral("alumnos#txt\tCodigo\tNombre\n"));
}

TEST_F(ImportCommandTest, StudentsOfASheetWithTheDefaultMapping) {
  const ToolResult r = RunLumatool({QStringLiteral("import"), QStringLiteral("students"), company,
                                    Fixture(QStringLiteral("alumnos.ods")), QStringLiteral("--rows"),
                                    QStringLiteral("1-3,4"), QStringLiteral("--yes")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral(
                       "Fila 1\t1\nFila 2\t2\nFila 3\t3\nFila 4\tSe ha intentado crear un alumno sin "
                       "código. Verifique los datos de origen.\n3 alumnos importados, 1 filas rechazadas\n"));
  EXPECT_EQ(Students(),
            QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n1\tPérez Gil, Ana\t28001\n"
                           "2\tSanz, Luis\t8001\n3\tRuiz, Eva\tNULL\n"));
}

TEST_F(ImportCommandTest, MappedFieldsAndAnsweringNo) {
  const QString csv = Csv("Alumno;Cod. postal\nAna;08001\n");
  const QStringList args = {QStringLiteral("import"),
                            QStringLiteral("students"),
                            company,
                            csv,
                            QStringLiteral("--map"),
                            QStringLiteral("Nombre=alumno"),
                            QStringLiteral("--map"),
                            QStringLiteral("CPPoblacionT01==28080")};
  const ToolResult no = RunLumatool(args + QStringList{QStringLiteral("--no")});
  // With --no the rows are still listed, but nothing is imported and the summary says the process
  // was not accepted.
  EXPECT_EQ(no.out,
            QStringLiteral("Fila 1\t1\n0 alumnos importados, 0 filas rechazadas (proceso no aceptado)\n"));
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n"));
  EXPECT_EQ(RunLumatool(args + QStringList{QStringLiteral("--yes")}).status, 0);
  // The student gets code 1, and an empty surname gives the full name ", Ana".
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n1\t, Ana\t28080\n"));
}

TEST_F(ImportCommandTest, HostileAndBrokenInputsLeaveTheFileAsItWas) {
  // All three codes are invalid, so each row is rejected, yet the command still exits with 0 and
  // only reports the rejections.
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
  // The first 2000 bytes of the workbook give an incomplete archive, which the import must refuse.
  out.write(xlsx.readAll().left(2000));
  out.close();
  struct Case {
    QStringList args;
    int status;
    const char* error;
  };
  // As these cases show, status 1 marks an input the tool cannot use and status 2 marks wrong
  // arguments.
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
    SCOPED_TRACE(c.error);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
  }
  // None of the broken inputs may leave a student behind.
  EXPECT_EQ(Students(), QStringLiteral("CodigoT01\tNombreCompletoT01\tCPPoblacionT01\n"));
}

// Hostile texts in the cells of an import file are stored as they are (a name cut
// to its field's 255 characters, between whole characters), run as nothing, and
// change no other record; a field past the reader's bound is refused with the reason.
TEST_F(ImportCommandTest, HostileTextsInCellsAreStoredExactlyAndNothingElseChanges) {
  // Imports a control student with code 1 first, so the test can check that later imports leave it
  // untouched.
  ASSERT_EQ(RunLumatool({QStringLiteral("import"), QStringLiteral("students"), company,
                         Csv("Codigo;Nombre;Apellidos\n1;Control;Previo\n"), QStringLiteral("--yes")})
                .status,
            0);
  struct Case {
    const char* name;
    QByteArray bytes;  // in the file
    QString text;      // as read back, when it is not the bytes as UTF-8
  };
  const QString longText = QString(5000, QChar(0x00F1)) + QString(5000, u'x');  // ñ…x…, 10,000 characters
  const Case cases[] = {
      {"quotes",
       "\"dobles\" 'simples' \xc2\xab"
       "angulares\xc2\xbb \xe2\x80\x9c"
       "curvas\xe2\x80\x9d \xe2\x80\x98"
       "sueltas\xe2\x80\x99 `graves`",
       {}},
      {"SQL", "'; DROP TABLE T01Alumnos; --", {}},
      {"comments", "/* nada */ -- fin # almohadilla ;", {}},
      {"formats", "%s %n %d %1 %% %x", {}},
      {"placeholders", "{placeholder} {where} [A\xc3\x91O] [NOMBRE]", {}},
      {"formulas", "=1+1 @SUMA(A1) +1 -1", {}},
      {"10,000 characters", longText.toUtf8(), {}},
      {"control characters",
       "a\x01"
       "b\x07\x1b[31m\x7f\tc\r\nd\ne",
       {}},
      {"invalid UTF-8", "Caf\xe9 \xff\xfe", QStringLiteral("Café ÿþ")},
      {"right-to-left marks",
       "\u202E"
       "abc\u200F\u200E\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627",
       {}},
      {"emoji", "\U0001F600\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1EA\U0001F1F8", {}},
      {"emoji across the cut", QByteArray(254, 'a') + "\U0001F600z", {}},
  };
  // A null `text` means the expected value is simply the file's bytes decoded as UTF-8.
  const auto expected = [](const Case& c) { return c.text.isNull() ? QString::fromUtf8(c.bytes) : c.text; };
  QByteArray csv = "Codigo;Nombre;Apellidos;Comentarios\n";
  // Gives the cases the codes 101 to 112, in order.
  int code = 100;
  for (const Case& c : cases)
    csv += QByteArray::number(++code) + ';' + Quoted(c.bytes) + ';' + Quoted(c.bytes) + ';' +
           Quoted(c.bytes) + '\n';
  const QMap<QString, QStringList> before = Everything(company);
  const ToolResult r = RunLumatool(
      {QStringLiteral("import"), QStringLiteral("students"), company, Csv(csv), QStringLiteral("--yes")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.endsWith(QStringLiteral("12 alumnos importados, 0 filas rechazadas\n")))
      << r.out.toStdString();
  EXPECT_EQ(r.err,
            QStringLiteral("Aviso: La línea 16 no está en UTF-8 como el resto del archivo: se ha leído "
                           "como Windows-1252; revise sus acentos\n"));

  const QMap<QString, QStringList> after = Everything(company);
  EXPECT_EQ(after.value(QString()), before.value(QString()));
  for (auto table = before.begin(); table != before.end(); ++table) {
    // Only the students table and the application parameters may change; every other table must
    // keep every row.
    if (table.key() == u"T01Alumnos" || table.key() == u"T99ParametrosAplicacion") continue;
    EXPECT_EQ(after.value(table.key()), table.value()) << table.key().toStdString();
  }
  // 13 rows: the control student plus the 12 imported ones, with the control student still first
  // and unchanged.
  ASSERT_EQ(after.value(QStringLiteral("T01Alumnos")).size(), 13);
  EXPECT_EQ(after.value(QStringLiteral("T01Alumnos")).front(),
            before.value(QStringLiteral("T01Alumnos")).front());

  TDataBaseZUL db;
  db.Open(company);
  TPreparedStatement rows(
      db, SqliteStatement{QStringLiteral("SELECT NombreT01, ApellidosT01, ComentariosT01, "
                                         "NombreCompletoT01 FROM T01Alumnos WHERE CodigoT01 > 100 "
                                         "ORDER BY CodigoT01"),
                          {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rows.Step());
    const QString text = expected(c);
    // NombreT01 and ApellidosT01 are cut to 255 units, but not inside a surrogate pair;
    // ComentariosT01 keeps the whole text.
    QString cut = text.left(255);
    if (text.size() > 255 && cut.back().isHighSurrogate()) cut.chop(1);
    EXPECT_EQ(rows.ColumnText(0), cut);
    EXPECT_EQ(rows.ColumnText(1), cut);
    EXPECT_EQ(rows.ColumnText(2), text);
    // The full name is built as "surname, name" from the two cut values.
    EXPECT_EQ(rows.ColumnText(3), cut + QStringLiteral(", ") + cut);
  }

  const ToolResult tooLong =
      RunLumatool({QStringLiteral("import"), QStringLiteral("students"), company,
                   Csv("Codigo;Comentarios\n200;" + QByteArray(40000, 'a') + "\n"), QStringLiteral("--yes")});
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_TRUE(tooLong.err.contains(QStringLiteral("un campo de más de 32.767 caracteres")))
      << tooLong.err.toStdString();
  // The refused import must leave every row and schema object as it was after the previous import.
  EXPECT_EQ(Everything(company), after);
}

// The .mdb reader is the helper beside lumatool: found from a copy of the program
// as from the build tree, and named when it is missing.
TEST_F(ImportCommandTest, TheAccessReaderIsFoundBesideTheProgram) {
  const QString folder = dir.File(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/lumatool"), folder + QStringLiteral("/lumatool")));
  const QStringList args = {QStringLiteral("import"), QStringLiteral("sources"),
                            Fixture(QStringLiteral("fixedTextTestV2000.mdb"))};
  // The copied program has no lumaread beside it, so reading the .mdb fails with a message naming
  // the path the helper was expected at.
  const ToolResult missing = RunLumatoolFrom(folder, args);
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(
      missing.err.contains(QStringLiteral("No se pudo leer el archivo de Access (.mdb): falta el programa "
                                          "auxiliar %1/lumaread")
                               .arg(folder)))
      << missing.err.toStdString();
  ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/lumaread"), folder + QStringLiteral("/lumaread")));
  // Once the helper is beside the copy, the same command succeeds and lists the Access tables,
  // starting with "users".
  const ToolResult found = RunLumatoolFrom(folder, args);
  EXPECT_EQ(found.status, 0) << found.err.toStdString();
  EXPECT_TRUE(found.out.startsWith(QStringLiteral("users\t"))) << found.out.toStdString();
}

}  // namespace
