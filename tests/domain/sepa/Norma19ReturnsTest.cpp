// The bank's returns: the old AEB format of 162-byte records matched by reference and
// amount, camt.054 by end-to-end id; what is not a collected invoice of its remittance
// is reported and not applied, and so is a return whose amount is no amount; a short
// record, a folder or what is no return file is refused; reason texts.
#include <gtest/gtest.h>
#include <QFile>

#include "domain/sepa/Norma19Files.h"
#include "domain/sepa/Norma19Returns.h"
#include "domain/sepa/ReturnFiles.h"
#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/Norma19Fixture.h"

namespace {

// Tests reading and applying a bank's returns of debits remitted through Norma19Fixture. Each test
// remits invoices and writes a returns file with Write. Norma19::ReadReturns then yields a
// TReturnsReading that lists each return with its matched invoice or a problema text, counts the
// applicable ones in aplicables and sums them in total. Norma19::ApplyReturns then marks only the
// applicable invoices as returned and returns their count. OldFile and Old build the fixed-width
// old format from ReturnFiles::TReturn values, while the XML formats are assembled inline.
class Norma19ReturnsTest : public Norma19Fixture {
protected:
  // Writes content under name in the fixture's directory and returns the full path. A failed open
  // is reported without stopping the test.
  QString Write(const QString& name, const QByteArray& content) {
    QFile out(dir.File(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return out.fileName();
  }
  // The old format: presenter header with the date, the returns, and the totals.
  QByteArray OldFile(const std::vector<ReturnFiles::TReturn>& returns) {
    // Each record is padded with spaces to 162 bytes and ended with CRLF. The header's date
    // becomes FechaDevolucionT15 of each applied return.
    QByteArray file = QByteArray("5180B12345678000070325").leftJustified(162, ' ') + "\r\n";
    for (const ReturnFiles::TReturn& d : returns)
      file += ReturnFiles::Norma19Record(d, QStringLiteral("B12345678000")) + "\r\n";
    return file + QByteArray("5980B12345678000").leftJustified(162, ' ') + "\r\n";
  }
  // Matching uses only the reference and the amount. The return code, the internal reference
  // (stored later as Norma19RefInternaT15) and the account are fixed.
  ReturnFiles::TReturn Old(const char* reference, const char* amount, const char* reason) {
    ReturnFiles::TReturn d;
    d.referenciaCliente = QString::fromLatin1(reference);
    d.importe = Currency::Parse(QString::fromLatin1(amount));
    d.motivo = QString::fromLatin1(reason);
    d.codigoDevolucion = QStringLiteral("000001");
    d.referenciaInterna = QStringLiteral("REF77");
    d.cuenta = QStringLiteral("21000418450200051332");
    return d;
  }
};

// An unknown or empty code falls back to the same message as "9". The lowercase am04 is also
// accepted.
TEST_F(Norma19ReturnsTest, ReasonTexts) {
  const struct {
    const char* code;
    int message;
  } cases[] = {{"0", 1310},    {"6", 1316},    {"9", 1319}, {"AC01", 1330},
               {"am04", 1336}, {"ZZ99", 1319}, {"", 1319}};
  for (const auto& c : cases)
    EXPECT_EQ(Norma19::ReasonText(QString::fromLatin1(c.code)), ccTranslate(c.message)) << c.code;
  // MD06 is checked against its literal text.
  EXPECT_EQ(Norma19::ReasonText(QStringLiteral("MD06")),
            QStringLiteral("Devolución solicitada por el cliente (operación autorizada)"));
}

// The person loaded the bank's file to apply it: Enter applies, only No declines.
TEST_F(Norma19ReturnsTest, TheConfirmationDefaultsToApplyingTheReturns) {
  Norma19::TReturnsReading reading;
  reading.aplicables = 2;
  reading.total = Currency::Parse(QStringLiteral("110.50"));
  // Both answers are tried. The result follows the answer, while the default button stays Yes each
  // time.
  for (const TDialogButton answer : {dbYes, dbNo}) {
    dialogs->Answer(answer);
    EXPECT_EQ(Norma19::ConfirmReturns(reading), answer == dbYes);
    ASSERT_FALSE(dialogs->questions.empty());
    EXPECT_EQ(dialogs->questions.back().defaultButton, dbYes);
    // The question states how many returns would be applied.
    EXPECT_TRUE(dialogs->questions.back().text.contains(QStringLiteral("2 devoluciones")));
  }
}

TEST_F(Norma19ReturnsTest, OldFormatMatchesByReferenceAndAmount) {
  const int a = DebitInvoice(QStringLiteral("121"));
  const int b = DebitInvoice(QStringLiteral("60.50"));
  const int pending = DebitInvoice(QStringLiteral("30"));
  Remit({a, b});
  // Every invoice gets NIF 12345678Z, which the old format's customer reference is matched
  // against.
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET NIFT15='12345678Z'"));
  // The 60.50 return matches b. The 30 return finds the pending invoice, which was never remitted.
  // 99999999R matches no invoice.
  const QString file = Write(
      QStringLiteral("dev.txt"),
      OldFile({Old("12345678Z", "60.50", "1"), Old("12345678Z", "30", "5"), Old("99999999R", "121", "2")}));
  const Norma19::TReturnsReading read = Norma19::ReadReturns(db, file);
  ASSERT_EQ(read.devoluciones.size(), 3u);
  EXPECT_EQ(read.aplicables, 1);
  // Returns stay in file order, and each carries its matched invoice and reason text.
  EXPECT_EQ(read.devoluciones[0].factura, b);
  // Reason code "1" reads as message 1311.
  EXPECT_EQ(read.devoluciones[0].texto, ccTranslate(1311));
  EXPECT_EQ(read.devoluciones[1].problema, QStringLiteral("No se encuentra la factura"))
      << "not in any remittance";
  EXPECT_EQ(read.devoluciones[2].problema, QStringLiteral("No se encuentra la factura"));
  // Only the single applicable return is applied.
  EXPECT_EQ(Norma19::ApplyReturns(db, read), 1);
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("Norma19CodMotivoDevT15"),
                  QStringLiteral("IDFacturaCabT15"), b),
            QVariant(QStringLiteral("1")));
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("Norma19RefInternaT15"),
                  QStringLiteral("IDFacturaCabT15"), b),
            QVariant(QStringLiteral("REF77")));
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("FechaDevolucionT15"),
                  QStringLiteral("IDFacturaCabT15"), b)
                .toDateTime()
                .date(),
            QDate(2025, 3, 7));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("PteRevisarT15")), 1)
      << "the pending copy";
  // A return already applied is no longer applicable when the file is read again.
  EXPECT_EQ(Norma19::ReadReturns(db, file).aplicables, 0) << "read twice";
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15"),
                  QStringLiteral("IDFacturaCabT15"), pending)
                .toInt(),
            0);

  // Inserting a line break at byte 300 cuts the first return record short of 162 bytes, and
  // ReadReturns refuses the file with message 1304.
  QByteArray shortFile = OldFile({Old("12345678Z", "60.50", "1")});
  shortFile.insert(300, "\r\n");
  const QString broken = Write(QStringLiteral("corto.txt"), shortFile);
  EXPECT_EQ(MessageOf([&] { Norma19::ReadReturns(db, broken); }), ccTranslate(1304));
}

