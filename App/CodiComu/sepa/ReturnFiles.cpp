/*
 * Reads bank return files into a list of TDevolucion and writes Norma 19 return records. Lee looks
 * at the first 512 bytes: content not starting with "<" is read as fixed-width 162-byte Norma 19
 * records. Otherwise the XML is parsed into a TElement tree. It is read as a pain.002 status
 * report when the document element has a CstmrPmtStsRpt child, and as camt.054 when it does not.
 * Rejections from pain.002 are coded RJCT and returns from camt.054 RTRN. RegistroNorma19 writes a
 * 5680 record with the same field positions that ReadNorma19 reads.
 */
#include "App/CodiComu/sepa/ReturnFiles.h"

#include <QXmlStreamReader>
#include <functional>

#include "platform/core/Exceptions.h"

namespace ReturnFiles {

namespace {

constexpr int kRecord = 162;

// Positions are 1-based, as in the record layout: Slice(record, 17, 6) takes bytes 17 to 22,
// trimmed.
QString Slice(const QByteArray& record, int from, int length) {
  return QString::fromLatin1(record.mid(from - 1, length)).trimmed();
}

QDate DdMmYy(const QString& text) {
  const QDate date = QDate::fromString(text, QStringLiteral("ddMMyy"));
  // QDate reads "yy" as 19yy, so years before 1970 move forward a century: "150321" gives
  // 2015-03-21 and "850321" stays 1985-03-21.
  return date.isValid() ? date.addYears(date.year() < 1970 ? 100 : 0) : QDate();
}

TArchivo ReadNorma19(const QByteArray& content) {
  TArchivo file;
  // Records come one a line, or one after another without line breaks.
  QList<QByteArray> records;
  // If any newline is present, each line is a record. Otherwise the content is cut every 162
  // bytes.
  if (content.contains('\n')) {
    records = content.split('\n');
  } else {
    for (qsizetype at = 0; at < content.size(); at += kRecord) records << content.mid(at, kRecord);
  }
  QDate fileDate;
  int number = 0;
  for (QByteArray record : records) {
    // The carriage return of CRLF files is removed, and blank lines are skipped without being
    // counted.
    if (record.endsWith('\r')) record.chop(1);
    if (record.trimmed().isEmpty()) continue;
    ++number;
    // A short record stops reading. registroCorto holds its 1-based number among the non-blank
    // records, and the returns already collected are kept.
    if (record.size() < kRecord) {
      file.registroCorto = number;
      return file;
    }
    const QString code = Slice(record, 1, 4);
    // A 5180 record sets the date for the 5680 records after it. A 5680 record before any 5180
    // gets an invalid date.
    if (code == QLatin1String("5180")) fileDate = DdMmYy(Slice(record, 17, 6));
    if (code != QLatin1String("5680")) continue;
    TDevolucion d;
    d.referenciaCliente = Slice(record, 17, 12);
    d.nombre = Slice(record, 29, 40);
    d.cuenta = Slice(record, 69, 20);
    // The field is a whole number of cents, and raw units are hundredths of a cent: "0000001250"
    // gives 12.50. Text that is not a number gives 0.
    d.importe = Currency::FromRaw(Slice(record, 89, 10).toLongLong() * 100);
    d.codigoDevolucion = Slice(record, 99, 6);
    d.referenciaInterna = Slice(record, 105, 10);
    d.motivo = Slice(record, 155, 1);
    d.fecha = fileDate;
    file.devoluciones.push_back(d);
  }
  return file;
}

// A small reader of one XML element tree: the text of the descendants by path.
struct TElement {
  QString name;
  QString text;
  QString currency;
  std::vector<TElement> children;

