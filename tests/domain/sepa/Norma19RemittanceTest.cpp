// Direct-debit remittances: the file written validates and states what was collected,
// a second debit of a mandate is recurrent, the checks leave invoices out (texts
// without a SEPA character among them), a refused count keeps nothing, the files a
// killed remittance left unfinished are put in place or removed, and a remittance
// cancelled or deleted.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "domain/sepa/Norma19Files.h"
#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/Norma19Fixture.h"
#include "tests/support/SepaSchema.h"

namespace {

using Norma19RemittanceTest = Norma19Fixture;

// Exercises SEPA direct-debit remittances through the Norma19Fixture helpers. DebitInvoice creates
// an invoice to collect. Remit turns a list of invoice ids into a remittance file in the fixture's
// directory. Count, Field, Scalar and Read then inspect the database and the file. Each test
// checks both the XML and the rows in T15FacturasCab and T30Remesas, so a refused or empty
// remittance is seen to leave neither a file nor a record. The user's answers are queued with
// dialogs->Answer before the call that asks the question.
TEST_F(Norma19RemittanceTest, WritesAValidFileAndCollectsItsInvoices) {
  // The holder name mixes accents, an apostrophe and an ampersand so the written Nm element shows
  // how such text is reduced to SEPA characters.
  const int a = DebitInvoice(QStringLiteral("121.00"), QStringLiteral("Begoña O'Neill & Ávila"));
  // Only this invoice gets an explicit mandate reference; the first keeps whatever DebitInvoice
  // supplies when none is passed.
  const int b = DebitInvoice(QStringLiteral("35.50"), QStringLiteral("Íñigo Muñoz"),
                             QStringLiteral("A250101120000002"));
  // With no file name, Remit writes r.xml, which is the file every check below reads.
  const Norma19::TRemittanceResult r = Remit({a, b});
  // An empty string from SepaSchemaErrors means the file passed schema validation.
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("r.xml"))), QString());
  EXPECT_EQ(r.adeudos, 2);
  // 121.00 + 35.50 = 156.50.
  EXPECT_EQ(r.total, Currency::Parse(QStringLiteral("156.50")));
  // The database side must agree with the result: the invoices marked CobradaT15 and tied to this
  // remittance through IDNorma19T15 also sum to 156.50.
  EXPECT_EQ(
      Currency::FromDouble(Scalar(QStringLiteral("SELECT Sum(ImporteTotalT15) FROM T15FacturasCab WHERE "
                                                 "CobradaT15 AND IDNorma19T15=") +
                                  QString::number(r.remesa))
                               .toDouble()),
      r.total);
  // Collecting an invoice stamps FechaCobroT15, whose date part must be 5 March 2025.
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("FechaCobroT15"),
                  QStringLiteral("IDFacturaCabT15"), a)
                .toDateTime()
                .date(),
            QDate(2025, 3, 5));
  const QString xml = Read(QStringLiteral("r.xml"));
  // The control sum is written with two decimals.
  EXPECT_TRUE(xml.contains(QStringLiteral("<CtrlSum>156.50</CtrlSum>")));
  // «Begoña O'Neill & Ávila» becomes «Begona O'Neill Avila». The accents are dropped, the
  // ampersand goes with one of its spaces, and the apostrophe stays.
  EXPECT_TRUE(xml.contains(QStringLiteral("<Nm>Begona O'Neill Avila</Nm>")));
  // Norma19::EndToEndId derives each debit's id from the remittance and invoice ids; the returns
  // tests use the same function to match a return to its invoice.
  EXPECT_TRUE(xml.contains(QStringLiteral("<EndToEndId>") + Norma19::EndToEndId(r.remesa, a) +
                           QStringLiteral("</EndToEndId>")));
  // SeqTp appears once per payment block, so two first debits give a single FRST and no RCUR.
  EXPECT_EQ(xml.count(QStringLiteral("<SeqTp>FRST</SeqTp>")), 1);
  EXPECT_EQ(xml.count(QStringLiteral("<SeqTp>RCUR</SeqTp>")), 0);
  // The whole XML is stored in ContenidoT30, which SaveFile later writes out again unchanged.
  EXPECT_EQ(Field(QStringLiteral("T30Remesas"), QStringLiteral("ContenidoT30"),
                  QStringLiteral("IDNorma19T30"), r.remesa)
                .toString(),
            xml);
  // NumeroAdeudosT30 records the same debit count as the result, 2.
  EXPECT_EQ(Field(QStringLiteral("T30Remesas"), QStringLiteral("NumeroAdeudosT30"),
                  QStringLiteral("IDNorma19T30"), r.remesa)
                .toInt(),
            2);

  // This invoice uses the same mandate that invoice a debited above. The mandate of d,
  // A250301120000009, has not been debited before.
  const int c = DebitInvoice(QStringLiteral("121.00"), QStringLiteral("Begoña"));
  const int d =
      DebitInvoice(QStringLiteral("10.00"), QStringLiteral("Luis"), QStringLiteral("A250301120000009"));
  Remit({c, d}, QStringLiteral("s.xml"));
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("s.xml"))), QString());
  const QString second = Read(QStringLiteral("s.xml"));
  EXPECT_EQ(second.count(QStringLiteral("<SeqTp>RCUR</SeqTp>")), 1) << "the same mandate again";
  EXPECT_EQ(second.count(QStringLiteral("<SeqTp>FRST</SeqTp>")), 1) << "a new mandate";
  // Two payment blocks, one for RCUR and one for FRST.
  EXPECT_EQ(second.count(QStringLiteral("<PmtInf>")), 2);
}