TEST_F(Norma19ReturnsTest, Camt054MatchesByEndToEndIdWithinItsRemittance) {
  const int a = DebitInvoice(QStringLiteral("121"));
  const int b = DebitInvoice(QStringLiteral("60.50"));
  const int remesa = Remit({a, b}).remesa;
  // Builds one camt.054 TxDtls with an end-to-end id, an instructed amount and a return reason.
  const auto tx = [](const QString& id, const char* amount, const char* reason) {
    return QStringLiteral(
               "<TxDtls><Refs><EndToEndId>%1</EndToEndId></Refs><AmtDtls><InstdAmt><Amt Ccy=\"EUR\">%2</Amt>"
               "</InstdAmt></AmtDtls><RtrInf><Rsn><Cd>%3</Cd></Rsn></RtrInf></TxDtls>")
        .arg(id, QString::fromLatin1(amount), QString::fromLatin1(reason));
  };
  // The four transactions are a matching return for a, b under the next remittance's id, b with
  // 60.00 instead of 60.50, and a transaction with references only.
  const QString body =
      tx(Norma19::EndToEndId(remesa, a), "121.00", "MD06") +
      tx(Norma19::EndToEndId(remesa + 1, b), "60.50", "AC04") +
      tx(Norma19::EndToEndId(remesa, b), "60.00", "AM04") +
      QStringLiteral("<TxDtls><Refs><EndToEndId>R%1F%2</EndToEndId></Refs></TxDtls>").arg(remesa).arg(b);
  const QString file =
      Write(QStringLiteral("camt.xml"),
            (QStringLiteral(
                 "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.02\">"
                 "<BkToCstmrDbtCdtNtfctn><GrpHdr><MsgId>C1</MsgId></GrpHdr><Ntfctn><Ntry><CdtDbtInd>DBIT</"
                 "CdtDbtInd>"
                 "<BookgDt><Dt>2025-03-09</Dt></BookgDt><NtryDtls>") +
             body + QStringLiteral("</NtryDtls></Ntry></Ntfctn></BkToCstmrDbtCdtNtfctn></Document>"))
                .toUtf8());
  const Norma19::TReturnsReading read = Norma19::ReadReturns(db, file);
  // ReadReturns reports the format it detected.
  EXPECT_EQ(read.formato, ReturnFiles::TFormato::Camt054);
  ASSERT_EQ(read.devoluciones.size(), 3u) << "a transaction without return information is no return";
  EXPECT_EQ(read.devoluciones[0].problema, QString());
  EXPECT_EQ(read.devoluciones[1].problema,
            QStringLiteral("La factura no está en la remesa %1").arg(remesa + 1));
  EXPECT_TRUE(read.devoluciones[2].problema.startsWith(QStringLiteral("El importe no coincide")));
  // The total sums only the return without a problem, 121.
  EXPECT_EQ(read.total, Currency::Parse(QStringLiteral("121")));
  EXPECT_EQ(Norma19::ApplyReturns(db, read), 1);
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("Norma19CodMotivoDevT15"),
                  QStringLiteral("IDFacturaCabT15"), a),
            QVariant(QStringLiteral("MD06")));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("DevueltaT15")), 1);
  // Once a return is applied, cancelling the remittance is refused with a message.
  EXPECT_TRUE(
      MessageOf([&] { Norma19::CancelRemittance(db, remesa); }).startsWith(QStringLiteral("La remesa")))
      << "a remittance with a return is not cancelled: its invoice would be billed twice";
}

