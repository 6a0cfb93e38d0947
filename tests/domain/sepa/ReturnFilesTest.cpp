// The bank's return files read whatever their start (a byte-order mark, blanks, UTF-16);
// what is no return file refused in Spanish saying what it is; a return with an
// amount that does not parse, is zero or a field longer than its format refused on its
// own; old-format records of any length but 162 refused; and the XML bombs (entities,
// nesting, element count, huge texts) stopped within the reader's limits.
#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>

#include "domain/sepa/ReturnFiles.h"
#include "domain/sepa/XmlTree.h"
#include "platform/core/Exceptions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

using ReturnFiles::TFormato;

// Reads a fixture from the sepa/returns test data; a file that does not open fails the current
// test, naming the fixture.
QByteArray Fixture(const char* name) {
  QFile in(TestDataDir() + QStringLiteral("/sepa/returns/") + QString::fromLatin1(name));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
  return in.readAll();
}

// Returns the message of the Exception that ReturnFiles::Read throws, or an empty string when the
// content is read.
QString Refusal(const QByteArray& content) {
  try {
    ReturnFiles::Read(content);
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

// Re-encodes the UTF-8 bytes as UTF-16 in the given byte order, with a byte-order mark only when
// mark is set.
QByteArray Utf16(const QByteArray& utf8, QStringEncoder::Encoding encoding, bool mark) {
  QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
  return encoder.encode(QString::fromUtf8(utf8));
}

// A pain.002 report with one rejected transaction whose amount, reason and id are given.
QByteArray Pain002(const QByteArray& amount, const QByteArray& reason = "AM04",
                   const QByteArray& id = "R1F1") {
  // The amount argument is inserted as ready-made XML, so an empty one leaves the transaction with
  // no amount element at all.
  return "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.002.001.03\">"
         "<CstmrPmtStsRpt><GrpHdr><MsgId>M</MsgId><CreDtTm>2025-03-07T09:00:00</CreDtTm></GrpHdr>"
         "<OrgnlPmtInfAndSts><TxInfAndSts><OrgnlEndToEndId>" +
         id + "</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf><Rsn><Cd>" + reason +
         "</Cd></Rsn></StsRsnInf>" + amount +
         "</TxInfAndSts></OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>";
}

QByteArray Amount(const QByteArray& text, const QByteArray& currency = "EUR") {
  // Wraps the text as the instructed amount, with its currency attribute, inside the original
  // transaction reference.
  return "<OrgnlTxRef><Amt><InstdAmt Ccy=\"" + currency + "\">" + text + "</InstdAmt></Amt></OrgnlTxRef>";
}

// A "5680" record with the amount field (positions 89-98) replaced.
QByteArray Norma19WithAmount(const QByteArray& amount) {
  // The first 164 bytes are skipped to reach the second record, and 88 turns the 1-based position
  // 89 into a 0-based index; 10 bytes are replaced, so a value of another length would change the
  // record's length too.
  QByteArray file = Fixture("norma19.txt");
  file.replace(164 + 88, 10, amount);
  return file;
}

// Every fixture is read under every start, 21 runs in all. Each must give its format, two returns
// of 121 and 60.50, and no error on the first.
TEST(ReturnFiles, EachKindIsRecognisedWhateverItsStart) {
  const struct {
    const char* fixture;
    TFormato kind;
    const char* firstId;
  } kinds[] = {{"pain002.xml", TFormato::Pain002, "R1F1"},
               {"camt054.xml", TFormato::Camt054, "R1F1"},
               {"norma19.txt", TFormato::Norma19, ""}};
  const struct {
    const char* name;
    QByteArray (*make)(const QByteArray&);
  } starts[] = {
      {"as written", [](const QByteArray& b) { return b; }},
      {"UTF-8 mark", [](const QByteArray& b) { return "\xEF\xBB\xBF" + b; }},
      {"600 blank lines",
       [](const QByteArray& b) { return QByteArray(300, ' ') + QByteArray(300, '\n') + b; }},
      {"mark and blank lines", [](const QByteArray& b) { return "\xEF\xBB\xBF\r\n\r\n" + b; }},
      {"UTF-16LE with mark", [](const QByteArray& b) { return Utf16(b, QStringEncoder::Utf16LE, true); }},
      {"UTF-16BE with mark", [](const QByteArray& b) { return Utf16(b, QStringEncoder::Utf16BE, true); }},
      {"UTF-16LE without mark", [](const QByteArray& b) { return Utf16(b, QStringEncoder::Utf16LE, false); }},
  };
  for (const auto& kind : kinds) {
    for (const auto& start : starts) {
      // The trace names the fixture and the start of any run that fails.
      SCOPED_TRACE(testing::Message() << kind.fixture << ", " << start.name);
      // The declaration is changed before encoding, so the UTF-16 bytes agree with what the
      // document says of itself; replace leaves a fixture without that text unchanged.
      QByteArray content = Fixture(kind.fixture);
      // A UTF-16 document says so in its declaration.
      if (QByteArray(start.name).startsWith("UTF-16"))
        content.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
      ReturnFiles::TReturnFile file;
      try {
        file = ReturnFiles::Read(start.make(content));
      } catch (const Exception& e) {
        // A refusal is recorded and the loop goes on with the next start instead of ending the
        // whole test.
        ADD_FAILURE() << e.Message().toStdString();
        continue;
      }
      EXPECT_EQ(file.formato, kind.kind);
      ASSERT_EQ(file.devoluciones.size(), 2u);
      // The Norma 19 fixture gives its first return an empty id, while both XML fixtures give
      // R1F1.
      EXPECT_EQ(file.devoluciones[0].idExtremo, QString::fromLatin1(kind.firstId));
      EXPECT_EQ(file.devoluciones[0].importe, Currency::Parse(QStringLiteral("121")));
      EXPECT_EQ(file.devoluciones[1].importe, Currency::Parse(QStringLiteral("60.50")));
      EXPECT_EQ(file.devoluciones[0].error, QString());
    }
  }
}

// Every case must be refused with the common prefix plus a description of what the content is.
// Nothing, only blanks, or two bytes with no text count as empty. A pain.008 or another XML root
// is named, HTML with or without a doctype is a web page, and anything else is neither XML nor
// Norma 19.
TEST(ReturnFiles, WhatIsNoReturnFileIsRefusedSayingWhatItIs) {
  const QByteArray pain008 =
      "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\">"
      "<CstmrDrctDbtInitn><GrpHdr><MsgId>N19-1</MsgId></GrpHdr></CstmrDrctDbtInitn></Document>";
  const struct {
    QByteArray content;
    const char* says;
  } cases[] = {
      {"", "el archivo está vacío"},
      {"  \r\n\t\n", "el archivo está vacío"},
      {"\xFF\xFE", "el archivo está vacío"},
      {pain008, "es una remesa de adeudos (pain.008)"},
      {"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Error</title></head></html>",
       "es una página web (HTML)"},
      {"<html><body><p>Sesión caducada</p></body></html>", "es una página web (HTML)"},
      {"<?xml version=\"1.0\"?><Document><BkToCstmrStmt><Stmt/></BkToCstmrStmt></Document>",
       "es un XML «Document/BkToCstmrStmt»"},
      {"Nombre;Importe\nAna;12\n", "no es un XML ni un archivo de registros de la Norma 19"},
      {QByteArray("PK\x03\x04\x14\x00\x00\x00", 8), "no es un XML ni un archivo de registros de la Norma 19"},
  };
  for (const auto& c : cases) {
    const QString message = Refusal(c.content);
    EXPECT_TRUE(message.startsWith(QStringLiteral("No es un fichero de devoluciones reconocido: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
  }
}

// A pain.002 is built around each amount and must give one return with the error and value shown.
// A refused amount leaves its return in the file with value 0. " 50.500 " reads as 50.50, while
// "50.005" is refused because its third decimal is not zero. A missing amount element is read as 0
// with no error, but an empty one is refused.
TEST(ReturnFiles, AnAmountThatIsNotOneRefusesItsReturn) {
  const struct {
    QByteArray amount;
    const char* error;  // empty: read
    const char* value;
  } cases[] = {
      {Amount("50.50"), "", "50.50"},
      {Amount("50.5"), "", "50.50"},
      {Amount(" 50.500 "), "", "50.50"},
      {"", "", "0"},  // no amount stated: matched by its id alone
      {Amount("abc"), "Importe no válido («abc»)", "0"},
      {Amount("1e2"), "Importe no válido («1e2»)", "0"},
      {Amount("50.00,"), "Importe no válido («50.00,»)", "0"},
      {Amount("50,00"), "Importe no válido («50,00»)", "0"},
      {Amount("50.005"), "Importe no válido («50.005»)", "0"},
      {Amount("-5.00"), "Importe no válido («-5.00»)", "0"},
      {Amount("12345678901234567890123"), "Importe no válido («12345678901234567890123»)", "0"},
      {Amount(""), "Importe no válido («»)", "0"},
      {Amount("0.00"), "Importe no válido (cero)", "0"},
      {Amount("50.00", "USD"), "Importe en una moneda que no es el euro («USD»)", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount.toStdString());
    const ReturnFiles::TReturnFile file = ReturnFiles::Read(Pain002(c.amount));
    ASSERT_EQ(file.devoluciones.size(), 1u);
    EXPECT_EQ(file.devoluciones[0].error, QString::fromUtf8(c.error));
    EXPECT_EQ(file.devoluciones[0].importe, Currency::Parse(QString::fromLatin1(c.value)));
  }
  // The old format's amount field takes digits only; blanks and a point are refused, and the
  // message quotes the field without its leading blanks, «121.00».
  const struct {
    QByteArray field;
    const char* error;
  } old[] = {{"0000012100", ""},
             {"0000000000", "Importe no válido (cero)"},
             {"00000121ab", "Importe no válido («00000121ab»)"},
             {"    121.00", "Importe no válido («121.00»)"}};
  for (const auto& c : old) {
    // The damaged record stays in the file as one of its two returns and carries the error, so one
    // bad amount refuses only that return.
    const ReturnFiles::TReturnFile file = ReturnFiles::Read(Norma19WithAmount(c.field));
    ASSERT_EQ(file.devoluciones.size(), 2u);
    EXPECT_EQ(file.devoluciones[0].error, QString::fromUtf8(c.error)) << c.field.toStdString();
  }
}

TEST(ReturnFiles, OldFormatRecordsOfAnotherLengthAreRefused) {
  // The fixture's first 164 bytes are taken as the header and the next 162 as one record, giving a
  // file with one return.
  const QByteArray good = Fixture("norma19.txt");
  const QByteArray record = good.mid(164, 162);
  const QByteArray header = good.left(164);
  EXPECT_EQ(ReturnFiles::Read(header + record + "\r\n").devoluciones.size(), 1u);
  // With the line breaks removed, the records still split by their fixed length into two returns.
  EXPECT_EQ(ReturnFiles::Read(QByteArray(good).replace("\r\n", "")).devoluciones.size(), 2u)
      << "records one after another";
  // Each damaged second record refuses the whole file: 163 characters for one trailing blank, 300
  // for 162 plus 138, and a record with the wrong start, quoted by its first four characters.
  const struct {
    QByteArray record;
    const char* refusal;
  } cases[] = {
      {record + " ",
       "El registro 2 del archivo de devoluciones tiene 163 caracteres; los de la Norma 19 tienen 162"},
      {record + QByteArray(138, 'x'),
       "El registro 2 del archivo de devoluciones tiene 300 caracteres; los de la Norma 19 tienen 162"},
      {"ZZ" + record, "El registro 2 del archivo de devoluciones no es de la Norma 19 (empieza por «ZZ56»)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(header + c.record + "\r\n"), QString::fromUtf8(c.refusal));
  // A record one character short is still read, and registroCorto names it as record 2.
  EXPECT_EQ(ReturnFiles::Read(header + record.left(161) + "\r\n").registroCorto, 2);
  EXPECT_EQ(ReturnFiles::Read(good + "\x1A").devoluciones.size(), 2u) << "a DOS end-of-file mark";
  // Four single-byte characters at index 28 become "PEÑA", so the record keeps 162 characters but
  // has 163 bytes, and the length check must count characters. The name read continues with the
  // fixture's next letters, giving "PEÑAGIL".
  QByteArray accented = record;
  accented.replace(28, 4, "PEÑA");  // 162 characters, 163 bytes in UTF-8
  const ReturnFiles::TReturnFile utf8 = ReturnFiles::Read(header + accented + "\r\n");
  ASSERT_EQ(utf8.devoluciones.size(), 1u);
  EXPECT_EQ(utf8.devoluciones[0].nombre, QStringLiteral("PEÑAGIL"));
}

TEST(ReturnFiles, FieldsLongerThanTheirFormatRefuseTheReturnOrTheFile) {
  // A 5-character reason is cut to its first 4 for motivo and the return carries the error, while
  // the rest of the file is still read.
  const ReturnFiles::TReturnFile reason = ReturnFiles::Read(Pain002(Amount("10"), "AM04X"));
  EXPECT_EQ(reason.devoluciones[0].error,
            QStringLiteral("Código de motivo demasiado largo (5 caracteres; como máximo 4)"));
  EXPECT_EQ(reason.devoluciones[0].motivo, QStringLiteral("AM04"));
  // A 36-character id is likewise cut to 35 and its return marked.
  const ReturnFiles::TReturnFile id = ReturnFiles::Read(Pain002(Amount("10"), "AM04", QByteArray(36, '7')));
  EXPECT_EQ(
      id.devoluciones[0].error,
      QStringLiteral("Identificador de extremo a extremo demasiado largo (36 caracteres; como máximo 35)"));
  EXPECT_EQ(id.devoluciones[0].idExtremo.size(), 35);
  // A 10000-character reason is past the reader's 4096-character limit on an element's text, so
  // the whole file is refused, not only that return.
  EXPECT_EQ(
      Refusal(Pain002(Amount("10"), QByteArray(10000, 'A'))),
      QStringLiteral("El archivo de devoluciones no es un XML válido (línea 1): el elemento «Cd» tiene más "
                     "de 4096 caracteres de texto"));
}

// The entity has 4000 characters and is referenced 200000 times, 800000000 characters if expanded.
// mid(21) drops the 21-character declaration that Pain002 starts with, because a declaration
// carrying the DTD already heads the content.
TEST(ReturnFiles, BombsAreStoppedWithinTheLimits) {
  // An entity expanded 200,000 times, as a 600 KB file would.
  const QByteArray entities = "<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY e \"" +
                              QByteArray(4000, 'x') + "\">]>" +
                              Pain002(Amount("10"), QByteArray("&e;").repeated(200000)).mid(21);
  // 3000000 opening tags with none closed go far past the 64-level limit.
  const QByteArray deep = QByteArray("<a>").repeated(3000000);
  // Document plus kElementos children is one element more than the limit allows.
  const QByteArray many = "<Document>" + QByteArray("<a/>").repeated(XmlTree::kElementos) + "</Document>";
  const struct {
    const char* name;
    QByteArray content;
    const char* says;
  } cases[] = {
      {"entities", entities, "declara un DTD o entidades, que no se admiten"},
      {"nesting", deep, "tiene más de 64 niveles de elementos anidados"},
      {"elements", many, "tiene más de 1000000 elementos"},
      {"cut short", Pain002(Amount("10")).left(200), "el documento termina antes de cerrar sus elementos"},
      {"mismatch", "<Document><a></b></Document>", "una etiqueta de cierre no corresponde a la de apertura"},
      {"undeclared", "<Document>&nada;</Document>", "la entidad «nada» no está declarada"},
  };
  // Each message must start with the XML prefix that gives a line number and end with the
  // description of the fault.
  for (const auto& c : cases) {
    const QString message = Refusal(c.content);
    EXPECT_TRUE(message.startsWith(QStringLiteral("El archivo de devoluciones no es un XML válido (línea ")))
        << c.name << ": " << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.says))) << c.name << ": " << message.toStdString();
  }
  // One byte more than kTamanoMaximo is refused for its size, even though the content is only
  // blanks.
  EXPECT_TRUE(Refusal(QByteArray(ReturnFiles::kTamanoMaximo + 1, ' '))
                  .startsWith(QStringLiteral("El archivo de devoluciones es demasiado grande")));
}

}  // namespace
