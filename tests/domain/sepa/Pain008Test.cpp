// The SEPA direct-debit file: the character set of its texts, and a file with both
// sequence types, a debtor without BIC and a name with accents, ñ, an apostrophe and
// an ampersand that validates against the schema with the right sums; data that would
// make a file the schema refuses is named and never written.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "domain/sepa/Pain008.h"
#include "domain/sepa/SepaText.h"
#include "platform/core/Exceptions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SepaSchema.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the action and returns the message of the Exception it throws, or an empty string when it
// throws none; an exception of any other type passes through to the test.
QString MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

// Each case gives an input, a length limit and the expected text; the first five cases have limit
// 0 and are not cut. Marks come off letters, ñ becomes n, º and ª become o and a, and &, <, >, %,
// {, } and € are dropped. Runs of blanks and tabs shrink to one space, and no space is kept at
// either end, so "O'Brien & Hijos" becomes "O'Brien Hijos".
TEST(SepaText, ReducesToTheSepaSet) {
  const struct {
    const char* in;
    int max;
    const char* out;
  } cases[] = {
      {"José Peña Muñoz", 0, "Jose Pena Munoz"},
      {"O'Brien & Hijos, S.L.", 0, "O'Brien Hijos, S.L."},
      {"  Àlex   Çàrrega\tÜber  ", 0, "Alex Carrega Uber"},
      {"Cuota <octubre> 50% {x} €", 0, "Cuota octubre 50 x"},
      {"Niño Nº 1ª", 0, "Nino No 1a"},
      {"abcdefghij", 4, "abcd"},
      {"ab  cd", 3, "ab"},
  };
  // In the last case, cutting "ab  cd" to 3 characters would leave "ab " and the expected "ab"
  // shows that no trailing blank is kept; the input after << names a failing case.
  for (const auto& c : cases) {
    EXPECT_EQ(SepaText::Texto(QString::fromUtf8(c.in), c.max), QString::fromUtf8(c.out)) << c.in;
  }
  // Slashes at both ends are dropped, a run of slashes becomes one, the blank goes and ñ becomes
  // n, so "//F-12 ñ//3/" gives "F-12n/3".
  EXPECT_EQ(SepaText::Identificador(QStringLiteral("//F-12 ñ//3/")), QStringLiteral("F-12n/3"));
  // Identifiers are capped at 35 characters, so 40 letters come out as 35.
  EXPECT_EQ(SepaText::Identificador(QString(40, QLatin1Char('A'))).size(), 35);
}

// Mandate, signing and collection dates, an IBAN written with spaces and a concept with accents, a
// colon and an ampersand are the same for every debit, so callers vary only id, amount, sequence,
// debtor name and BIC.
Pain008::TDebit Debit(const char* id, const char* amount, Pain008::TSecuencia seq, const char* name,
                      const char* bic) {
  Pain008::TDebit a;
  a.idExtremo = QString::fromUtf8(id);
  a.importe = Currency::Parse(QString::fromUtf8(amount));
  a.mandato = QStringLiteral("A250101120000123");
  a.fechaFirma = QDate(2025, 1, 1);
  a.secuencia = seq;
  a.fechaCobro = QDate(2025, 3, 5);
  a.bicDeudor = QString::fromUtf8(bic);
  a.nombreDeudor = QString::fromUtf8(name);
  a.ibanDeudor = QStringLiteral("ES91 2100 0418 4502 0005 1332");
  a.concepto = QStringLiteral("Cuota de marzo: Inglés B1 & Matemáticas");
  return a;
}

Pain008::TRemittance Remittance() {
  Pain008::TRemittance r;
  r.idMensaje = QStringLiteral("N19-000012-20250301120000");
  r.creacion = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
  r.identificadorAcreedor = QStringLiteral("ES22000B12345678");
  r.nombreAcreedor = QStringLiteral("Academia Núñez & Cía");
  r.ibanAcreedor = QStringLiteral("ES7921000813610123456789");
  r.bicAcreedor = QStringLiteral("CAIXESBBXXX");
  // The reduced term is what the sums test finds as COR1 in the written file.
  r.plazoReducido = true;
  return r;
}

