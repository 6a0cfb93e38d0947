// lumatool reports and lumatool print: the built-in invoice listed and printed into a
// PDF without a screen; a report or records that do not exist end with status 1.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/reports/InvoiceSample.h"
#include "tests/support/TempDir.h"

namespace {

class ReportsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    WriteSampleInvoices(db);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T99ParametrosAplicacion (NombreParametroT99, NombreCampoValorT99, "
                       "ValorTextoT99) VALUES ('EmpresaNombre', 'ValorTextoT99', 'Colegio Añil')"));
  }
  TempDir dir;
  QString file;
};

TEST_F(ReportsCommandTest, ListsTheReports) {
  const ToolResult result = RunLumatool({QStringLiteral("reports"), file});
  EXPECT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("101\t101\tT15FacturasCab\tFactura\n"));
}

TEST_F(ReportsCommandTest, PrintsTheRecordsSelectedIntoAPdf) {
  const QString pdf = dir.File(QStringLiteral("facturas.pdf"));
  const ToolResult result =
      RunLumatool({QStringLiteral("print"), file, QStringLiteral("101"), QStringLiteral("--where"),
                   QStringLiteral("IDFacturaCabT15 IN (1)"), QStringLiteral("--pdf"), pdf},
                  {}, {QStringLiteral("QT_QPA_PLATFORM=")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, pdf + QLatin1Char('\n'));
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Número: A-57"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("171,00 €")));
  EXPECT_TRUE(text.contains(QStringLiteral("Colegio Añil")));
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
    EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message))) << qPrintable(result.err);
  }
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
