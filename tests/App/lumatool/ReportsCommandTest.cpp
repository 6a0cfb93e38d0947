// lumatool reports and lumatool print: the built-in invoice listed and printed into a
// PDF without a screen; a report or records that do not exist end with status 1.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a fresh temporary folder holding a company database. The database has the master
// schema, the sample invoices and one application parameter row, so the print tests have records
// to select and a company name to show.
class ReportsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The database lives inside the temporary folder, so every test starts from the same contents
    // and the file goes away with the folder.
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    // The handle is local to SetUp, so it does not outlive the set-up and is not open while the
    // tests run lumatool on the same file.
    TDataBaseZUL db;
    db.Open(file);
    WriteSampleInvoices(db);
    // This parameter row carries the company name that the printed invoice must show;
    // PrintsTheRecordsSelectedIntoAPdf checks for it in the PDF text.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T99ParametrosAplicacion (NombreParametroT99, NombreCampoValorT99, "
                       "ValorTextoT99) VALUES ('EmpresaNombre', 'ValorTextoT99', 'Colegio Añil')"));
  }
  // dir is declared before file, and file is a path inside dir.
  TempDir dir;
  QString file;
};

// Each line holds four tab-separated columns: report number, report kind, table and name. For a
// built-in report the number and the kind are equal. The comparison is exact, so the order of the
// lines and the final newline both count.
TEST_F(ReportsCommandTest, ListsTheReports) {
  const ToolResult result = RunLumatool({QStringLiteral("reports"), file});
  EXPECT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("101\t101\tT15FacturasCab\tFactura\n"
                                       "102\t102\tT15FacturasCab\tRecibo\n"
                                       "103\t103\tT15FacturasCab\tListado de facturas\n"
                                       "104\t104\tT01Alumnos\tListado de alumnos\n"
                                       "105\t105\tT25NotasBoletin\tBoletín de notas\n"));
}

TEST_F(ReportsCommandTest, PrintsTheRecordsSelectedIntoAPdf) {
  const QString pdf = dir.File(QStringLiteral("facturas.pdf"));
  // The where clause keeps only invoice 1. The extra environment entry is appended to the
  // inherited environment and overrides QT_QPA_PLATFORM for this run only.
  const ToolResult result =
      RunLumatool({QStringLiteral("print"), file, QStringLiteral("101"), QStringLiteral("--where"),
                   QStringLiteral("IDFacturaCabT15 IN (1)"), QStringLiteral("--pdf"), pdf},
                  {}, {QStringLiteral("QT_QPA_PLATFORM=")});
  // ASSERT rather than EXPECT, so a failed run stops here before reading a PDF that may not exist.
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // On success, standard output is just the path of the written PDF followed by a newline.
  EXPECT_EQ(result.out, pdf + QLatin1Char('\n'));
  const QString text = PdfText(pdf);
  // The number, the total (written with a decimal comma and the euro sign) and the company name
  // set in SetUp all have to appear in the extracted text.
  EXPECT_TRUE(text.contains(QStringLiteral("Número: A-57"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("171,00 €")));
  EXPECT_TRUE(text.contains(QStringLiteral("Colegio Añil")));
}

TEST_F(ReportsCommandTest, PrintsAReportCardAPagePerEnrolment) {
  {
    TDataBaseZUL db;
    db.Open(file);
    // One bulletin, number 7, with one concept whose value text lists two items and two options.
    // One student is enrolled once, and that enrolment has a grade row holding 'Bien|Mal'.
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
  // The expected lines pair the grade values with the items by position: for items
  // {Lectura|Escritura} and grade 'Bien|Mal', the first item takes Bien and the second takes Mal.
  for (const char* wanted : {"BOLETÍN DE NOTAS", "Alba Gil", "Lengua", "Lectura = Bien", "Escritura = Mal"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << qPrintable(text);
  // Bulletin 8 does not exist, so the run ends with status 1.
  const ToolResult none = RunLumatool({QStringLiteral("report-cards"), QStringLiteral("print"), file,
                                       QStringLiteral("8"), QStringLiteral("--pdf"), pdf});
  EXPECT_EQ(none.status, 1);
  // Without the bulletin number and --pdf the arguments are incomplete, and lumatool answers with
  // status 2.
  EXPECT_EQ(RunLumatool({QStringLiteral("report-cards"), QStringLiteral("print"), file}).status, 2);
}

TEST_F(ReportsCommandTest, MissingReportsRecordsOrArgumentsAreRefused) {
  const QString pdf = dir.File(QStringLiteral("no.pdf"));
  // Each case lists the arguments that follow "print" and the database path, the expected status,
  // and the start of the expected standard error.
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
    // The message is matched as a prefix, so "Uso:" only has to begin the usage text.
    EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message))) << qPrintable(result.err);
  }
  // All three runs share one PDF path, and no refused run may leave a file there.
  EXPECT_FALSE(QFile::exists(pdf));
}

