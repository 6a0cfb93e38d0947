// lumatool invoices run: the month's invoice run on a company file, its lines, the
// refused total, and the command lines it refuses.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/apps/lumatool/InvoiceSchool.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Each test starts from a school of 3 students with 2 concepts of 121 each, so a full run gives 3
// invoices of 242.
class InvoiceRunCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteInvoiceSchool(file, 3, 2);
  }

  // Runs March 2025, dated 10/03/2025, on series A, followed by the options the test gives.
  ToolResult Run(const QStringList& tail) {
    return RunLumatool(QStringList{QStringLiteral("invoices"), QStringLiteral("run"), file,
                                   QStringLiteral("--year"), QStringLiteral("2025"),
                                   QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--date"),
                                   QStringLiteral("10/03/2025"), QStringLiteral("--series"),
                                   QStringLiteral("A")} +
                       tail);
  }

  // Headers, lines and the series counter.
  QString Stored() {
    TDataBaseZUL db;
    db.Open(file, TOpenMode::ReadOnly);
    // Joins the header count, the line count and the next number into "headers/lines/next". The
    // file has one series, so there is one row.
    auto row = db.GetTSQLDataSet(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM T15FacturasCab) & '/' & (SELECT COUNT(*) FROM T16FacturasCue) "
        "& '/' & NSiguienteFacturaT18 FROM T18Series"));
    row->Open();
    return row->Fields(0).AsString();
  }

  TempDir dir;
  QString file;
};

// Invoices are numbered 1 to 3 on series A, one per student. The fourth column follows the
// student, and the total is 3 × 242 = 726. "3/6/4" means 3 headers, 3 × 2 lines, and the counter
// moved from 1 to 4.
TEST_F(InvoiceRunCommandTest, BillsTheMonthAndPrintsEveryInvoice) {
  const ToolResult r = Run({QStringLiteral("--yes")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1\tA\t1\t1\t242\n2\tA\t2\t2\t242\n3\tA\t3\t3\t242\n3 facturas\t726\n"));
  EXPECT_EQ(Stored(), QStringLiteral("3/6/4"));
  // The same month again bills nothing.
  const ToolResult again = Run({QStringLiteral("--yes")});
  // A second run of the same month finds nothing left to bill and exits with status 1.
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(again.err.startsWith(QStringLiteral("No se ha generado ninguna factura")))
      << again.err.toStdString();
}

// Only students 2 and 3 are billed, confirmed by the answer "s" instead of --yes. Numbering still
// starts at 1, and the total is 2 × 242 = 484.
TEST_F(InvoiceRunCommandTest, ChosenStudentsOnly) {
  const ToolResult r = Run({QStringLiteral("--students"), QStringLiteral("2,3"), QStringLiteral("--answers"),
                            QStringLiteral("s")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1\tA\t1\t2\t242\n2\tA\t2\t3\t242\n2 facturas\t484\n"));
}

// Answering no at the total prints nothing and leaves the file as SetUp wrote it: no headers, no
// lines, counter still 1.
TEST_F(InvoiceRunCommandTest, NoAtTheTotalWritesNothing) {
  const ToolResult r = Run({QStringLiteral("--no")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, QStringLiteral("Proceso cancelado\n"));
  EXPECT_EQ(r.out, QString());
  EXPECT_EQ(Stored(), QStringLiteral("0/0/1"));
}

// Missing options and month 13 are parser errors with status 2. Series Z parses but is not in the
// file, so it fails later with status 1. Only the start of each message is checked.
TEST_F(InvoiceRunCommandTest, RefusedCommandLines) {
  struct Case {
    QStringList args;
    int status;
    QString error;
  };
  const QString f = file;
  for (const Case& c : {Case{{QStringLiteral("invoices"), QStringLiteral("run"), f},
                             2,
                             QStringLiteral("Indique el archivo, --year, --month, --date y --series")},
                        Case{{QStringLiteral("invoices"), QStringLiteral("run"), f, QStringLiteral("--year"),
                              QStringLiteral("2025"), QStringLiteral("--month"), QStringLiteral("13"),
                              QStringLiteral("--date"), QStringLiteral("10/03/2025"),
                              QStringLiteral("--series"), QStringLiteral("A")},
                             2,
                             QStringLiteral("Valor no válido para --month: «13»")},
                        Case{{QStringLiteral("invoices"), QStringLiteral("run"), f, QStringLiteral("--year"),
                              QStringLiteral("2025"), QStringLiteral("--month"), QStringLiteral("3"),
                              QStringLiteral("--date"), QStringLiteral("10/03/2025"),
                              QStringLiteral("--series"), QStringLiteral("Z"), QStringLiteral("--yes")},
                             1,
                             QStringLiteral("No ha seleccionado ninguna serie válida")}}) {
    const ToolResult r = RunLumatool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.startsWith(c.error)) << r.err.toStdString();
  }
}

}  // namespace
