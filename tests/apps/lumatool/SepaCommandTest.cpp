// lumatool sepa: a remittance written and listed, saved again, its returns read from a
// pain.002 report and applied once, and remittances cancelled and deleted; a full disk
// keeps the old file and records nothing; a return file is told by its content (UTF-16
// included) and what is none is refused saying what it is.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SepaSchema.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a company with centre N1, direct-debit payment method 1 ('BAN'), and two unpaid
// invoices of 121 and 60.5 (together 181.5) with mandates M1 and M2.
class SepaCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20) VALUES ('N1')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, "
                       "NombrePresentadorT17, "
                       "IBANT17, BICT17, AcreedorIdentificadorT17) VALUES ('BAN', 'Banco', TRUE, 'Academia', "
                       "'ES7921000813610123456789', 'CAIXESBBXXX', 'ES22000B12345678')"));
    db.ExecuteSQL(QStringLiteral(
        "INSERT INTO T15FacturasCab (IDCentroT15, NumeroT15, NombreT15, ImporteTotalT15, FechaT15, "
        "CobradaT15, "
        "IDFormaCobroT15, IBANT15, CCCNombreTitularT15, ReferenciaMandatoT15, FechaMandatoT15, "
        "ConceptoSEPAT15) "
        "VALUES (1, 57, 'Eva', 121, #2025-03-01#, FALSE, 1, 'ES9121000418450200051332', 'Eva Núñez', 'M1', "
        "#2025-01-01#, 'Cuota'), (1, 58, 'Luis', 60.5, #2025-03-01#, FALSE, 1, 'ES9121000418450200051332', "
        "'Luis Peña', 'M2', #2025-01-01#, 'Cuota')"));
  }

  ToolResult Sepa(QStringList args) {
    args.insert(0, QStringLiteral("sepa"));
    args.insert(2, file);
    return RunLumatool(args);
  }
  // Returns lumatool sql's standard output: a tab-separated header line, then one line per row.
  QString Rows(const QString& sql) { return RunLumatool({QStringLiteral("sql"), file, sql}).out; }

  // The name is relative to the temporary directory; a failed open ends only this helper, not the
  // test.
  void WriteFile(const QString& name, const QByteArray& content) {
    QFile out(dir.File(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
  }

  // Takes a full path, and reads "(no existe)" for a missing file so that absence cannot be
  // mistaken for some other content.
  QByteArray Content(const QString& name) {
    QFile in(name);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(no existe)");
  }
  // The debit command line for the invoices listed in `invoices`, written to `out`, with its
  // question answered yes.
  QStringList Debit(const QString& invoices, const QString& out) {
    return {QStringLiteral("debit"),
            QStringLiteral("--payment-method"),
            QStringLiteral("1"),
            QStringLiteral("--date"),
            QStringLiteral("05/03/2025"),
            QStringLiteral("--invoices"),
            invoices,
            QStringLiteral("--out"),
            out,
            QStringLiteral("--yes")};
  }

  TempDir dir;
  QString file;
};

TEST_F(SepaCommandTest, DebitsListsSavesAndAppliesReturnsOnce) {
  const QString xml = dir.File(QStringLiteral("remesa.xml"));
  // --pending takes every unpaid invoice of payment method 1, which here means both invoices.
  ToolResult result =
      Sepa({QStringLiteral("debit"), QStringLiteral("--payment-method"), QStringLiteral("1"),
            QStringLiteral("--date"), QStringLiteral("05/03/2025"), QStringLiteral("--pending"),
            QStringLiteral("--out"), xml, QStringLiteral("--yes")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // Remittance 1 with two debits, whose control sum is 121 + 60.5 = 181.5.
  EXPECT_EQ(result.out, QStringLiteral("Remesa\t1\nAdeudos\t2\nSuma de control\t181.5\n"));
  // An empty result means the written file validates against the SEPA schema.
  EXPECT_EQ(SepaSchemaErrors(xml), QString());
  result = Sepa({QStringLiteral("list")});
  EXPECT_TRUE(result.out.startsWith(QStringLiteral("1\t"))) << qPrintable(result.out);
  EXPECT_TRUE(result.out.contains(QStringLiteral("\t05/03/2025\tBAN\t2\t181.5\t") + xml));
  const QString copy = dir.File(QStringLiteral("copia.xml"));
  // Saving remittance 1 again writes another copy that must validate just as well.
  EXPECT_EQ(Sepa({QStringLiteral("save"), QStringLiteral("1"), copy}).status, 0);
  EXPECT_EQ(SepaSchemaErrors(copy), QString());

  // The bank rejects the first debit and one that is not ours.
  WriteFile(
      QStringLiteral("pain002.xml"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.002.001.03\"><CstmrPmtStsRpt>"
      "<GrpHdr><MsgId>RJ1</MsgId><CreDtTm>2025-03-07T09:00:00</CreDtTm></GrpHdr>"
      "<OrgnlGrpInfAndSts><OrgnlMsgId>N19-000001</OrgnlMsgId><OrgnlMsgNmId>pain.008.001.02</OrgnlMsgNmId>"
      "<GrpSts>PART</GrpSts></OrgnlGrpInfAndSts><OrgnlPmtInfAndSts><OrgnlPmtInfId>P1</OrgnlPmtInfId>"
      "<TxInfAndSts><StsId>S1</StsId><OrgnlEndToEndId>R1F1</OrgnlEndToEndId><TxSts>RJCT</TxSts>"
      "<StsRsnInf><Rsn><Cd>AM04</Cd></Rsn></StsRsnInf><OrgnlTxRef><Amt><InstdAmt Ccy=\"EUR\">121.00"
      "</InstdAmt></Amt></OrgnlTxRef></TxInfAndSts>"
      "<TxInfAndSts><OrgnlEndToEndId>OTRO-7</OrgnlEndToEndId><TxSts>RJCT</TxSts>"
      "<StsRsnInf><Rsn><Cd>AC04</Cd></Rsn></StsRsnInf></TxInfAndSts>"
      "</OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>\n");
  const QString returns = dir.File(QStringLiteral("pain002.xml"));
  result = Sepa({QStringLiteral("returns"), returns, QStringLiteral("--yes")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The matched line leads with the invoice key; the unmatched one has an empty key and amount 0,
  // is marked as not applied, and does not count among the returns applied.
  EXPECT_EQ(result.out,
            QStringLiteral("1\tR1F1\t121\tAM04\tSaldo insuficiente\n"
                           "\tOTRO-7\t0\tAC04\tCuenta cancelada\tNo se aplica: No se encuentra la factura\n"
                           "Devoluciones aplicadas: 1\n"));
  // The return date comes from the report's creation time (07/03/2025), and its reason, status and
  // reference are kept on the invoice.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT DevueltaT15, FechaDevolucionT15, Norma19CodMotivoDevT15, Norma19CodDevT15, "
                          "Norma19RefClienteT15 FROM T15FacturasCab WHERE IDFacturaCabT15=1")),
      QStringLiteral("DevueltaT15\tFechaDevolucionT15\tNorma19CodMotivoDevT15\tNorma19CodDevT15\t"
                     "Norma19RefClienteT15\nTrue\t07/03/2025\tAM04\tRJCT\tR1F1\n"));
  // Both invoices were collected by the remittance, so the only unpaid one is the copy the return
  // creates.
  EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) AS N FROM T15FacturasCab WHERE NOT CobradaT15")),
            QStringLiteral("N\n1\n"))
      << "the pending copy";

  // Reading the same report again applies nothing and adds no copy, so three invoices remain: the
  // two originals and one copy.
  result = Sepa({QStringLiteral("returns"), returns, QStringLiteral("--yes")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  EXPECT_TRUE(result.out.contains(QStringLiteral("No se aplica: La factura ya está devuelta")));
  EXPECT_TRUE(result.out.endsWith(QStringLiteral("Ninguna devolución que aplicar\n")));
  EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) AS N FROM T15FacturasCab")), QStringLiteral("N\n3\n"));
}

TEST_F(SepaCommandTest, CancelAndDeleteAskFirst) {
  const QString xml = dir.File(QStringLiteral("remesa.xml"));
  // Both invoices named explicitly, so the remittance covers exactly invoices 1 and 2.
  const QStringList debit{QStringLiteral("debit"),
                          QStringLiteral("--payment-method"),
                          QStringLiteral("1"),
                          QStringLiteral("--date"),
                          QStringLiteral("05/03/2025"),
                          QStringLiteral("--invoices"),
                          QStringLiteral("1,2"),
                          QStringLiteral("--out"),
                          xml,
                          QStringLiteral("--yes")};
  ASSERT_EQ(Sepa(debit).status, 0);
  EXPECT_EQ(SepaSchemaErrors(xml), QString());
  // Answering no refuses the cancellation, so both invoices stay linked to remittance 1.
  EXPECT_EQ(Sepa({QStringLiteral("cancel"), QStringLiteral("1"), QStringLiteral("--no")}).status, 1)
      << "refused";
  EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) AS N FROM T15FacturasCab WHERE IDNorma19T15=1")),
            QStringLiteral("N\n2\n"));
  // Once confirmed, the cancellation makes both invoices unpaid again and unlinks them from any
  // remittance.
  ToolResult result = Sepa({QStringLiteral("cancel"), QStringLiteral("1"), QStringLiteral("--yes")});
  EXPECT_EQ(result.out, QStringLiteral("2 facturas pendientes de nuevo\n"));
  EXPECT_EQ(Rows(QStringLiteral(
                "SELECT Count(*) AS N FROM T15FacturasCab WHERE CobradaT15 OR IDNorma19T15 Is Not Null")),
            QStringLiteral("N\n0\n"));
  // A fresh debit of the same invoices becomes remittance 2, the key the delete below names.
  ASSERT_EQ(Sepa(debit).status, 0);
  EXPECT_EQ(SepaSchemaErrors(xml), QString());
  // Deleting a remittance also deletes its invoices, so no invoices remain and the list comes back
  // empty.
  result = Sepa({QStringLiteral("delete"), QStringLiteral("2"), QStringLiteral("--yes")});
  EXPECT_EQ(result.out, QStringLiteral("2 facturas borradas\n"));
  EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) AS N FROM T15FacturasCab")), QStringLiteral("N\n0\n"));
  EXPECT_EQ(Sepa({QStringLiteral("list")}).out, QString());
  // A key that is not a number is a command-line error.
  EXPECT_EQ(Sepa({QStringLiteral("delete"), QStringLiteral("x")}).status, 2);
}

