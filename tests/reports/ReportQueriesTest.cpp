// A report only reads: a definition whose query would write is refused before it
// runs, on the PDF path and on the desktop's printer path alike, whatever the
// condition adds; a function a query calls cannot write either; and a query that
// fails says so in Spanish, naming the report.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Seam.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "schema/MasterDatabase.h"
#include "shell/resources/ResourceFile.h"
#include "tests/reports/WritingReports.h"
#include "tests/support/TempDir.h"

namespace {

// Every print request below asks for this identifier, and Keep stores the definition under it, so
// both always refer to the same resource.
constexpr int kOwnReport = 90001;

class ReportQueriesTest : public ::testing::Test {
protected:
  // ProcessSlots::ResetAll runs before anything else, so no slot left by an earlier test affects
  // this one. Then a fresh master file is written, opened and seeded with two students, so
  // SchoolState starts as "Ana Eva".
  void SetUp() override {
    ProcessSlots::ResetAll();
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    WriteTwoStudents(db);
    // The lambda builds a new TReportContext each time it is called, from this fixture's db and
    // AppResources(). It captures this, so procedures can only call it while the fixture is alive.
    RegisterReportProcedures(procedures, [this] { return TReportContext{db, AppResources(), {}}; });
  }
  void TearDown() override { ProcessSlots::ResetAll(); }

  // The report kept as the school's own, as a resource file may hold it.
  void Keep(const QByteArray& definition) {
    // The kind 104 matches the "kind" that ListDefinition writes into each definition.
    AppResources().InsertTRecursos(kOwnReport, QStringLiteral("Malo"), 104, definition);
  }
  // The error of printing it to the PDF file (empty when it printed).
  QString PdfError(const QString& where = QString()) {
    // Any Exception becomes its message, so an empty result means PrintIDReport returned normally.
    // Exceptions of other types still propagate and fail the test.
    try {
      TReportPrintRequest request;
      request.report = kOwnReport;
      request.where = where;
      request.output = TReportOutput::Pdf;
      request.pdfFile = pdf;
      PrintIDReport(request, &procedures);
      return QString();
    } catch (const Exception& e) {
      return e.Message();
    }
  }

  // Members are initialised in declaration order, so dir exists before pdf is built from dir.File.
  TempDir dir;
  TDataBaseZUL db;
  TProcedureZUL procedures;
  const QString pdf = dir.File(QStringLiteral("malo.pdf"));
};

TEST_F(ReportQueriesTest, AQueryThatWouldWriteIsRefusedOnEveryPrintPath) {
  int printed = 0;
  // The scoped seam replaces the desktop printer for this test only and counts the jobs it
  // receives. printed must stay 0, because every refusal has to happen before any job reaches the
  // printer.
  const Seam<TReportPrinterFunction>::Scoped printer(ReportPrinterSeam(),
                                                     [&](const TReportPrintJob&) { ++printed; });
  for (const TWritingReport& report : kWritingReports) {
    SCOPED_TRACE(report.what);
    Keep(WritingReportDefinition(report));
    const QString error = PdfError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("La consulta del informe «Malo» no es")))
        << qPrintable(error);
    // The second path is a preview with no output or PDF file set. It must throw exactly the
    // message the PDF path gave, so both paths refuse in the same way.
    try {
      TReportPrintRequest request;
      request.report = kOwnReport;
      request.preview = true;
      PrintIDReport(request, &procedures);
      ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), error);
    }
    EXPECT_EQ(SchoolState(db), QStringLiteral("Ana Eva"));
  }
  EXPECT_EQ(printed, 0);
  EXPECT_FALSE(QFile::exists(pdf));
  // VACUUM INTO names the relative path 'copia.db', so the check looks in the working directory.
  EXPECT_FALSE(QFile::exists(QStringLiteral("copia.db")));
}

TEST_F(ReportQueriesTest, TheConditionCannotAddAStatement) {
  Keep(ListDefinition(QStringLiteral("Malo"), QStringLiteral("SELECT * FROM T01Alumnos WHERE {where}")));
  // Each condition tries to end the WHERE clause and append a second statement. The first relies
  // on ";" alone; the second also closes a parenthesis and comments out the rest.
  for (const char* where : {"1=1; DELETE FROM T01Alumnos", "1=1) ; DROP TABLE T01Alumnos; --"}) {
    const QString error = PdfError(QString::fromUtf8(where));
    EXPECT_TRUE(error.startsWith(QStringLiteral("La consulta del informe «Malo» no es")))
        << qPrintable(error);
  }
  EXPECT_EQ(SchoolState(db), QStringLiteral("Ana Eva"));
  // The same report with a plain condition prints.
  EXPECT_EQ(PdfError(QStringLiteral("CodigoT01 = 2")), QString());
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ReportQueriesTest, AFunctionTheQueryCallsCannotWrite) {
  // borra is an SQL function taking one argument. Its body deletes through the same connection, so
  // the refusal must reach writes made from inside a query as well.
  db.AddFunction(QStringLiteral("borra"), 1, [this](const QVariantList&) -> QVariant {
    return db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
  });
  Keep(ListDefinition(QStringLiteral("Malo"),
                      QStringLiteral("SELECT NombreT01, borra(1) AS b FROM T01Alumnos WHERE {where}")));
  const QString error = PdfError();
  EXPECT_TRUE(error.contains(QStringLiteral("no se permite modificar la tabla «T01Alumnos»")))
      << qPrintable(error);
  EXPECT_EQ(SchoolState(db), QStringLiteral("Ana Eva"));
  EXPECT_FALSE(QFile::exists(pdf));
  // Afterwards the connection writes again.
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreT01 = 'Ada' WHERE CodigoT01 = 1"));
  EXPECT_EQ(SchoolState(db), QStringLiteral("Ada Eva"));
}

TEST_F(ReportQueriesTest, AQueryThatFailsSaysWhyNamingTheReport) {
  // In the last case reason is empty, and contains("") is always true. For the unbalanced
  // parenthesis only the message prefix is therefore checked.
  const struct {
    const char* master;
    const char* detail;
    const char* reason;
  } cases[] = {
      {"SELECT * FROM T99NoExiste WHERE {where}", "", "no existe la tabla «T99NoExiste»"},
      {"SELECT NoHay FROM T01Alumnos WHERE {where}", "", "no existe la columna «NoHay»"},
      {"SELECT * FROM T01Alumnos WHERE {where}", "SELECT * FROM T98NoExiste WHERE IDAlumnoT98 = :IDAlumnoT01",
       "no existe la tabla «T98NoExiste»"},
      {"SELECT * FROM T01Alumnos WHERE {where} AND (", "", ""},
  };
  for (const auto& c : cases) {
    // In the first, second and fourth cases detail is "", so ListDefinition leaves the "detail"
    // key out.
    Keep(ListDefinition(QStringLiteral("Malo"), QString::fromUtf8(c.master), QString::fromUtf8(c.detail)));
    const QString error = PdfError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("La consulta del informe «Malo» no es válida: ")))
        << c.master << ": " << qPrintable(error);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << qPrintable(error);
  }
  EXPECT_EQ(SchoolState(db), QStringLiteral("Ana Eva"));
}

}  // namespace