// Five bad entries must each be left out, with a reason in omitidas, while the good invoice is
// still remitted.
TEST_F(Norma19RemittanceTest, ChecksLeaveInvoicesOutAndNoneLeftWritesNothing) {
  const int good = DebitInvoice(QStringLiteral("50"));
  // A zero amount is one of the reasons to leave an invoice out.
  const int zero = DebitInvoice(QStringLiteral("0"));
  const int noAccount = DebitInvoice(QStringLiteral("20"));
  // 'ES00123' is too short to be an IBAN, so this invoice counts as having no account.
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET IBANT15='ES00123' WHERE IDFacturaCabT15=") +
                QString::number(noAccount));
  const int cash = DebitInvoice(QStringLiteral("30"));
  // Moving this invoice to the fixture's other collection method is what makes the code ask the
  // question answered below.
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET IDFormaCobroT15=%1 WHERE IDFacturaCabT15=%2")
                    .arg(other)
                    .arg(cash));
  const int noText = DebitInvoice(QStringLiteral("40"));
  // With both ConceptoSEPAT15 and Linea01T15 null, the debit has no text to carry.
  db.ExecuteSQL(
      QStringLiteral(
          "UPDATE T15FacturasCab SET ConceptoSEPAT15=Null, Linea01T15=Null WHERE IDFacturaCabT15=") +
      QString::number(noText));
  dialogs->Answer(dbNo);  // 10305: not the other method's invoice
  // 999 has no invoice behind it and becomes the fifth omission.
  const Norma19::TRemittanceResult r = Remit({good, zero, noAccount, cash, noText, 999});
  EXPECT_EQ(r.adeudos, 1);
  // The five omissions are the zero amount, the bad IBAN, the other method, the missing text and
  // id 999. The joined list is printed if the count is off.
  EXPECT_EQ(r.omitidas.size(), 5) << r.omitidas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15")), 1);
  // Only the first 30 characters are compared with message 10305, so the rest of the question's
  // text may differ.
  EXPECT_EQ(dialogs->questions.front().text.left(30), ccExeTranslate(10305).left(30));
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("r.xml"))), QString());

  // Nothing left: 10311, no record, no file.
  EXPECT_EQ(MessageOf([&] { Remit({zero}, QStringLiteral("n.xml")); }),
            ccExeTranslateFmt(10311, {QStringLiteral("BAN-Banco")}));
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("n.xml"))));
  EXPECT_EQ(Count(QStringLiteral("T30Remesas")), 1);
}