TEST_F(SepaCommandTest, AFullDiskKeepsTheOldFileRecordsNothingAndSaysSo) {
  // A 256 KiB disk; the test is skipped where no such disk can be made.
  TSmallDisk disk(256 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  // Remittance 1 is recorded first, on ordinary disk space, so a later count still at one proves
  // the failed attempts recorded nothing.
  ASSERT_EQ(Sepa(Debit(QStringLiteral("2"), dir.File(QStringLiteral("primera.xml")))).status, 0);
  const QString target = disk.File(QStringLiteral("remesa.xml"));
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("la remesa anterior");
  }
  // Only 1024 bytes remain free, too little for the new remittance file.
  disk.FillLeaving(1024);
  // Both a new debit and a re-save of remittance 1 aim at the old file on the full disk.
  const struct {
    const char* verb;
    QStringList args;
  } cases[] = {
      {"debit", Debit(QStringLiteral("1"), target)},
      {"save", {QStringLiteral("save"), QStringLiteral("1"), target}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verb);
    const ToolResult result = Sepa(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              QStringLiteral("No queda espacio en el disco para escribir el archivo «%1»; el archivo "
                             "anterior se conserva\n")
                  .arg(target));
    // The old file keeps its content byte for byte.
    EXPECT_EQ(Content(target), QByteArray("la remesa anterior"));
    // No other file starting with "remesa" is left behind beside the target.
    EXPECT_EQ(QDir(disk.Path()).entryList({QStringLiteral("remesa*")}, QDir::Files),
              QStringList{QStringLiteral("remesa.xml")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) AS N FROM T30Remesas")), QStringLiteral("N\n1\n"));
    // Invoice 1, which the failed debit named, stays unpaid and linked to no remittance.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT CobradaT15, IDNorma19T15 FROM T15FacturasCab WHERE IDFacturaCabT15=1")),
        QStringLiteral("CobradaT15\tIDNorma19T15\nFalse\tNULL\n"));
  }
  disk.Free();
  // Once space is freed, the same command line succeeds and writes a valid file.
  ASSERT_EQ(Sepa(Debit(QStringLiteral("1"), target)).status, 0) << "with room again";
  EXPECT_EQ(SepaSchemaErrors(target), QString());
}

