/*
 * Writes a SEPA direct-debit collection as a pain.008.001.02 XML message. Escribe writes the group
 * header with the count and control sum of all debits. It then groups the debits by collection
 * date and sequence type and writes one payment block per group, in the map's key order. Block
 * writes the creditor data shared by its group, and Transaction writes one debit. Amounts are
 * rounded to cents by ACentimos both in each transaction and in every control sum, so each sum
 * equals the total of the amounts it lists.
 */
#include "App/CodiComu/sepa/Pain008.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <map>

#include "App/CodiComu/sepa/SepaText.h"

namespace Pain008 {

namespace {

constexpr int kNameLength = 70;
constexpr int kTextLength = 140;

// Currency raw units are hundredths of a cent. Raw 123456 rounds to 123500, giving 1235 cents,
// which prints as "12.35".
QString Amount(Currency value) {
  const std::int64_t cents = ACentimos(value).Raw() / 100;
  return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString IsoDate(const QDate& date) { return date.toString(Qt::ISODate); }

// After upper-casing, everything but letters and digits is dropped: "es91 2100-0418" gives
// "ES9121000418".
QString Iban(const QString& iban) {
  QString text = iban.toUpper();
  text.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
  return text;
}

void Text(QXmlStreamWriter& xml, const char* name, const QString& value) {
  xml.writeTextElement(QString::fromLatin1(name), value);
}

// A code that fails EsBIC, an empty one included, is written as Othr/Id NOTPROVIDED instead of a
// BIC element.
void Agent(QXmlStreamWriter& xml, const char* name, const QString& bic) {
  xml.writeStartElement(QString::fromLatin1(name));
  xml.writeStartElement(QStringLiteral("FinInstnId"));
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
  Text(xml, "Nm", SepaText::Texto(partyName, kNameLength));
  xml.writeEndElement();
}

// Id/<kind>/Othr/Id, with the scheme name SEPA in the scheme identifier.
void OtherId(QXmlStreamWriter& xml, const char* kind, const QString& id, bool sepaScheme) {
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

void Transaction(QXmlStreamWriter& xml, const TAdeudo& a) {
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
  // The remittance element is left out when the cleaned concept is empty.
  const QString remittance = SepaText::Texto(a.concepto, kTextLength);
  if (!remittance.isEmpty()) {
    xml.writeStartElement(QStringLiteral("RmtInf"));
    Text(xml, "Ustrd", remittance);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

using TBlockKey = std::pair<QDate, TSecuencia>;

void Block(QXmlStreamWriter& xml, const TRemesa& r, const TBlockKey& key,
           const std::vector<const TAdeudo*>& debits, int number) {
  Currency sum;
  for (const TAdeudo* a : debits) sum += ACentimos(a->importe);
  xml.writeStartElement(QStringLiteral("PmtInf"));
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
  // Uses COR1 when plazoReducido is set, and CORE otherwise.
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
  for (const TAdeudo* a : debits) Transaction(xml, *a);
  xml.writeEndElement();
}

}  // namespace

// Rounds half away from zero to a multiple of 100 raw units, that is whole cents. Integer division
// truncates toward zero, so the half is signed to match: 12350 gives 12400, 12349 gives 12300 and
// -12350 gives -12400.
Currency ACentimos(Currency value) {
  const std::int64_t raw = value.Raw();
  const std::int64_t half = raw < 0 ? -50 : 50;
  return Currency::FromRaw((raw + half) / 100 * 100);
}

// Sums the rounded amounts rather than the raw ones, matching what Amount prints for each
// transaction.
Currency SumaControl(const std::vector<TAdeudo>& adeudos) {
  Currency sum;
  for (const TAdeudo& a : adeudos) sum += ACentimos(a.importe);
  return sum;
}

QString CodigoSecuencia(TSecuencia secuencia) {
  // Every sequence other than Primero is written as RCUR.
  return secuencia == TSecuencia::Primero ? QStringLiteral("FRST") : QStringLiteral("RCUR");
}

bool EsBIC(const QString& bic) {
  // Accepts 8 or 11 characters. The first six are letters, the seventh is a letter or a digit from
  // 2 to 9, the eighth is not "O", and an optional three alphanumerics follow. The input must
  // already be trimmed and upper-case, which Agent does before calling.
  static const QRegularExpression pattern(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
  return pattern.match(bic).hasMatch();
}

QByteArray Escribe(const TRemesa& r) {
  QByteArray out;
  // Only a capacity hint: about 900 bytes per debit plus 2048 for the header.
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
  Text(xml, "CtrlSum", Amount(SumaControl(r.adeudos)));
  xml.writeStartElement(QStringLiteral("InitgPty"));
  Text(xml, "Nm", SepaText::Texto(r.nombreAcreedor, kNameLength));
  // The initiating party's id is written without the SEPA scheme name, unlike CdtrSchmeId in each
  // block.
  OtherId(xml, "OrgId", r.identificadorAcreedor, false);
  xml.writeEndElement();
  xml.writeEndElement();

  std::map<TBlockKey, std::vector<const TAdeudo*>> blocks;
  // The pointers point into r.adeudos, which is not changed while blocks is in use. The map orders
  // blocks by date and then by TSecuencia order, and debits keep their input order within a block.
  for (const TAdeudo& a : r.adeudos) blocks[{a.fechaCobro, a.secuencia}].push_back(&a);
  int number = 0;
  // Blocks are numbered from 1 in map order, and that number feeds PmtInfId.
  for (const auto& [key, debits] : blocks) Block(xml, r, key, debits, ++number);

  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

}  // namespace Pain008
