// lumatool invoices collect|return|cancel-return|cancel-collection|delete: the
// invoice actions on the keys given, answered by the command line, all or nothing.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Each test starts from a fresh company file with one centre, one payment method (key 1), and two
// uncollected invoices. Key 1 is number 57 for 121 and key 2 is number 58 for 60.5. Only invoice 1
// has a line.
class InvoiceActionsCommandTest : public ::testing::Test {
protected:
  // The database object is local to SetUp, so it is gone before any test runs the tool on the same
  // file.
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20) VALUES ('N1')"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17) VALUES ('EF')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T15FacturasCab (IDCentroT15, NumeroT15, NombreT15, ImporteTotalT15, "
                       "FechaT15, CobradaT15) VALUES (1, 57, 'Eva', 121, #2025-03-10#, FALSE), "
                       "(1, 58, 'Luis', 60.5, #2025-03-10#, FALSE)"));
    // The single line on invoice 1 is what the tests count. Return adds a second line, and delete
    // removes it.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T16FacturasCue (IDFacturaCabT16, DescConceptoT16) VALUES (1, 'Cuota')"));
  }

  // Puts "invoices" before the arguments and the file right after the action, so the first element
  // must be the action. For example, {"return", "1"} becomes {"invoices", "return", file, "1"}.
  ToolResult Invoices(QStringList args) {
    args.insert(0, QStringLiteral("invoices"));
    args.insert(2, file);
    return RunLumatool(args);
  }
  // The sql command prints a header line of column names and then one tab-separated line per row.
  QString Rows(const QString& sql) { return RunLumatool({QStringLiteral("sql"), file, sql}).out; }
  // The state columns of every invoice header in key order, compared before and after a refused
  // action.
  QString States() {
    return Rows(
        QStringLiteral("SELECT IDFacturaCabT15, CobradaT15, DevueltaT15, PteRevisarT15, FechaCobroT15, "
                       "IDFormaCobroT15 FROM T15FacturasCab ORDER BY 1"));
  }

  TempDir dir;
  QString file;
};

// Collecting both invoices prints one line per invoice, with amounts in comma decimals, and then
// the count with the total 121 + 60.5 = 181.5 in point decimals.
TEST_F(InvoiceActionsCommandTest, CollectsReturnsAndPrintsEachInvoiceAndTheTotal) {
  ToolResult result =
      Invoices({QStringLiteral("collect"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("--date"),
                QStringLiteral("02/04/2025"), QStringLiteral("--payment-method"), QStringLiteral("1"),
                QStringLiteral("--yes")});
  // ASSERT rather than EXPECT, because every later check depends on the collection having been
  // written.
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("1\tNº Factura: 57 - Sin Serie - Para: \"Eva\" - Importe: 121,00\n"
                                       "2\tNº Factura: 58 - Sin Serie - Para: \"Luis\" - Importe: 60,50\n"
                                       "2 facturas\t181.5\n"));
  // Both invoices are now collected, dated 02/04/2025, and paid by method 1, the only one inserted
  // in SetUp.
  EXPECT_EQ(States(),
            QStringLiteral("IDFacturaCabT15\tCobradaT15\tDevueltaT15\tPteRevisarT15\tFechaCobroT15\t"
                           "IDFormaCobroT15\n1\tTrue\tFalse\tFalse\t02/04/2025\t1\n"
                           "2\tTrue\tFalse\tFalse\t02/04/2025\t1\n"));

  // Returning invoice 1 marks number 57 as not collected and pending review, and it adds a line,
  // so the count goes from 1 to 2.
  result = Invoices({QStringLiteral("return"), QStringLiteral("1"), QStringLiteral("--yes")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE NumeroT15=57 AND NOT CobradaT15 AND "
                          "PteRevisarT15")),
      QStringLiteral("Expr1000\n1\n"));
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM T16FacturasCue")), QStringLiteral("Expr1000\n2\n"));
}

// Invoices are still uncollected here, so return is refused by its own check and delete is refused
// at the confirmation. Both exit with status 1 and neither changes a header.
TEST_F(InvoiceActionsCommandTest, ARefusalOrNoAtTheTotalWritesNothing) {
  const QString before = States();
  ToolResult result = Invoices({QStringLiteral("return"), QStringLiteral("1"), QStringLiteral("--yes")});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.contains(QStringLiteral("Esta factura no está cobrada"))) << qPrintable(result.err);
  result = Invoices({QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("--no")});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.contains(QStringLiteral("Operación abortada"))) << qPrintable(result.err);
  EXPECT_EQ(States(), before);
  // With --yes the delete goes through and takes invoice 1's only line with it, leaving 0 lines.
  result = Invoices({QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("--no-rebill"),
                     QStringLiteral("--yes")});
  EXPECT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM T16FacturasCue")), QStringLiteral("Expr1000\n0\n"));
}

// Lines the parser rejects exit with status 2: no key, a key that is not a number, day 32, and
// both rebill flags together.
TEST_F(InvoiceActionsCommandTest, AWrongCommandLineIsAUsageError) {
  for (const QStringList& args :
       {QStringList{QStringLiteral("collect")}, QStringList{QStringLiteral("collect"), QStringLiteral("x")},
        QStringList{QStringLiteral("collect"), QStringLiteral("1"), QStringLiteral("--date"),
                    QStringLiteral("32/01/2025")},
        QStringList{QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("--rebill"),
                    QStringLiteral("--no-rebill")}}) {
    // Names the failing command line in the failure message, since one loop checks them all.
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(Invoices(args).status, 2);
  }
  // A payment method key that parses but is not in the file gets past the parser and is refused
  // with status 1 and the lookup message.
  const ToolResult missing =
      Invoices({QStringLiteral("collect"), QStringLiteral("1"), QStringLiteral("--payment-method"),
                QStringLiteral("9"), QStringLiteral("--yes")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("No existe ninguna forma de cobro con la clave 9")));
}

}  // namespace
