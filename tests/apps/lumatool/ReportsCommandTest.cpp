// lumatool reports and lumatool print: the built-in invoice listed and printed into a
// PDF without a screen; a report or records that do not exist end with status 1; a
// definition whose query would write is never imported nor run; a full disk leaves
// every file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/reports/WritingReports.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a new temporary folder holding a master database with the sample invoices and a
// school name parameter, runs lumatool against that file, and checks the exit status, the printed
// output and the files left behind.
class ReportsCommandTest : public ::testing::Test {
protected:
  // The master file must be written before it is opened. The parameter row inserted last supplies
  // the text "Colegio Añil" that PrintsTheRecordsSelectedIntoAPdf expects on the printed invoice.
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    // The database object is local, so it goes out of scope when SetUp returns, before any test
    // starts lumatool on the same file.
    TDataBaseZUL db;
    db.Open(file);
    WriteSampleInvoices(db);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T99ParametrosAplicacion (NombreParametroT99, NombreCampoValorT99, "
                       "ValorTextoT99) VALUES ('EmpresaNombre', 'ValorTextoT99', 'Colegio Añil')"));
  }
  // WriteFile creates or overwrites a file in the temporary folder and returns its full path. A
  // failed open is only a non-fatal expectation, so the test goes on with a path whose file may be
  // empty or absent. The QFile closes when it leaves scope, before the caller hands the path to
  // lumatool.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    QFile f(dir.File(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  // State opens the master file again and summarises it with SchoolState. After WriteTwoStudents
  // the tests expect "Ana Eva", which shows that a refused command changed no student rows.
  QString State() {
    TDataBaseZUL db;
    db.Open(file);
    return SchoolState(db);
  }
  // The folder owns every file a test creates. `file` is the master database path set in SetUp.
  TempDir dir;
  QString file;
};

// When the file cannot be opened, Contents returns a fixed marker instead of bytes. A
// before-and-after comparison then still holds when the file never existed, and fails when one
// side exists and the other does not.
QByteArray Contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

// Each line holds four tab-separated fields: number, source kind, table and name. For built-in
// reports the first two fields are equal. An imported report shows its own number with the kind it
// came from, as in "90001\t102" further down.
TEST_F(ReportsCommandTest, ListsTheReports) {
  const ToolResult result = RunLumatool({QStringLiteral("reports"), file});
  EXPECT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("101\t101\tT15FacturasCab\tFactura\n"
                                       "102\t102\tT15FacturasCab\tRecibo\n"
                                       "103\t103\tT15FacturasCab\tListado de facturas\n"
                                       "104\t104\tT01Alumnos\tListado de alumnos\n"
                                       "105\t105\tT25NotasBoletin\tBoletín de notas\n"
                                       "106\t106\tT27LiquidacionesCab\tLiquidación\n"));
}