  // Matches one path segment per child level. When several children share a name, it searches
  // depth-first and returns the first one whose subtree has the rest of the path.
  const TElement* Find(const QStringList& path, int from = 0) const {
    if (from == path.size()) return this;
    for (const TElement& child : children) {
      if (child.name == path.at(from)) {
        if (const TElement* found = child.Find(path, from + 1)) return found;
      }
    }
    return nullptr;
  }
  QString Text(const QString& path) const {
    const TElement* e = Find(path.split(QLatin1Char('/')));
    return e ? e->text.trimmed() : QString();
  }
  // Visits every descendant named wanted in document order, including those nested inside a match.
  void Each(const QString& wanted, const std::function<void(const TElement&)>& each) const {
    for (const TElement& child : children) {
      if (child.name == wanted) each(child);
      child.Each(wanted, each);
    }
  }
};

TElement ParseXml(const QByteArray& content) {
  QXmlStreamReader xml(content);
  TElement root;
  // New children are only added to the element on top of the stack, and none of its children are
  // on the stack at that moment. A reallocation of its children vector therefore never invalidates
  // a stacked pointer.
  std::vector<TElement*> stack{&root};
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      TElement child;
      child.name = xml.name().toString();
      child.currency = xml.attributes().value(QStringLiteral("Ccy")).toString();
      stack.back()->children.push_back(std::move(child));
      stack.push_back(&stack.back()->children.back());
    } else if (xml.isEndElement()) {
      stack.pop_back();
    } else if (xml.isCharacters()) {
      // Text pieces are concatenated, including the whitespace between child elements; Text trims
      // the result.
      stack.back()->text += xml.text();
    }
  }
  if (xml.hasError())
    throw Exception(QStringLiteral("El archivo de devoluciones no es un XML válido (línea %1): %2")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
  return root;
}

// An amount that does not parse becomes a default-constructed Currency.
Currency Amount(const QString& text) { return Currency::TryParse(text).value_or(Currency()); }

// Only the first ten characters are read, so a date-time such as "yyyy-mm-ddThh:mm:ss" yields its
// day.
QDate IsoDay(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

void ReadPain002(const TElement& report, TArchivo& file) {
  const QDate date = IsoDay(report.Text(QStringLiteral("GrpHdr/CreDtTm")));
  // A rejection of the whole group marks every block as rejected.
  const bool groupRejected = report.Text(QStringLiteral("OrgnlGrpInfAndSts/GrpSts")) == QLatin1String("RJCT");
  const QString groupReason = report.Text(QStringLiteral("OrgnlGrpInfAndSts/StsRsnInf/Rsn/Cd"));
  report.Each(QStringLiteral("OrgnlPmtInfAndSts"), [&](const TElement& block) {
    const bool blockRejected =
        groupRejected || block.Text(QStringLiteral("PmtInfSts")) == QLatin1String("RJCT");
    const QString blockReason = block.Text(QStringLiteral("StsRsnInf/Rsn/Cd"));
    for (const TElement& tx : block.children) {
      if (tx.name != QLatin1String("TxInfAndSts")) continue;
      const QString status = tx.Text(QStringLiteral("TxSts"));
      // A transaction is taken when its own status is RJCT, or when it has no status and its block
      // or group is rejected. Any other status is skipped.
      if (status != QLatin1String("RJCT") && !(status.isEmpty() && blockRejected)) continue;
      TDevolucion d;
      d.idExtremo = tx.Text(QStringLiteral("OrgnlEndToEndId"));
      d.referenciaInterna = tx.Text(QStringLiteral("StsId"));
      d.codigoDevolucion = QStringLiteral("RJCT");
      d.importe = Amount(tx.Text(QStringLiteral("OrgnlTxRef/Amt/InstdAmt")));
      d.motivo = tx.Text(QStringLiteral("StsRsnInf/Rsn/Cd"));
      // The reason falls back from the transaction to the block and then to the group.
      if (d.motivo.isEmpty()) d.motivo = blockReason.isEmpty() ? groupReason : blockReason;
      const QDate collection = IsoDay(tx.Text(QStringLiteral("OrgnlTxRef/ReqdColltnDt")));
      // The report's creation date is preferred; the requested collection date is used only when
      // that date is invalid.
      d.fecha = date.isValid() ? date : collection;
      file.devoluciones.push_back(d);
    }
  });
}

void ReadCamt054(const TElement& notification, TArchivo& file) {
  notification.Each(QStringLiteral("Ntry"), [&](const TElement& entry) {
    QDate date = IsoDay(entry.Text(QStringLiteral("BookgDt/Dt")));
    if (!date.isValid()) date = IsoDay(entry.Text(QStringLiteral("ValDt/Dt")));
    entry.Each(QStringLiteral("TxDtls"), [&](const TElement& tx) {
      // Only transaction details that contain return information count as returns.
      if (tx.Find({QStringLiteral("RtrInf")}) == nullptr) return;
      TDevolucion d;
      d.idExtremo = tx.Text(QStringLiteral("Refs/EndToEndId"));
      d.referenciaInterna = tx.Text(QStringLiteral("Refs/AcctSvcrRef"));
      d.codigoDevolucion = QStringLiteral("RTRN");
      // The amount is taken from the instructed amount, then the transaction amount, then the
      // plain Amt.
      QString amount = tx.Text(QStringLiteral("AmtDtls/InstdAmt/Amt"));
      if (amount.isEmpty()) amount = tx.Text(QStringLiteral("AmtDtls/TxAmt/Amt"));
      if (amount.isEmpty()) amount = tx.Text(QStringLiteral("Amt"));
      d.importe = Amount(amount);
      d.motivo = tx.Text(QStringLiteral("RtrInf/Rsn/Cd"));
      d.fecha = date;
      file.devoluciones.push_back(d);
    });
  });
}

}  // namespace

TArchivo Lee(const QByteArray& contenido) {
  // Leading whitespace is trimmed before looking for "<".
  const QByteArray start = contenido.left(512).trimmed();
  if (!start.startsWith('<')) return ReadNorma19(contenido);
  const TElement root = ParseXml(contenido);
  TArchivo file;
  const TElement* document = root.children.empty() ? nullptr : &root.children.front();
  // Content with no element gives an empty result with the default format.
  if (document == nullptr) return file;
  if (const TElement* report = document->Find({QStringLiteral("CstmrPmtStsRpt")})) {
    file.formato = TFormato::Pain002;
    ReadPain002(*report, file);
  } else {
    // Any XML without CstmrPmtStsRpt is marked camt.054, even when it has no notification; in that
    // case it has no returns.
    file.formato = TFormato::Camt054;
    if (const TElement* notification = document->Find({QStringLiteral("BkToCstmrDbtCdtNtfctn")}))
      ReadCamt054(*notification, file);
  }
  return file;
}

QByteArray RegistroNorma19(const TDevolucion& d, const QString& nifSufijo) {
  const auto field = [](const QString& text, int length) {
    // Each text field is cut or right-padded with spaces to exactly its width, then encoded as
    // Latin-1.
    return text.left(length).leftJustified(length, QLatin1Char(' ')).toLatin1();
  };
  // Raw units go down to whole cents by truncation.
  const qint64 cents = d.importe.Raw() / 100;
  // The amount is zero-padded on the left to 10 digits, and bytes 115 to 154 are blank, as
  // ReadNorma19 expects.
  QByteArray record = "5680" + field(nifSufijo, 12) + field(d.referenciaCliente, 12) + field(d.nombre, 40) +
                      field(d.cuenta, 20) + QByteArray::number(cents).rightJustified(10, '0') +
                      field(d.codigoDevolucion, 6) + field(d.referenciaInterna, 10) + field(QString(), 40) +
                      field(d.motivo, 1);
  // The record is padded with spaces to the full 162 bytes.
  return record.leftJustified(kRecord, ' ');
}

}  // namespace ReturnFiles
