/*
 * Builds the pain.008 XML of a remittance in two steps. Write first checks the creditor, the
 * header and every debit through ProblemaAcreedor and ProblemaAdeudo, and throws before any XML
 * exists. It then writes the group header and one payment block per collection date and sequence
 * type. Block and Transaction emit their elements in schema order through the small writers above,
 * and each writer closes every element it opens. ACentimos rounds amounts wherever they are
 * written or summed, so each control sum equals the sum of the amounts the file states.
 */
#include "domain/sepa/Pain008.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <map>

#include "domain/sepa/SepaText.h"
#include "platform/core/Exceptions.h"

namespace Pain008 {

namespace {

constexpr int kNameLength = 70;
constexpr int kTextLength = 140;

QString Amount(Currency value) {
  // One cent is 100 raw units: raw 123456 rounds to 123500, which is 1235 cents, written "12.35".
  const std::int64_t cents = ACentimos(value).Raw() / 100;
  return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString IsoDate(const QDate& date) { return date.toString(Qt::ISODate); }

QString Iban(const QString& iban) {
  QString text = iban.toUpper();
  // Spaces, dashes and any other signs are dropped after uppercasing, so "es12 34-56" is written
  // ES123456.
  text.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
  return text;
}

// The IBAN's form in the schema: country, two check digits, up to 30 letters or digits.
bool IbanForm(const QString& iban) {
  // Checks the shape only, on the cleaned text; the check digits are not computed.
  static const QRegularExpression pattern(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}$"));
  return pattern.match(Iban(iban)).hasMatch();
}

QString NoSepaCharacter(const QString& what, const QString& text) {
  return QStringLiteral("%1 «%2» no tiene ningún carácter admitido en los ficheros SEPA")
      .arg(what, text.left(70));
}

void Text(QXmlStreamWriter& xml, const char* name, const QString& value) {
  xml.writeTextElement(QString::fromLatin1(name), value);
}

void Agent(QXmlStreamWriter& xml, const char* name, const QString& bic) {
  xml.writeStartElement(QString::fromLatin1(name));
  xml.writeStartElement(QStringLiteral("FinInstnId"));
  // Anything that does not match EsBIC after trimming and uppercasing, an empty text included,
  // becomes Othr/Id NOTPROVIDED instead of a BIC.
  const QString code = bic.trimmed().toUpper();
  if (EsBIC(code)) {
    Text(xml, "BIC", code);
  } else {
    xml.writeStartElement(QStringLiteral("Othr"));
    Text(xml, "Id", QStringLiteral("NOTPROVIDED"));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
}

void Account(QXmlStreamWriter& xml, const char* name, const QString& iban) {
  xml.writeStartElement(QString::fromLatin1(name));
  xml.writeStartElement(QStringLiteral("Id"));
  Text(xml, "IBAN", Iban(iban));
  xml.writeEndElement();
  xml.writeEndElement();
}

void Party(QXmlStreamWriter& xml, const char* name, const QString& partyName) {
  xml.writeStartElement(QString::fromLatin1(name));
  // The name is reduced to the SEPA set and cut to 70; ProblemaAdeudo and ProblemaAcreedor refuse
  // a name that would come out empty.
  Text(xml, "Nm", SepaText::Texto(partyName, kNameLength));
  xml.writeEndElement();
}

// Id/<kind>/Othr/Id, with the scheme name SEPA in the scheme identifier.
void OtherId(QXmlStreamWriter& xml, const char* kind, const QString& id, bool sepaScheme) {
  // The end elements close Othr, kind and Id in turn; the creditor scheme id passes true and the
  // initiating party passes false.
  xml.writeStartElement(QStringLiteral("Id"));
  xml.writeStartElement(QString::fromLatin1(kind));
  xml.writeStartElement(QStringLiteral("Othr"));
  Text(xml, "Id", SepaText::Identificador(id));
  if (sepaScheme) {
    xml.writeStartElement(QStringLiteral("SchmeNm"));
    Text(xml, "Prtry", QStringLiteral("SEPA"));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

void Transaction(QXmlStreamWriter& xml, const TDebit& a) {
  // Children follow the schema's order: payment id, amount, mandate, debtor agent, debtor,
  // account, remittance text.
  xml.writeStartElement(QStringLiteral("DrctDbtTxInf"));
  xml.writeStartElement(QStringLiteral("PmtId"));
  Text(xml, "EndToEndId", SepaText::Identificador(a.idExtremo));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("InstdAmt"));
  xml.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
  xml.writeCharacters(Amount(a.importe));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("DrctDbtTx"));
  xml.writeStartElement(QStringLiteral("MndtRltdInf"));
  Text(xml, "MndtId", SepaText::Identificador(a.mandato));
  Text(xml, "DtOfSgntr", IsoDate(a.fechaFirma));
  xml.writeEndElement();
  xml.writeEndElement();
  Agent(xml, "DbtrAgt", a.bicDeudor);
  Party(xml, "Dbtr", a.nombreDeudor);
  Account(xml, "DbtrAcct", a.ibanDeudor);
  const QString remittance = SepaText::Texto(a.concepto, kTextLength);
  // A concept with no SEPA character leaves out RmtInf altogether rather than writing an empty
  // Ustrd.
  if (!remittance.isEmpty()) {
    xml.writeStartElement(QStringLiteral("RmtInf"));
    Text(xml, "Ustrd", remittance);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

using TBlockKey = std::pair<QDate, TSecuencia>;

void Block(QXmlStreamWriter& xml, const TRemittance& r, const TBlockKey& key,
           const std::vector<const TDebit*>& debits, int number) {
  Currency sum;
  // The sum is built from rounded amounts, so CtrlSum matches the InstdAmt values below: 1.004 and
  // 2.004 give 1.00 + 2.00 = 3.00, not 3.01.
  for (const TDebit* a : debits) sum += ACentimos(a->importe);
  xml.writeStartElement(QStringLiteral("PmtInf"));
  // The message id reduced with 31 as its limit, then a dash and the block number in three digits:
  // message R1, block 2 gives R1-002.
  Text(xml, "PmtInfId",
       SepaText::Identificador(r.idMensaje, 31) + QStringLiteral("-%1").arg(number, 3, 10, QLatin1Char('0')));
  Text(xml, "PmtMtd", QStringLiteral("DD"));
  Text(xml, "NbOfTxs", QString::number(debits.size()));
  Text(xml, "CtrlSum", Amount(sum));
  xml.writeStartElement(QStringLiteral("PmtTpInf"));
  xml.writeStartElement(QStringLiteral("SvcLvl"));
  Text(xml, "Cd", QStringLiteral("SEPA"));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("LclInstrm"));
  Text(xml, "Cd", r.plazoReducido ? QStringLiteral("COR1") : QStringLiteral("CORE"));
  xml.writeEndElement();
  Text(xml, "SeqTp", CodigoSecuencia(key.second));
  xml.writeEndElement();
  Text(xml, "ReqdColltnDt", IsoDate(key.first));
  Party(xml, "Cdtr", r.nombreAcreedor);
  Account(xml, "CdtrAcct", r.ibanAcreedor);
  Agent(xml, "CdtrAgt", r.bicAcreedor);
  Text(xml, "ChrgBr", QStringLiteral("SLEV"));
  xml.writeStartElement(QStringLiteral("CdtrSchmeId"));
  OtherId(xml, "PrvtId", r.identificadorAcreedor, true);
  xml.writeEndElement();
  for (const TDebit* a : debits) Transaction(xml, *a);
  xml.writeEndElement();
}

}  // namespace

// Checks run in order and only the first problem is returned. An amount that rounds to no cents is
// refused: 0.004 is raw 40, and (40 + 50) / 100 * 100 = 0.
QString ProblemaAdeudo(const TDebit& a) {
  if (SepaText::Texto(a.nombreDeudor, kNameLength).isEmpty())
    return NoSepaCharacter(QStringLiteral("El nombre del titular"), a.nombreDeudor);
  if (SepaText::Identificador(a.mandato).isEmpty())
    return NoSepaCharacter(QStringLiteral("La referencia del mandato"), a.mandato);
  if (!IbanForm(a.ibanDeudor))
    return QStringLiteral("El IBAN del titular «%1» no tiene la forma de un IBAN").arg(a.ibanDeudor.left(40));
  if (!a.fechaFirma.isValid()) return QStringLiteral("Falta la fecha de firma del mandato");
  if (!a.fechaCobro.isValid()) return QStringLiteral("Falta la fecha de cobro");
  if (ACentimos(a.importe) <= Currency()) return QStringLiteral("Importe no válido");
  return QString();
}

QString ProblemaAcreedor(const TRemittance& r) {
  if (SepaText::Texto(r.nombreAcreedor, kNameLength).isEmpty())
    return NoSepaCharacter(QStringLiteral("El nombre del acreedor"), r.nombreAcreedor);
  if (SepaText::Identificador(r.identificadorAcreedor).isEmpty())
    return NoSepaCharacter(QStringLiteral("El identificador de acreedor"), r.identificadorAcreedor);
  if (!IbanForm(r.ibanAcreedor))
    return QStringLiteral("El IBAN del acreedor «%1» no tiene la forma de un IBAN")
        .arg(r.ibanAcreedor.left(40));
  return QString();
}

Currency ACentimos(Currency value) {
  const std::int64_t raw = value.Raw();
  // Integer division truncates toward zero, so adding half a cent with the value's sign rounds
  // halves away from zero: raw 12350 gives 12400, raw -12350 gives -12400, raw 12349 gives 12300.
  const std::int64_t half = raw < 0 ? -50 : 50;
  return Currency::FromRaw((raw + half) / 100 * 100);
}

Currency ControlSum(const std::vector<TDebit>& adeudos) {
  Currency sum;
  for (const TDebit& a : adeudos) sum += ACentimos(a.importe);
  return sum;
}

QString CodigoSecuencia(TSecuencia secuencia) {
  return secuencia == TSecuencia::Primero ? QStringLiteral("FRST") : QStringLiteral("RCUR");
}

bool EsBIC(const QString& bic) {
  // Eight characters, then an optional three-character branch. Agent trims and uppercases before
  // calling; the pattern itself accepts neither spaces nor lowercase.
  static const QRegularExpression pattern(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
  return pattern.match(bic).hasMatch();
}

QByteArray Write(const TRemittance& r) {
  // Each check runs only while no problem is known, so the first one found is reported, and a
  // debit's problem is prefixed by its end-to-end id cut to 35. An empty remittance is checked
  // last.
  QString problem = ProblemaAcreedor(r);
  if (problem.isEmpty() && SepaText::Identificador(r.idMensaje).isEmpty())
    problem = QStringLiteral("Falta el identificador del mensaje");
  if (problem.isEmpty() && !r.creacion.isValid()) problem = QStringLiteral("Falta la fecha de creación");
  for (const TDebit& a : r.adeudos) {
    if (!problem.isEmpty()) break;
    problem = ProblemaAdeudo(a);
    if (problem.isEmpty() && SepaText::Identificador(a.idExtremo).isEmpty())
      problem = QStringLiteral("Falta el identificador de extremo a extremo");
    if (!problem.isEmpty()) problem = QStringLiteral("Adeudo «%1»: %2").arg(a.idExtremo.left(35), problem);
  }
  if (problem.isEmpty() && r.adeudos.empty()) problem = QStringLiteral("La remesa no tiene ningún adeudo");
  if (!problem.isEmpty()) throw Exception(QStringLiteral("No se puede escribir el archivo SEPA: ") + problem);
  QByteArray out;
  // An estimate of about 900 bytes a debit; the buffer grows past it when needed.
  out.reserve(static_cast<qsizetype>(r.adeudos.size()) * 900 + 2048);
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("Document"));
  xml.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"));
  xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
  xml.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
  xml.writeStartElement(QStringLiteral("GrpHdr"));
  Text(xml, "MsgId", SepaText::Identificador(r.idMensaje));
  Text(xml, "CreDtTm", r.creacion.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
  Text(xml, "NbOfTxs", QString::number(r.adeudos.size()));
  // Both totals cover every debit, so they equal the sums of the blocks' NbOfTxs and CtrlSum.
  Text(xml, "CtrlSum", Amount(ControlSum(r.adeudos)));
  xml.writeStartElement(QStringLiteral("InitgPty"));
  Text(xml, "Nm", SepaText::Texto(r.nombreAcreedor, kNameLength));
  OtherId(xml, "OrgId", r.identificadorAcreedor, false);
  xml.writeEndElement();
  xml.writeEndElement();

  // std::map orders keys by date and then by sequence, so blocks come by date, with Primero before
  // Recurrente on the same day, numbered from 1 in that order. The pointers stay valid because
  // r.adeudos is not changed while writing.
  std::map<TBlockKey, std::vector<const TDebit*>> blocks;
  for (const TDebit& a : r.adeudos) blocks[{a.fechaCobro, a.secuencia}].push_back(&a);
  int number = 0;
  for (const auto& [key, debits] : blocks) Block(xml, r, key, debits, ++number);

  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

}  // namespace Pain008