TEST(Pain008, WritesAValidFileWithItsSums) {
  Pain008::TRemittance r = Remittance();
  // F-1 and F-3 are first debits and F-2 is recurrent, so the file needs one payment group per
  // sequence type; F-2 has no BIC and F-3 has a text that is no BIC, and both come out as
  // NOTPROVIDED.
  r.adeudos = {Debit("F-1", "121.00", Pain008::TSecuencia::Primero, "Begoña O'Neill & Ávila", "CAIXESBB"),
               Debit("F-2", "10.005", Pain008::TSecuencia::Recurrente, "Íñigo", ""),
               Debit("F-3", "0.10", Pain008::TSecuencia::Primero, "Ana", "no es bic")};
  const QByteArray xml = Pain008::Write(r);
  TempDir dir;
  // The bytes go to a temporary file because the schema check reads a path; an empty error text
  // means the file validates.
  const QString file = dir.File(QStringLiteral("remesa.xml"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(xml);
  out.close();
  EXPECT_EQ(SepaSchemaErrors(file), QString());

  // Blanks between tags are removed, so the checks below match runs of elements whatever the
  // indentation.
  const QString text =
      QString::fromUtf8(xml).replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
  // 10.005 is written as 10.01, and the control sum agrees with the written amounts: 121.00 +
  // 10.01 + 0.10 = 131.11.
  EXPECT_EQ(Pain008::ControlSum(r.adeudos), Currency::Parse(QStringLiteral("131.11")));
  EXPECT_TRUE(text.contains(
      QStringLiteral("<GrpHdr><MsgId>N19-000012-20250301120000</MsgId><CreDtTm>2025-03-01T12:00:00</CreDtTm>"
                     "<NbOfTxs>3</NbOfTxs><CtrlSum>131.11</CtrlSum>")));
  // "Begoña O'Neill & Ávila" keeps its apostrophe but loses the ampersand and the marks on its
  // letters.
  EXPECT_TRUE(text.contains(QStringLiteral("<Nm>Begona O'Neill Avila</Nm>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">10.01</InstdAmt>")));
  EXPECT_EQ(text.count(QStringLiteral("<PmtInf>")), 2);
  EXPECT_EQ(text.count(QStringLiteral("<SeqTp>FRST</SeqTp>")), 1);
  EXPECT_EQ(text.count(QStringLiteral("<SeqTp>RCUR</SeqTp>")), 1);
  // COR1 is written once for each of the two payment groups, and NOTPROVIDED once for each debtor
  // without a usable BIC.
  EXPECT_EQ(text.count(QStringLiteral("<Cd>COR1</Cd>")), 2);
  EXPECT_EQ(text.count(QStringLiteral("<Id>NOTPROVIDED</Id>")), 2);
  EXPECT_TRUE(text.contains(QStringLiteral("<Prtry>SEPA</Prtry>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<OrgId><Othr><Id>ES22000B12345678</Id></Othr></OrgId>")));
}

// Each change spoils only the second debit, while the first stays valid. ProblemaAdeudo must name
// just the debit at fault, and Write must refuse the whole remittance with that debit's id and
// problem instead of writing a file.
TEST(Pain008, DataTheSchemaWouldRefuseIsNamedAndNothingWritten) {
  using TChange = void (*)(Pain008::TDebit&);
  const struct {
    TChange change;
    const char* problem;
  } debits[] = {
      {[](Pain008::TDebit& a) { a.nombreDeudor = QStringLiteral("東京 ★"); },
       "El nombre del titular «東京 ★» no tiene ningún carácter admitido en los ficheros SEPA"},
      {[](Pain008::TDebit& a) { a.mandato = QStringLiteral("€€/"); },
       "La referencia del mandato «€€/» no tiene ningún carácter admitido en los ficheros SEPA"},
      {[](Pain008::TDebit& a) { a.ibanDeudor = QStringLiteral("2100 0418"); },
       "El IBAN del titular «2100 0418» no tiene la forma de un IBAN"},
      {[](Pain008::TDebit& a) { a.fechaFirma = QDate(); }, "Falta la fecha de firma del mandato"},
      {[](Pain008::TDebit& a) { a.importe = Currency::Parse(QStringLiteral("0.004")); }, "Importe no válido"},
  };
  for (const auto& c : debits) {
    Pain008::TRemittance r = Remittance();
    r.adeudos = {Debit("F-1", "10", Pain008::TSecuencia::Primero, "Ana", ""),
                 Debit("F-2", "10", Pain008::TSecuencia::Primero, "Luis", "")};
    c.change(r.adeudos[1]);
    EXPECT_EQ(Pain008::ProblemaAdeudo(r.adeudos[1]), QString::fromUtf8(c.problem));
    EXPECT_EQ(Pain008::ProblemaAdeudo(r.adeudos[0]), QString());
    EXPECT_EQ(MessageOf([&] { Pain008::Write(r); }),
              QStringLiteral("No se puede escribir el archivo SEPA: Adeudo «F-2»: ") +
                  QString::fromUtf8(c.problem));
  }
  // A creditor name made only of characters outside the set is refused on its own by
  // ProblemaAcreedor, and Write throws as well.
  Pain008::TRemittance r = Remittance();
  r.adeudos = {Debit("F-1", "10", Pain008::TSecuencia::Primero, "Ana", "")};
  r.nombreAcreedor = QStringLiteral("«★»");
  EXPECT_EQ(
      Pain008::ProblemaAcreedor(r),
      QStringLiteral("El nombre del acreedor ««★»» no tiene ningún carácter admitido en los ficheros SEPA"));
  EXPECT_THROW(Pain008::Write(r), Exception);
  r = Remittance();
  // An empty end-to-end id still shows in the refusal as «».
  r.adeudos = {Debit("", "10", Pain008::TSecuencia::Primero, "Ana", "")};
  EXPECT_EQ(
      MessageOf([&] { Pain008::Write(r); }),
      QStringLiteral(
          "No se puede escribir el archivo SEPA: Adeudo «»: Falta el identificador de extremo a extremo"));
}

}  // namespace
