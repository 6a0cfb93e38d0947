// lumatool invoices recalc: the totals and texts of the invoices given, in one
// transaction that an unknown key leaves unwritten.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Invoices 57 and 58 (keys 1 and 2) start with no totals. Invoice 1 has a line entered only by its
// total (121 at 21 %) and a line of 2 × 10 with 10 % off at 10 % VAT (base 18, 19.8). Invoice 2
// has 50 at 21 % (60.5).
class InvoicesCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20) VALUES ('N1')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T15FacturasCab (IDCentroT15, NumeroT15) VALUES (1, 57), (1, 58)"));
    // The first invoice has a line entered by its total and a discounted one.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T16FacturasCue (IDFacturaCabT16, DescConceptoT16, ImporteBaseT16, "
                       "UnidadesT16, TPCDtoT16, TPCIvaT16, BaseImponibleT16, ImporteIvaIncluidoT16) VALUES "
                       "(1, 'Cuota', 0, 1, 0, 21, 0, 121), (1, 'Libro', 10, 2, 10, 10, 18, 19.8), "
                       "(2, 'Cuota', 50, 1, 0, 21, 50, 60.5)"));
  }

  // The header fields that recalc writes, in key order, as printed by the sql command.
  QString Header() {
    return RunLumatool(
               {QStringLiteral("sql"), file,
                QStringLiteral("SELECT IDFacturaCabT15, ImporteTotalT15, ImporteDescuentosT15, TPCIva2T15, "
                               "Linea03T15, ConceptoSEPAT15 FROM T15FacturasCab ORDER BY 1")})
        .out;
  }

  TempDir dir;
  QString file;
};

// Invoice 1 comes to 121 + 19.8 = 140.8. Its discounts are −2 (10 % of 20), its second VAT rate is
// 10, and its SEPA concept joins both descriptions. Invoice 2 has no discount and a single rate,
// so TPCIva2T15 stays NULL.
TEST_F(InvoicesCommandTest, RecalculatesTheInvoicesGivenAndPrintsTheirTotals) {
  const ToolResult result = RunLumatool(
      {QStringLiteral("invoices"), QStringLiteral("recalc"), file, QStringLiteral("1"), QStringLiteral("2")});
  EXPECT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_EQ(result.out, QStringLiteral("1\t140.8\n2\t60.5\n"));
  EXPECT_EQ(result.err, QString());
  // Builds the expected Linea03T15: "Cuota" padded to 73 characters, then the amount in comma
  // decimals.
  const auto cuota = [](const char* total) {
    return QStringLiteral("Cuota").leftJustified(73) + QLatin1String(total);
  };
  EXPECT_EQ(Header(),
            QStringLiteral("IDFacturaCabT15\tImporteTotalT15\tImporteDescuentosT15\tTPCIva2T15\tLinea03T15\t"
                           "ConceptoSEPAT15\n"
                           "1\t140.8\t-2\t10\t%1\tCuotaLibro\n"
                           "2\t60.5\t0\tNULL\t%2\tCuota\n")
                .arg(cuota(" 121,00"), cuota("  60,50")));
  // The line entered by its total gets its base worked back: 121 at 21 % gives 100.
  const ToolResult line =
      RunLumatool({QStringLiteral("sql"), file,
                   QStringLiteral("SELECT ImporteBaseT16 FROM T16FacturasCue WHERE IDFacturaCueT16=1")});
  EXPECT_EQ(line.out, QStringLiteral("ImporteBaseT16\n100\n"));
}

// A missing key, a word and a negative number all fail as an unknown key. Key 1, listed first, is
// not written either, so the headers match the earlier read.
TEST_F(InvoicesCommandTest, AnUnknownKeyWritesNothing) {
  const QString before = Header();
  for (const char* key : {"3", "uno", "-1"}) {
    const ToolResult result = RunLumatool({QStringLiteral("invoices"), QStringLiteral("recalc"), file,
                                           QStringLiteral("1"), QString::fromLatin1(key)});
    EXPECT_EQ(result.status, 1) << key;
    EXPECT_EQ(result.out, QString()) << key;
    EXPECT_EQ(result.err,
              QStringLiteral("No existe ninguna factura con la clave %1\n").arg(QString::fromLatin1(key)));
  }
  EXPECT_EQ(Header(), before);
  // With no key at all, recalc is a usage error with status 2.
  const ToolResult usage = RunLumatool({QStringLiteral("invoices"), QStringLiteral("recalc"), file});
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(usage.err.contains(QStringLiteral("lumatool invoices recalc ARCHIVO CLAVE...")));
}

// A SEPA concept template with braces still lets the recalculation finish with status 0. The
// template's complaints go to the error stream as one line headed by the invoice key.
TEST_F(InvoicesCommandTest, TemplateErrorsGoToTheErrorStreamOncePerLine) {
  RunLumatool(
      {QStringLiteral("sql"), file,
       QStringLiteral("INSERT INTO T99ParametrosAplicacion (NombreParametroT99, NombreCampoValorT99, "
                      "ValorTextoT99) VALUES ('GR_D_ConceptoSepa', 'ValorTextoT99', '{concepto}{precio}')")});
  const ToolResult result =
      RunLumatool({QStringLiteral("invoices"), QStringLiteral("recalc"), file, QStringLiteral("2")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, QStringLiteral("2\t60.5\n"));
  EXPECT_EQ(result.err,
            QStringLiteral("Factura 2: Encontrado un carácter \"{\" en la posición 6. Encontrado un "
                           "carácter \"}\" en la posición 13.\n"));
}

}  // namespace