TEST_F(Norma19RemittanceTest, TextsWithoutASepaCharacterLeaveTheirInvoiceOutAndTheFileValidates) {
  const int good = DebitInvoice(QStringLiteral("50"));
  // A name made only of characters outside the SEPA set would reduce to nothing.
  const int holder = DebitInvoice(QStringLiteral("20"), QStringLiteral("東京 ★"));
  // A reference of euro signs likewise reduces to nothing.
  const int mandate = DebitInvoice(QStringLiteral("30"), QStringLiteral("Ana"), QStringLiteral("€€€"));
  const int spaced = DebitInvoice(QStringLiteral("40"));
  // A lowercase IBAN with spaces and padding must still be accepted, and it is written compact and
  // uppercase below.
  db.ExecuteSQL(
      QStringLiteral(
          "UPDATE T15FacturasCab SET IBANT15=' es91 2100 0418 4502 0005 1332 ' WHERE IDFacturaCabT15=") +
      QString::number(spaced));
  const Norma19::TRemittanceResult r = Remit({good, holder, mandate, spaced});
  EXPECT_EQ(r.adeudos, 2) << "an IBAN in its printed form is an IBAN";
  ASSERT_EQ(r.omitidas.size(), 2);
  // Each omission line is the invoice id, a tab, then the reason quoting the original text.
  EXPECT_EQ(r.omitidas[0],
            QStringLiteral("%1\tEl nombre del titular «東京 ★» no tiene ningún carácter admitido en "
                           "los ficheros SEPA")
                .arg(holder));
  EXPECT_EQ(r.omitidas[1],
            QStringLiteral("%1\tLa referencia del mandato «€€€» no tiene ningún carácter admitido "
                           "en los ficheros SEPA")
                .arg(mandate));
  // Only the good invoice and the spaced-IBAN invoice are marked collected.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15")), 2);
  // No empty Nm element reached the file.
  EXPECT_FALSE(Read(QStringLiteral("r.xml")).contains(QStringLiteral("<Nm></Nm>")));
  EXPECT_TRUE(
      Read(QStringLiteral("r.xml")).contains(QStringLiteral("<IBAN>ES9121000418450200051332</IBAN>")));

  // The creditor's name is the remittance's: nothing is written nor recorded.
  db.ExecuteSQL(QStringLiteral("UPDATE T17FormasCobro SET NombrePresentadorT17='★★★'"));
  const int later = DebitInvoice(QStringLiteral("60"));
  // The error names the method and wraps the creditor-name reason.
  EXPECT_EQ(
      MessageOf([&] { Remit({later}, QStringLiteral("n.xml")); }),
      QStringLiteral("La forma de cobro «BAN-Banco» no sirve para una remesa SEPA: El nombre del acreedor "
                     "«★★★» no tiene ningún carácter admitido en los ficheros SEPA"));
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("n.xml"))));
  EXPECT_EQ(Count(QStringLiteral("T30Remesas")), 1);
}

// Listing the remittances must finish the recorded remittance's file and delete the unfinished XML
// files that match no record, without touching files of other kinds.
TEST_F(Norma19RemittanceTest, FilesLeftUnfinishedByAKilledRemittanceArePutInPlaceOrRemoved) {
  const int a = DebitInvoice(QStringLiteral("50"));
  const Norma19::TRemittanceResult r = Remit({a});
  const QString target = dir.File(QStringLiteral("r.xml"));
  // The committed file's bytes are kept so they can be recreated under an unfinished name.
  const QByteArray recorded = Read(QStringLiteral("r.xml")).toUtf8();
  // An ASSERT inside this void lambda only returns from the lambda; it does not end the test.
  const auto put = [](const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
  };
  // Left by processes that no longer run (their ids are above the kernel's limit):
  // the recorded remittance killed before its rename, one killed before its commit,
  // and another writer's file.
  ASSERT_TRUE(QFile::remove(target));
  put(target + QStringLiteral(".inacabado-2147483641"), recorded);
  QByteArray uncommitted = recorded;
  // A changed MsgId makes the content match no recorded remittance.
  uncommitted.replace(QByteArray("<MsgId>N19-"), QByteArray("<MsgId>N19-9"));
  const QString notRecorded = dir.File(QStringLiteral("s.xml"));
  put(notRecorded + QStringLiteral(".inacabado-2147483642"), uncommitted);
  // A PDF is not an XML remittance, so it must survive the recovery.
  const QString report = dir.File(QStringLiteral("informe.pdf.inacabado-2147483643"));
  put(report, "%PDF-1.4");
  // Half of the recorded content; the next two files hold 30 bytes and nothing.
  put(dir.File(QStringLiteral("t.xml.inacabado-2147483644")), recorded.left(recorded.size() / 2));
  put(dir.File(QStringLiteral("u.xml.inacabado-2147483645")), recorded.left(30));  // killed while writing
  put(dir.File(QStringLiteral("v.xml.inacabado-2147483646")), QByteArray());       // or before

  EXPECT_EQ(Norma19::Remittances(db).size(), 1u) << "listing the remittances starts the work";
  // The recovered r.xml matches the recorded content byte for byte.
  EXPECT_EQ(Read(QStringLiteral("r.xml")).toUtf8(), recorded);
  EXPECT_FALSE(QFileInfo::exists(notRecorded));
  EXPECT_TRUE(QFileInfo::exists(report));
  // Only r.xml remains among the XML files, so every unfinished XML copy was either renamed or
  // removed.
  EXPECT_EQ(QDir(dir.Path()).entryList({QStringLiteral("*.xml*")}, QDir::Files),
            QStringList{QStringLiteral("r.xml")});
  EXPECT_EQ(r.adeudos, 1);
}