TEST_F(ReportsCommandTest, PrintsTheRecordsSelectedIntoAPdf) {
  const QString pdf = dir.File(QStringLiteral("facturas.pdf"));
  // The --where condition narrows report 101 to invoice 1, so the PDF holds only that invoice.
  const ToolResult result =
      RunLumatool({QStringLiteral("print"), file, QStringLiteral("101"), QStringLiteral("--where"),
                   QStringLiteral("IDFacturaCabT15 IN (1)"), QStringLiteral("--pdf"), pdf},
                  {}, {QStringLiteral("QT_QPA_PLATFORM=")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // Standard output carries only the PDF path and a newline.
  EXPECT_EQ(result.out, pdf + QLatin1Char('\n'));
  // The amount is checked with a decimal comma and two decimals; the later currency-mask test
  // expects three decimals for the same total.
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Número: A-57"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("171,00 €")));
  EXPECT_TRUE(text.contains(QStringLiteral("Colegio Añil")));
}

// Card 7 has one concept, "Lengua", whose values string pairs {Lectura|Escritura} with {Bien|Mal}.
// The enrolment's value "Bien|Mal" therefore has to print as "Lectura = Bien" and "Escritura =
// Mal".
TEST_F(ReportsCommandTest, PrintsAReportCardAPagePerEnrolment) {
  {
    // The inner scope ends this database object before lumatool opens the file.
    TDataBaseZUL db;
    db.Open(file);
    for (const char* sql :
         {"INSERT INTO T24BoletinesNotas (IDBoletinNotasT24, NombreConc1T24, ValoresConc1T24) VALUES (7, "
          "'Lengua', '{Lectura|Escritura}{Bien|Mal}')",
          "INSERT INTO T01Alumnos (IDAlumnoT01, NombreCompletoT01) VALUES (1, 'Alba Gil')",
          "INSERT INTO T02Matriculas (IDMatriculaT02, IDAlumnoT02) VALUES (1, 1)",
          "INSERT INTO T25NotasBoletin (IDBoletinNotasT25, IDMatriculaT25, ValorConc1T25) VALUES (7, 1, "
          "'Bien|Mal')"})
      db.ExecuteSQL(QString::fromUtf8(sql));
  }
  const QString pdf = dir.File(QStringLiteral("boletin.pdf"));
  const ToolResult result = RunLumatool({QStringLiteral("report-cards"), QStringLiteral("print"), file,
                                         QStringLiteral("7"), QStringLiteral("--pdf"), pdf},
                                        {}, {QStringLiteral("QT_QPA_PLATFORM=")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  const QString text = PdfText(pdf);
  for (const char* wanted : {"BOLETÍN DE NOTAS", "Alba Gil", "Lengua", "Lectura = Bien", "Escritura = Mal"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << qPrintable(text);
  // Card 8 has no rows and ends with status 1. The call without a card number and --pdf is a usage
  // error and ends with status 2.
  const ToolResult none = RunLumatool({QStringLiteral("report-cards"), QStringLiteral("print"), file,
                                       QStringLiteral("8"), QStringLiteral("--pdf"), pdf});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(RunLumatool({QStringLiteral("report-cards"), QStringLiteral("print"), file}).status, 2);
}

TEST_F(ReportsCommandTest, MissingReportsRecordsOrArgumentsAreRefused) {
  const QString pdf = dir.File(QStringLiteral("no.pdf"));
  const struct {
    QStringList args;
    int status;
    const char* message;
  } cases[] = {
      {{QStringLiteral("999"), QStringLiteral("--pdf"), pdf}, 1, "No existe el informe número 999\n"},
      {{QStringLiteral("101"), QStringLiteral("--where"), QStringLiteral("NumeroT15 = 1"),
        QStringLiteral("--pdf"), pdf},
       1,
       "No hay ningún registro que imprimir en el informe «Factura»\n"},
      {{QStringLiteral("101")}, 2, "Uso:"},
  };
  for (const auto& c : cases) {
    const ToolResult result = RunLumatool(QStringList{QStringLiteral("print"), file} + c.args);
    EXPECT_EQ(result.status, c.status) << qPrintable(c.args.join(u' '));
    // The check uses startsWith because the usage text continues past "Uso:".
    EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message))) << qPrintable(result.err);
  }
  // None of the cases may create the PDF, not even the ones that name it.
  EXPECT_FALSE(QFile::exists(pdf));
}

// A program folder of the test's own: lumatool and the application file, whose
// resource file ".ZUR" the import writes.
class ReportDefinitionCommandTest : public ReportsCommandTest {
protected:
  // Each copy is a fatal assertion, so a missing binary stops the test before any command runs
  // from an incomplete folder.
  void SetUp() override {
    ReportsCommandTest::SetUp();
    program = dir.File(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(program));
    for (const char* name : {"lumatool", "ZULLumaresca2014EXT.ZUL"}) {
      ASSERT_TRUE(QFile::copy(BinDir() + QLatin1Char('/') + QLatin1String(name),
                              program + QLatin1Char('/') + QLatin1String(name)));
    }
  }
  // All commands of these tests start lumatool from the private folder, so an import writes the
  // resource file there.
  ToolResult Run(const QStringList& args) { return RunLumatoolFrom(program, args); }
  QString program;
};

// The definition makes a round trip: report 102 is exported, its name and body text are edited, it
// is imported as 90001, then listed, printed and exported again.
TEST_F(ReportDefinitionCommandTest, AnExportedDefinitionComesBackAsTheSchoolsOwnReport) {
  const QString definition = dir.File(QStringLiteral("recibo.json"));
  ToolResult result =
      Run({QStringLiteral("report"), QStringLiteral("export"), file, QStringLiteral("102"), definition});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("102\t102\tRecibo\n"));
  QFile f(definition);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray json = f.readAll();
  f.close();
  // Both replacements rely on the exported text matching exactly, including the space after the
  // colon. If nothing matches, the JSON stays unchanged and the checks on the new name fail.
  json.replace("\"name\": \"Recibo\"", "\"name\": \"Recibo del colegio\"");
  json.replace("Hemos recibido de", "El colegio ha recibido de");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(json);
  f.close();

  result =
      Run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), definition});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The import echoes the new number, the source kind 102 and the edited name.
  EXPECT_EQ(result.out, QStringLiteral("90001\t102\tRecibo del colegio\n"));
  result = Run({QStringLiteral("reports"), file});
  EXPECT_TRUE(result.out.endsWith(QStringLiteral("\n90001\t102\tT15FacturasCab\tRecibo del colegio\n")))
      << qPrintable(result.out);
  const QString pdf = dir.File(QStringLiteral("propio.pdf"));
  result = Run({QStringLiteral("print"), file, QStringLiteral("90001"), QStringLiteral("--pdf"), pdf});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The edited sentence must reach the printed page, followed by the family name from the sample
  // invoices.
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("El colegio ha recibido de Familia Pérez Núñez")));

  // Exported again, it is what was imported.
  const QString again = dir.File(QStringLiteral("otra.json"));
  result = Run({QStringLiteral("report"), QStringLiteral("export"), file, QStringLiteral("90001"), again});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  QFile g(again);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  // The bytes must be identical, so the second export has to reproduce the imported text,
  // formatting included.
  EXPECT_EQ(g.readAll(), json);
}