TEST_F(Norma19ReturnsTest, AReturnWhoseAmountIsNoAmountIsShownAndNotApplied) {
  const int a = DebitInvoice(QStringLiteral("121"));
  const int b = DebitInvoice(QStringLiteral("60.50"));
  const int remesa = Remit({a, b}).remesa;
  // Builds one rejected pain.002 transaction with its original end-to-end id and amount.
  const auto tx = [](const QString& id, const char* amount) {
    return QStringLiteral(
               "<TxInfAndSts><OrgnlEndToEndId>%1</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf><Rsn>"
               "<Cd>AM04</Cd></Rsn></StsRsnInf><OrgnlTxRef><Amt><InstdAmt Ccy=\"EUR\">%2</InstdAmt>"
               "</Amt></OrgnlTxRef></TxInfAndSts>")
        .arg(id, QString::fromLatin1(amount));
  };
  const QString file = Write(
      QStringLiteral("pain002.xml"),
      (QStringLiteral("<Document><CstmrPmtStsRpt><GrpHdr><CreDtTm>2025-03-07T09:00:00</CreDtTm></GrpHdr>"
                      "<OrgnlPmtInfAndSts>") +
       tx(Norma19::EndToEndId(remesa, a), "abc") + tx(Norma19::EndToEndId(remesa, b), "60.50") +
       QStringLiteral("</OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>"))
          .toUtf8());
  const Norma19::TReturnsReading read = Norma19::ReadReturns(db, file);
  ASSERT_EQ(read.devoluciones.size(), 2u);
  // The amount that cannot be parsed is quoted in the problem text.
  EXPECT_EQ(read.devoluciones[0].problema, QStringLiteral("Importe no válido («abc»)"));
  EXPECT_EQ(read.devoluciones[1].problema, QString());
  EXPECT_EQ(read.aplicables, 1);
  // Only b's return is applied, and a stays unreturned.
  EXPECT_EQ(Norma19::ApplyReturns(db, read), 1);
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("DevueltaT15"),
                  QStringLiteral("IDFacturaCabT15"), a)
                .toInt(),
            0);

  // r.xml, written by Remit, is a pain.008 remittance and is refused with a message saying so.
  EXPECT_EQ(
      MessageOf([&] { Norma19::ReadReturns(db, dir.File(QStringLiteral("r.xml"))); }),
      QStringLiteral("No es un fichero de devoluciones reconocido: es una remesa de adeudos (pain.008), el "
                     "archivo que se envía al banco"));
  // A directory path is refused as not being a file.
  EXPECT_EQ(MessageOf([&] { Norma19::ReadReturns(db, dir.Path()); }),
            QStringLiteral("No se puede leer «%1»: no es un archivo").arg(dir.Path()));
}

}  // namespace