TEST_F(Norma19RemittanceTest, ARefusedCountKeepsNothing) {
  const int a = DebitInvoice(QStringLiteral("50"));
  // The ANTIGUO format makes the remittance ask a question first, and the queued No refuses it.
  ParametrosApp(db).SetValue(QStringLiteral("N19_Formato"), QStringLiteral("ANTIGUO"));
  dialogs->Answer(dbNo);
  Norma19::TRemittanceRequest request;
  request.formaCobro = method;
  request.fechaCobro = DayDate::Encode(2025, 3, 5);
  request.todas = true;
  request.archivo = dir.File(QStringLiteral("r.xml"));
  // Declining throws EAbort.
  EXPECT_THROW(Norma19::MakeRemittance(db, request), EAbort);
  EXPECT_FALSE(QFileInfo::exists(request.archivo));
  EXPECT_EQ(Count(QStringLiteral("T30Remesas")), 0);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15")), 0);
  // Exactly one notice is shown, and it mentions the SEPA format.
  ASSERT_EQ(dialogs->notices.size(), 1u);
  EXPECT_TRUE(dialogs->notices.front().contains(QStringLiteral("formato SEPA")));
  // The old format named: the SEPA file is written all the same.
  const Norma19::TRemittanceResult r = Remit({a});
  EXPECT_EQ(r.adeudos, 1);
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("r.xml"))), QString());
}

TEST_F(Norma19RemittanceTest, CancelPutsTheInvoicesBackAndDeleteRemovesThem) {
  const int a = DebitInvoice(QStringLiteral("50"));
  const int b = DebitInvoice(QStringLiteral("60"));
  // Remit returns the new remittance's id in remesa.
  const int first = Remit({a, b}).remesa;
  dialogs->Answer(dbNo);
  // No to the cancel question aborts with EAbort and leaves both invoices collected.
  EXPECT_THROW(Norma19::CancelRemittance(db, first), EAbort);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15")), 2);
  dialogs->Answer(dbYes);
  // Yes cancels the remittance and returns the number of invoices put back.
  EXPECT_EQ(Norma19::CancelRemittance(db, first), 2);
  EXPECT_EQ(dialogs->questions.back().text, ccExeTranslate(10402));
  // Cancelling clears the collected flag and the link to the remittance, and removes the
  // remittance row.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15 OR IDNorma19T15 Is Not Null")),
            0);
  EXPECT_EQ(Count(QStringLiteral("T30Remesas")), 0);
  // One incident row is logged per invoice put back.
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias"), QStringLiteral("TituloT11='14-Anular cobro de factura'")),
            2);

  const Norma19::TRemittanceResult again = Remit({a, b}, QStringLiteral("again.xml"));
  EXPECT_EQ(again.adeudos, 2);
  EXPECT_EQ(Read(QStringLiteral("again.xml")).count(QStringLiteral("<SeqTp>FRST</SeqTp>")), 1)
      << "a cancelled remittance debited nothing";
  // SaveFile writes the stored content out again, identical to the file first written.
  Norma19::SaveFile(db, again.remesa, dir.File(QStringLiteral("copy.xml")));
  EXPECT_EQ(Read(QStringLiteral("copy.xml")), Read(QStringLiteral("again.xml")));
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("copy.xml"))), QString());
  // Only the new remittance is listed, since the cancelled one was removed.
  EXPECT_EQ(Norma19::ListRemittances(db).size(), 1);

  dialogs->Answer(dbNo);
  // Deleting also asks first. No aborts and keeps both invoices.
  EXPECT_THROW(Norma19::DeleteRemittance(db, again.remesa), EAbort);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 2);
  dialogs->Answer(dbYes);
  // Yes deletes the remittance together with its two invoices and returns 2.
  EXPECT_EQ(Norma19::DeleteRemittance(db, again.remesa), 2);
  EXPECT_EQ(dialogs->questions.back().text, ccExeTranslate(10109));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 0);
  EXPECT_EQ(Count(QStringLiteral("T30Remesas")), 0);
}

}  // namespace