// The school's currency mask and the creditor identifier made from the payment
// method reach the printed pages.
TEST_F(ReportDefinitionCommandTest, PrintsWithTheSchoolsCurrencyMaskAndCreditorIdentifier) {
  {
    TDataBaseZUL db;
    db.Open(file);
    // The mask has three decimals, which makes the printed totals differ from the default format
    // checked in PrintsTheRecordsSelectedIntoAPdf.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T99ParametrosAplicacion (NombreParametroT99, NombreCampoValorT99, "
                       "ValorTextoT99) VALUES ('DIVISAMASK', 'ValorTextoT99', '#,##0.000 €')"));
    ForgetSampleCreditorIdentifier(db);
  }
  const QString invoice = dir.File(QStringLiteral("factura.pdf"));
  ToolResult result =
      Run({QStringLiteral("print"), file, QStringLiteral("101"), QStringLiteral("--pdf"), invoice});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  const QString text = PdfText(invoice);
  // The two digits after ES are matched by a pattern rather than fixed values.
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("Identificador del acreedor: ES[0-9]{2}003B12345678"))))
      << qPrintable(text);

  // InvoiceTotalsDefinition is imported as a school report so that the mask is also exercised
  // outside the built-in reports.
  const QString definition = WriteFile(QStringLiteral("totales.json"), InvoiceTotalsDefinition());
  result =
      Run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), definition});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  const QString totals = dir.File(QStringLiteral("totales.pdf"));
  result = Run({QStringLiteral("print"), file, QStringLiteral("90001"), QStringLiteral("--pdf"), totals});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // Here invoice 57's total is expected as "171,000 €" under the three-decimal mask, where the
  // built-in invoice earlier showed "171,00 €".
  EXPECT_TRUE(PdfText(totals).contains(QStringLiteral("Total 57: 171,000 €"))) << qPrintable(PdfText(totals));
}