// A program folder of the test's own: lumatool and the application file, whose
// resource file ".ZUR" the import writes.
class ReportDefinitionCommandTest : public ReportsCommandTest {
protected:
  // The base SetUp runs first so that dir and file exist. The program and the application file are
  // then copied into a folder of this test, so the resource file an import writes ends up there
  // and not beside the shared build.
  void SetUp() override {
    ReportsCommandTest::SetUp();
    program = dir.File(QStringLiteral("programa"));
    // A failed ASSERT in SetUp ends the test before its body runs.
    ASSERT_TRUE(QDir().mkpath(program));
    for (const char* name : {"lumatool", "ZULLumaresca2014EXT.ZUL"}) {
      ASSERT_TRUE(QFile::copy(BinDir() + QLatin1Char('/') + QLatin1String(name),
                              program + QLatin1Char('/') + QLatin1String(name)));
    }
  }
  // Every command in these tests runs the copied lumatool.
  ToolResult Run(const QStringList& args) { return RunLumatoolFrom(program, args); }
  QString program;
};

// Export, edit, import as an own report, list, print, then export again. Each step depends on the
// previous one, so each run is asserted before the next.
TEST_F(ReportDefinitionCommandTest, AnExportedDefinitionComesBackAsTheSchoolsOwnReport) {
  const QString definition = dir.File(QStringLiteral("recibo.json"));
  ToolResult result =
      Run({QStringLiteral("report"), QStringLiteral("export"), file, QStringLiteral("102"), definition});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The export answers with the report number, its kind and its name.
  EXPECT_EQ(result.out, QStringLiteral("102\t102\tRecibo\n"));
  QFile f(definition);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray json = f.readAll();
  f.close();
  // The byte replacements depend on the exporter writing "name" with a single space after the
  // colon. If the text differs, nothing is replaced, and the later expectations about the new name
  // fail.
  json.replace("\"name\": \"Recibo\"", "\"name\": \"Recibo del colegio\"");
  json.replace("Hemos recibido de", "El colegio ha recibido de");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(json);
  f.close();

  result =
      Run({QStringLiteral("report"), QStringLiteral("import"), file, QStringLiteral("90001"), definition});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The imported report takes number 90001 and keeps the kind 102 of the exported definition,
  // together with the edited name.
  EXPECT_EQ(result.out, QStringLiteral("90001\t102\tRecibo del colegio\n"));
  result = Run({QStringLiteral("reports"), file});
  // The own report is listed after the built-in ones, and its table follows from kind 102.
  EXPECT_TRUE(result.out.endsWith(QStringLiteral("\n90001\t102\tT15FacturasCab\tRecibo del colegio\n")))
      << qPrintable(result.out);
  const QString pdf = dir.File(QStringLiteral("propio.pdf"));
  result = Run({QStringLiteral("print"), file, QStringLiteral("90001"), QStringLiteral("--pdf"), pdf});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The edited sentence from the definition shows up in the printed receipt, followed by the
  // invoice's recipient.
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("El colegio ha recibido de Familia Pérez Núñez")));

  // Exported again, it is what was imported.
  const QString again = dir.File(QStringLiteral("otra.json"));
  result = Run({QStringLiteral("report"), QStringLiteral("export"), file, QStringLiteral("90001"), again});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  QFile g(again);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  // The definition is exported byte for byte as it was imported, so its formatting is kept.
  EXPECT_EQ(g.readAll(), json);
}

TEST_F(ReportDefinitionCommandTest, ABadDefinitionOrNumberIsRefusedAndNothingKept) {
  // Writes text to a file in the temporary folder and returns its path. The QFile closes when the
  // lambda returns, so the contents are on disk before lumatool reads them.
  const auto write = [&](const char* name, const QByteArray& text) {
    QFile f(dir.File(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  };
  // The truncated JSON is 17 characters long, which is the parse position the expected message
  // reports: the input ends there.
  const QString broken = write("roto.json", "{\"name\": \"Roto\", ");
  // Kind 7 lies outside the accepted range of 101 to 199. noQuery has no "master" query. good is
  // valid and is used only where the number or the subcommand is wrong.
  const QString noKind = write("tipo.json", R"({"name": "Sin tipo", "kind": 7, "master": "SELECT 1"})");
  const QString noQuery = write("consulta.json", R"({"name": "Sin consulta", "kind": 103})");
  const QString good = write("bueno.json", R"({"name": "Bueno", "kind": 103, "master": "SELECT 1"})");
  // Each case lists the arguments that follow "report", the expected status, and the start of the
  // expected standard error.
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
    // Each case is run as "report" followed by that case's arguments.
    const ToolResult result = Run(QStringList{QStringLiteral("report")} + c.args);
    EXPECT_EQ(result.status, c.status) << qPrintable(c.args.join(u' '));
    EXPECT_TRUE(result.err.startsWith(c.message)) << qPrintable(result.err);
  }
  // Every import was refused, including the valid definition whose number was outside the own
  // range, so no resource file was written into the program folder.
  EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ZULLumaresca2014EXT.ZUR")));
  // Exporting a report that does not exist creates no output file.
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("x.json"))));
}

}  // namespace