TEST_F(SepaCommandTest, AReturnFileIsToldByItsContentAndWhatIsNoneIsRefused) {
  const QString remittance = dir.File(QStringLiteral("remesa.xml"));
  // The remittance's own file, used below as a file that is no return report.
  ASSERT_EQ(Sepa(Debit(QStringLiteral("1,2"), remittance)).status, 0);
  WriteFile(QStringLiteral("vacio.txt"), QByteArray());
  WriteFile(QStringLiteral("pagina.html"), "<!DOCTYPE html>\n<html><body>Sesión caducada</body></html>\n");
  // Each refusal names what the file actually is: the remittance sent to the bank, an empty file,
  // or a web page.
  const struct {
    QString file;
    const char* says;
  } refused[] = {
      {remittance, "es una remesa de adeudos (pain.008), el archivo que se envía al banco"},
      {dir.File(QStringLiteral("vacio.txt")), "el archivo está vacío"},
      {dir.File(QStringLiteral("pagina.html")), "es una página web (HTML)"},
  };
  for (const auto& c : refused) {
    const ToolResult result = Sepa({QStringLiteral("returns"), c.file, QStringLiteral("--yes")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, QStringLiteral("No es un fichero de devoluciones reconocido: ") +
                              QString::fromUtf8(c.says) + QLatin1Char('\n'));
  }
  // The bank's report saved as UTF-16, as a spreadsheet or an editor may save it.
  const QString report = QStringLiteral(
      "<?xml version=\"1.0\" "
      "encoding=\"UTF-16\"?>\n<Document><CstmrPmtStsRpt><GrpHdr><CreDtTm>2025-03-07T09:00:00"
      "</CreDtTm></GrpHdr><OrgnlPmtInfAndSts><TxInfAndSts><OrgnlEndToEndId>R1F2</"
      "OrgnlEndToEndId><TxSts>RJCT</TxSts>"
      "<StsRsnInf><Rsn><Cd>MD06</Cd></Rsn></StsRsnInf><OrgnlTxRef><Amt><InstdAmt "
      "Ccy=\"EUR\">60.50</InstdAmt></Amt>"
      "</OrgnlTxRef></TxInfAndSts></OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>\n");
  // Little-endian UTF-16 with a byte-order mark, so the bytes differ entirely from the UTF-8 files
  // above.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  WriteFile(QStringLiteral("devoluciones.xml"), utf16.encode(report));
  const ToolResult result = Sepa(
      {QStringLiteral("returns"), dir.File(QStringLiteral("devoluciones.xml")), QStringLiteral("--yes")});
  ASSERT_EQ(result.status, 0) << qPrintable(result.err);
  // The UTF-16 report is recognised and its single return is applied.
  EXPECT_TRUE(result.out.endsWith(QStringLiteral("Devoluciones aplicadas: 1\n"))) << qPrintable(result.out);
}

}  // namespace