TEST_F(ReportDefinitionCommandTest, ABadDefinitionOrNumberIsRefusedAndNothingKept) {
  const auto write = [&](const char* name, const QByteArray& text) {
    QFile f(dir.File(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  };
  // The broken text is 17 characters long, so the expected parse error points at position 17, its
  // end.
  const QString broken = write("roto.json", "{\"name\": \"Roto\", ");
  const QString noKind = write("tipo.json", R"({"name": "Sin tipo", "kind": 7, "master": "SELECT 1"})");
  const QString noQuery = write("consulta.json", R"({"name": "Sin consulta", "kind": 103})");
  const QString good = write("bueno.json", R"({"name": "Bueno", "kind": 103, "master": "SELECT 1"})");
  // Errors in the file contents, the report number or a missing report give status 1. A
  // non-numeric number or an unknown subcommand gives status 2 with the usage text.
  const struct {
    QStringList args;
    int status;
    QString message;
  } cases[] = {
      {{QStringLiteral("import"), file, QStringLiteral("90001"), broken},
       1,
       QStringLiteral(
           "El archivo «%1» no es una definición de informe válida: La definición del informe no es "
           "válida (posición 17)\n")
           .arg(broken)},
      {{QStringLiteral("import"), file, QStringLiteral("90001"), noKind},
       1,
       QStringLiteral(
           "El archivo «%1» no es una definición de informe válida: El tipo de informe 7 no es válido "
           "(de 101 a 199)\n")
           .arg(noKind)},
      {{QStringLiteral("import"), file, QStringLiteral("90001"), noQuery},
       1,
       QStringLiteral(
           "El archivo «%1» no es una definición de informe válida: La definición del informe no tiene "
           "consulta principal\n")
           .arg(noQuery)},
      {{QStringLiteral("import"), file, QStringLiteral("90001"), dir.File(QStringLiteral("no.json"))},
       1,
       QStringLiteral("No se puede leer el archivo «%1»: ").arg(dir.File(QStringLiteral("no.json")))},
      {{QStringLiteral("import"), file, QStringLiteral("101"), good},
       1,
       QStringLiteral("El número de un informe propio va de 90001 a 100000\n")},
      {{QStringLiteral("export"), file, QStringLiteral("90007"), dir.File(QStringLiteral("x.json"))},
       1,
       QStringLiteral("No existe el informe número 90007\n")},
      {{QStringLiteral("import"), file, QStringLiteral("dos"), good}, 2, QStringLiteral("Uso:")},
      {{QStringLiteral("copy"), file, QStringLiteral("90001"), good}, 2, QStringLiteral("Uso:")},
  };
  for (const auto& c : cases) {
    const ToolResult result = Run(QStringList{QStringLiteral("report")} + c.args);
    EXPECT_EQ(result.status, c.status) << qPrintable(c.args.join(u' '));
    // For the unreadable file only the prefix up to ": " is fixed; the reason that follows it is
    // not checked.
    EXPECT_TRUE(result.err.startsWith(c.message)) << qPrintable(result.err);
  }
  // No case succeeds, so neither the resource file nor the export target may exist afterwards.
  EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ZULLumaresca2014EXT.ZUR")));
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("x.json"))));
}

TEST_F(ReportDefinitionCommandTest, ADefinitionWhoseQueryWouldWriteIsNotImported) {
  {
    TDataBaseZUL db;
    db.Open(file);
    // The inner scope ends this database object before the imports start.
    WriteTwoStudents(db);
  }
  for (const TWritingReport& report : kWritingReports) {
    // Every writing report reuses the same file name, and each definition overwrites the previous
    // one.
    const QString definition = WriteFile(QStringLiteral("malo.json"), WritingReportDefinition(report));
    const ToolResult result =
        Run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), definition});
    // The message must begin with the report name "Malo", which shows the refusal came from
    // checking the query rather than from parsing the file.
    EXPECT_EQ(result.status, 1) << report.what;
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("La consulta del informe «Malo» no es")))
        << report.what << ": " << qPrintable(result.err);
  }
  // A query the file cannot answer is no report either.
  const QString missing = WriteFile(
      QStringLiteral("falta.json"),
      ListDefinition(QStringLiteral("Falta"), QStringLiteral("SELECT * FROM T99NoExiste WHERE {where}")));
  // A query on a table that does not exist is refused at import time, with the database's own
  // error text quoted.
  const ToolResult result =
      Run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), missing});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(
      result.err.startsWith(QStringLiteral("La consulta del informe «Falta» no es válida: Error en la "
                                           "instrucción SQL: no existe la tabla «T99NoExiste»")))
      << qPrintable(result.err);
  // After all these refusals there is still no resource file, and the two students are untouched.
  EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ZULLumaresca2014EXT.ZUR")));
  EXPECT_EQ(State(), QStringLiteral("Ana Eva"));
}

TEST_F(ReportsCommandTest, PrintRefusesAConditionThatAddsAStatement) {
  {
    TDataBaseZUL db;
    db.Open(file);
    WriteTwoStudents(db);
  }
  const QString pdf = dir.File(QStringLiteral("alumnos.pdf"));
  // The condition appends a DELETE statement to report 104's query. The command must refuse it
  // before printing, so both students remain and no PDF is created.
  const ToolResult result =
      RunLumatool({QStringLiteral("print"), file, QStringLiteral("104"), QStringLiteral("--where"),
                   QStringLiteral("1=1; DELETE FROM T01Alumnos"), QStringLiteral("--pdf"), pdf});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.startsWith(QStringLiteral("La consulta del informe «Listado de alumnos» no es")))
      << qPrintable(result.err);
  EXPECT_EQ(State(), QStringLiteral("Ana Eva"));
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportsCommandTest, AFullDiskLeavesTheOldFilesSaysSoAndKeepsNoReport) {
  TSmallDisk disk;
  // The test is skipped where no small disk can be set up.
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  // An installed program keeps the person's resource file in the data folder: here, on
  // the small disk.
  const QString prefix = dir.File(QStringLiteral("prefijo"));
  ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
  ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/lumaresca")));
  ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/lumatool"), prefix + QStringLiteral("/bin/lumatool")));
  ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/ZULLumaresca2014EXT.ZUL"),
                          prefix + QStringLiteral("/share/lumaresca/ZULLumaresca2014EXT.ZUL")));
  // XDG_DATA_HOME points at the small disk, so the resource file lands at
  // lumaresca/ZULLumaresca2014EXT.ZUR on it. Configuration goes to the temporary folder instead.
  const QStringList environment = {QStringLiteral("XDG_DATA_HOME=") + disk.Path(),
                                   QStringLiteral("XDG_CONFIG_HOME=") + dir.File(QStringLiteral("config")),
                                   QStringLiteral("QT_QPA_PLATFORM=")};
  const auto run = [&](const QStringList& args) {
    return RunLumatoolFrom(prefix + QStringLiteral("/bin"), args, {}, environment);
  };
  const QString own =
      WriteFile(QStringLiteral("propio.json"),
                ListDefinition(QStringLiteral("Propio"), QStringLiteral("SELECT * FROM T01Alumnos")));
  // This first import runs while the disk still has room, so the resource file exists before the
  // disk is filled.
  ASSERT_EQ(
      run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), own}).status,
      0);
  const QString resources = disk.File(QStringLiteral("lumaresca/ZULLumaresca2014EXT.ZUR"));
  ASSERT_TRUE(QFile::exists(resources));

  const QString definition = disk.File(QStringLiteral("recibo.json"));
  const QString pdf = disk.File(QStringLiteral("factura.pdf"));
  // Both targets get known contents in advance, so the test can show that a failed write keeps
  // them.
  for (const QString& old : {definition, pdf}) {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("el archivo de antes");
  }
  const QString other =
      WriteFile(QStringLiteral("otro.json"),
                ListDefinition(QStringLiteral("Otro"), QStringLiteral("SELECT * FROM T01Alumnos")));
  // After this call no free space is left on the disk.
  disk.FillLeaving(0);
  const struct {
    const char* what;
    QStringList args;
    QString kept;
  } cases[] = {
      {"export",
       {QStringLiteral("report"), QStringLiteral("export"), file, QStringLiteral("102"), definition},
       definition},
      {"print", {QStringLiteral("print"), file, QStringLiteral("101"), QStringLiteral("--pdf"), pdf}, pdf},
  };
  // Both the export and the print must end with status 1 and a message naming their target. The
  // target's bytes must stay as they were before the run.
  for (const auto& c : cases) {
    const QByteArray before = Contents(c.kept);
    const ToolResult result = run(c.args);
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_TRUE(
        result.err.startsWith(QStringLiteral("No queda espacio en el disco para escribir el archivo «%1»; "
                                             "el archivo anterior se conserva\n")
                                  .arg(c.kept)))
        << c.what << ": " << qPrintable(result.err);
    EXPECT_EQ(Contents(c.kept), before) << c.what;
  }
  // The import ends on the resource file's failure, whatever its writer says, and keeps
  // nothing: the report is not listed.
  const ToolResult imported =
      run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90002"), other});
  // The import fails on writing the resource file, and its error must name that file's path.
  EXPECT_EQ(imported.status, 1);
  EXPECT_TRUE(imported.err.contains(resources)) << qPrintable(imported.err);
  // Nothing unfinished is left behind.
  EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral(".ballast"), QStringLiteral("factura.pdf"),
                         QStringLiteral("recibo.json")}));
  // Every file in the data folder must have a .ZUR name, which includes the resource file's
  // backup.
  for (const QString& name :
       QDir(disk.File(QStringLiteral("lumaresca"))).entryList(QDir::Files | QDir::Hidden))
    EXPECT_TRUE(name.endsWith(QLatin1String(".ZUR"))) << qPrintable(name);
  // Once space is freed, the listing shows whether the failed import kept report 90002.
  disk.Free();
  const ToolResult listed = run({QStringLiteral("reports"), file});
  EXPECT_FALSE(listed.out.contains(QStringLiteral("90002"))) << qPrintable(listed.out);
}

}  // namespace
