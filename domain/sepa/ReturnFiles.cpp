/*
 * Turns a bank's return file into a TReturnFile with one TReturn per returned or rejected debit.
 * Read chooses the encoding (a UTF-16 or UTF-8 mark, or UTF-16 recognised by its zero bytes). It
 * then chooses the format by the first non-blank character: '<' goes through XmlTree to the
 * pain.002 or camt.054 reader, and anything else goes to the reader of 162-character AEB records.
 * A bad field is kept in its return's error and reading goes on. An unknown kind of file or a
 * record that is too long throws Exception, while a record that is too short ends the reading.
 * Norma19Record writes a 5680 record where ReadNorma19 reads it.
 */
#include "domain/sepa/ReturnFiles.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "domain/sepa/XmlTree.h"
#include "platform/core/Exceptions.h"

namespace ReturnFiles {

namespace {

using XmlTree::TElement;

constexpr int kRecord = 162;
// The longest texts the ISO formats allow in the fields kept.
constexpr int kIdLength = 35;     // Max35Text: end-to-end id, status id, servicer reference
constexpr int kReasonLength = 4;  // ExternalStatusReason1Code / ExternalReturnReason1Code
const QString kWhat = QStringLiteral("El archivo de devoluciones");

[[noreturn]] void NotAReturnFile(const QString& why) {
  throw Exception(QStringLiteral("No es un fichero de devoluciones reconocido: ") + why);
}

// ----- the old AEB format

QString Slice(const QByteArray& record, int from, int length) {
  // Positions count from 1, as in the record layout: Slice(record, 17, 12) takes characters 17 to
  // 28, read as Latin-1 and trimmed.
  return QString::fromLatin1(record.mid(from - 1, length)).trimmed();
}

QDate DdMmYy(const QString& text) {
  const QDate date = QDate::fromString(text, QStringLiteral("ddMMyy"));
  // The year is parsed in the 1900s and moved a century when below 1970: yy 00 to 69 become 2000
  // to 2069, and 70 to 99 stay as they are. An invalid text gives a null date.
  return date.isValid() ? date.addYears(date.year() < 1970 ? 100 : 0) : QDate();
}

// A line of nothing but blanks and control characters (a DOS end-of-file mark).
bool IsBlankRecord(const QByteArray& record) {
  for (const char c : record) {
    // Bytes are compared unsigned, so a byte of 0x80 or above, a Latin-1 letter, is never blank;
    // every byte up to the space is blank.
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

bool IsRecordCode(const QByteArray& record) {
  return record.size() >= 2 && record.at(0) == '5' && record.at(1) >= '0' && record.at(1) <= '9';
}

// The ten digits of cents at positions 89-98; a zero or anything but digits is refused.
void Norma19Amount(const QByteArray& record, TReturn& d) {
  // Bytes 88 to 97 are positions 89 to 98. The digits 0000012345 are 12345 cents, stored as raw
  // 1234500 (123.45). NUL bytes show as ? in the message.
  QByteArray digits = record.mid(88, 10);
  bool allDigits = digits.size() == 10;
  for (const char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
  const qint64 cents = allDigits ? digits.toLongLong() : 0;
  if (!allDigits)
    d.error = QStringLiteral("Importe no válido («%1»)")
                  .arg(QString::fromLatin1(digits.replace('\0', '?')).trimmed());
  else if (cents == 0)
    d.error = QStringLiteral("Importe no válido (cero)");
  else
    d.importe = Currency::FromRaw(cents * 100);
}

TReturnFile ReadNorma19(const QByteArray& content) {
  TReturnFile file;
  // Records come one a line, or one after another without line breaks.
  QList<QByteArray> records;
  // Without any line break, the content is cut into 162-byte slices; a last slice shorter than
  // that ends the reading as a short record.
  if (content.contains('\n')) {
    records = content.split('\n');
  } else {
    for (qsizetype at = 0; at < content.size(); at += kRecord) records << content.mid(at, kRecord);
  }
  // The date of the latest 5180 record goes to each 5680 record after it; a 5680 record before any
  // 5180 gets a null date.
  QDate fileDate;
  int number = 0;
  for (QByteArray record : records) {
    if (record.endsWith('\r')) record.chop(1);
    if (IsBlankRecord(record)) continue;
    ++number;
    if (!IsRecordCode(record)) {
      // A first record without a code means another kind of file. A later one means a damaged
      // file, shown by its first four bytes percent-encoded.
      if (number == 1)
        NotAReturnFile(QStringLiteral("no es un XML ni un archivo de registros de la Norma 19"));
      throw Exception(
          QStringLiteral("El registro %1 del archivo de devoluciones no es de la Norma 19 (empieza por «%2»)")
              .arg(number)
              .arg(QString::fromLatin1(record.left(4).toPercentEncoding(" "))));
    }
    // Reading stops here: the returns read so far come back with this record's number in
    // registroCorto, and later records are not read.
    if (record.size() < kRecord) {
      file.registroCorto = number;
      return file;
    }
    if (record.size() > kRecord)
      throw Exception(
          QStringLiteral(
              "El registro %1 del archivo de devoluciones tiene %2 caracteres; los de la Norma 19 tienen %3")
              .arg(number)
              .arg(record.size())
              .arg(kRecord));
    const QString code = Slice(record, 1, 4);
    if (code == QLatin1String("5180")) fileDate = DdMmYy(Slice(record, 17, 6));
    // Only 5680 records are returns; a 5180 record gives its date first, and every other code is
    // skipped.
    if (code != QLatin1String("5680")) continue;
    TReturn d;
    d.referenciaCliente = Slice(record, 17, 12);
    d.nombre = Slice(record, 29, 40);
    d.cuenta = Slice(record, 69, 20);
    Norma19Amount(record, d);
    d.codigoDevolucion = Slice(record, 99, 6);
    d.referenciaInterna = Slice(record, 105, 10);
    d.motivo = Slice(record, 155, 1);
    d.fecha = fileDate;
    file.devoluciones.push_back(d);
  }
  return file;
}

// ----- the ISO formats

// A field no longer than the format allows; a longer one is cut and the return refused.
QString Field(const QString& text, int maxLength, const QString& name, TReturn& d) {
  // Only the first problem of a return is kept. The text is still cut, so a 40-character id keeps
  // its first 35 characters.
  if (text.size() <= maxLength) return text;
  if (d.error.isEmpty())
    d.error = QStringLiteral("%1 demasiado largo (%2 caracteres; como máximo %3)")
                  .arg(name)
                  .arg(text.size())
                  .arg(maxLength);
  return text.left(maxLength);
}

// An amount as ISO writes it: digits with at most two decimals (more only when zeros),
// in euros, above zero. Absent, it stays zero and the return is matched by its id.
void IsoAmount(const TElement* amount, TReturn& d) {
  if (amount == nullptr) return;
  // Up to 13 whole digits, then one or two decimals followed by at most three zeros: 12.5 and
  // 12.50000 pass, while 12.505 and 1,5 do not.
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,13}(\\.[0-9]{1,2}0{0,3})?$"));
  const QString text = amount->text.trimmed();
  const std::optional<Currency> value =
      pattern.match(text).hasMatch() ? Currency::TryParse(text) : std::optional<Currency>();
  if (!value) {
    d.error = QStringLiteral("Importe no válido («%1»)").arg(text.left(30));
  } else if (*value <= Currency()) {
    d.error = QStringLiteral("Importe no válido (cero)");
  } else if (!amount->currency.isEmpty() && amount->currency != QLatin1String("EUR")) {
    d.error = QStringLiteral("Importe en una moneda que no es el euro («%1»)").arg(amount->currency.left(10));
  } else {
    d.importe = *value;
  }
}

QDate IsoDay(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

void ReadPain002(const TElement& report, TReturnFile& file) {
  const QDate date = IsoDay(report.Text(QStringLiteral("GrpHdr/CreDtTm")));
  // A group status of RJCT rejects every block. A reason falls back from the transaction to its
  // block and then to the group.
  const bool groupRejected = report.Text(QStringLiteral("OrgnlGrpInfAndSts/GrpSts")) == QLatin1String("RJCT");
  const QString groupReason = report.Text(QStringLiteral("OrgnlGrpInfAndSts/StsRsnInf/Rsn/Cd"));
  report.Each(QStringLiteral("OrgnlPmtInfAndSts"), [&](const TElement& block) {
    const bool blockRejected =
        groupRejected || block.Text(QStringLiteral("PmtInfSts")) == QLatin1String("RJCT");
    const QString blockReason = block.Text(QStringLiteral("StsRsnInf/Rsn/Cd"));
    for (const TElement& tx : block.children) {
      if (tx.name != QLatin1String("TxInfAndSts")) continue;
      const QString status = tx.Text(QStringLiteral("TxSts"));
      // A transaction is taken when its status is RJCT, or when it has no status and its block or
      // group was rejected; accepted and pending transactions are skipped.
      if (status != QLatin1String("RJCT") && !(status.isEmpty() && blockRejected)) continue;
      TReturn d;
      d.idExtremo = Field(tx.Text(QStringLiteral("OrgnlEndToEndId")), kIdLength,
                          QStringLiteral("Identificador de extremo a extremo"), d);
      d.referenciaInterna =
          Field(tx.Text(QStringLiteral("StsId")), kIdLength, QStringLiteral("Identificador de estado"), d);
      d.codigoDevolucion = QStringLiteral("RJCT");
      IsoAmount(tx.Find({QStringLiteral("OrgnlTxRef"), QStringLiteral("Amt"), QStringLiteral("InstdAmt")}),
                d);
      QString reason = tx.Text(QStringLiteral("StsRsnInf/Rsn/Cd"));
      if (reason.isEmpty()) reason = blockReason.isEmpty() ? groupReason : blockReason;
      d.motivo = Field(reason, kReasonLength, QStringLiteral("Código de motivo"), d);
      const QDate collection = IsoDay(tx.Text(QStringLiteral("OrgnlTxRef/ReqdColltnDt")));
      // The report's creation day is used when it can be read; otherwise the day the debit was to
      // be collected.
      d.fecha = date.isValid() ? date : collection;
      file.devoluciones.push_back(d);
    }
  });
}

void ReadCamt054(const TElement& notification, TReturnFile& file) {
  notification.Each(QStringLiteral("Ntry"), [&](const TElement& entry) {
    // The booking date, or the value date when there is none, is given to every transaction of the
    // entry.
    QDate date = IsoDay(entry.Text(QStringLiteral("BookgDt/Dt")));
    if (!date.isValid()) date = IsoDay(entry.Text(QStringLiteral("ValDt/Dt")));
    entry.Each(QStringLiteral("TxDtls"), [&](const TElement& tx) {
      // Only details with return information are returns; the notification's other movements are
      // ignored.
      if (tx.Find({QStringLiteral("RtrInf")}) == nullptr) return;
      TReturn d;
      d.idExtremo = Field(tx.Text(QStringLiteral("Refs/EndToEndId")), kIdLength,
                          QStringLiteral("Identificador de extremo a extremo"), d);
      d.referenciaInterna = Field(tx.Text(QStringLiteral("Refs/AcctSvcrRef")), kIdLength,
                                  QStringLiteral("Referencia del banco"), d);
      d.codigoDevolucion = QStringLiteral("RTRN");
      // The instructed amount is preferred, then the transaction amount, then the detail's own
      // Amt.
      const TElement* amount =
          tx.Find({QStringLiteral("AmtDtls"), QStringLiteral("InstdAmt"), QStringLiteral("Amt")});
      if (amount == nullptr)
        amount = tx.Find({QStringLiteral("AmtDtls"), QStringLiteral("TxAmt"), QStringLiteral("Amt")});
      if (amount == nullptr) amount = tx.Find({QStringLiteral("Amt")});
      IsoAmount(amount, d);
      d.motivo = Field(tx.Text(QStringLiteral("RtrInf/Rsn/Cd")), kReasonLength,
                       QStringLiteral("Código de motivo"), d);
      d.fecha = date;
      file.devoluciones.push_back(d);
    });
  });
}

TReturnFile ReadIso(const TElement& root) {
  TReturnFile file;
  // The root holds the document element as its first child; the message element inside that one
  // chooses the reader.
  const TElement* document = root.children.empty() ? nullptr : &root.children.front();
  if (document == nullptr) NotAReturnFile(QStringLiteral("el XML no tiene ningún elemento"));
  if (const TElement* report = document->Find({QStringLiteral("CstmrPmtStsRpt")})) {
    file.formato = TFormato::Pain002;
    ReadPain002(*report, file);
  } else if (const TElement* notification = document->Find({QStringLiteral("BkToCstmrDbtCdtNtfctn")})) {
    file.formato = TFormato::Camt054;
    ReadCamt054(*notification, file);
  } else if (document->Find({QStringLiteral("CstmrDrctDbtInitn")})) {
    NotAReturnFile(QStringLiteral("es una remesa de adeudos (pain.008), el archivo que se envía al banco"));
  } else if (document->name.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
    NotAReturnFile(QStringLiteral("es una página web (HTML)"));
  } else {
    const QString inner =
        document->children.empty() ? QString() : QLatin1Char('/') + document->children.front().name;
    NotAReturnFile(
        QStringLiteral("es un XML «%1»; se esperaba un informe de estado pain.002 o una notificación "
                       "camt.054")
            .arg((document->name + inner).left(80)));
  }
  return file;
}

// ----- the encoding

// A web page (an error page saved by the browser instead of the bank's file).
bool IsHtml(QStringView start) {
  // Both callers have already dropped leading blanks; only the first 64 characters are compared,
  // without regard to case.
  const QStringView head = start.left(64);
  return head.startsWith(QLatin1String("<!doctype html"), Qt::CaseInsensitive) ||
         head.startsWith(QLatin1String("<html"), Qt::CaseInsensitive);
}

TReturnFile ReadXml(const QString& text) {
  if (IsHtml(text)) NotAReturnFile(QStringLiteral("es una página web (HTML)"));
  return ReadIso(XmlTree::Read(text, kWhat));
}

TReturnFile ReadXml(const QByteArray& bytes) {
  if (IsHtml(QString::fromLatin1(bytes.left(64)))) NotAReturnFile(QStringLiteral("es una página web (HTML)"));
  return ReadIso(XmlTree::Read(bytes, kWhat));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The byte order of UTF-16 text without a byte-order mark: nearly every other byte zero.
std::optional<QStringDecoder::Encoding> Utf16WithoutMark(const QByteArray& bytes) {
  // Up to 64 pairs (128 bytes) are looked at, and at least 2 pairs are needed. A pair counts when
  // exactly one of its bytes is zero. With 64 pairs, 58 odd-zero pairs give 580 >= 576 and choose
  // UTF-16LE. Text without zero bytes gets neither.
  const qsizetype pairs = std::min<qsizetype>(bytes.size() / 2, 64);
  if (pairs < 2) return std::nullopt;
  int evenZero = 0;
  int oddZero = 0;
  for (qsizetype i = 0; i < pairs; ++i) {
    const bool even = bytes.at(2 * i) == '\0';
    const bool odd = bytes.at(2 * i + 1) == '\0';
    if (even && !odd) ++evenZero;
    if (odd && !even) ++oddZero;
  }
  if (oddZero * 10 >= pairs * 9) return QStringDecoder::Utf16LE;
  if (evenZero * 10 >= pairs * 9) return QStringDecoder::Utf16BE;
  return std::nullopt;
}

TReturnFile ReadUtf16(const QByteArray& bytes, QStringDecoder::Encoding encoding) {
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) NotAReturnFile(QStringLiteral("el texto UTF-16 no es válido"));
  const QStringView rest = QStringView(text).trimmed();
  if (rest.isEmpty()) NotAReturnFile(QStringLiteral("el archivo está vacío"));
  // The decoded text goes on as XML; the trimmed view serves only this test, and the old format
  // gets the whole text.
  if (rest.startsWith(QLatin1Char('<'))) return ReadXml(rest.toString());
  // The old format is plain Latin-1; a character beyond it stays a character.
  return ReadNorma19(text.toLatin1());
}

// The old format counts one byte a character (Latin-1); a file saved as UTF-8 has its
// accented letters turned back into one byte each, so that its records keep 162.
QByteArray OneByteACharacter(const QByteArray& bytes) {
  // Pure ASCII is returned untouched. Otherwise the bytes are decoded as UTF-8 and each character
  // is made one byte. Bytes that are not valid UTF-8 are taken to be one byte a character already
  // and are kept.
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return bytes;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? bytes : text.toLatin1();
}

}  // namespace

TReturnFile Read(const QByteArray& contenido) {
  if (contenido.size() > kTamanoMaximo)
    throw Exception(QStringLiteral("El archivo de devoluciones es demasiado grande (más de %1 MB)")
                        .arg(kTamanoMaximo / (1024 * 1024)));
  // A UTF-16 mark decides the byte order and is dropped; a UTF-8 mark is dropped and the rest is
  // read as bytes.
  if (contenido.startsWith("\xFF\xFE")) return ReadUtf16(contenido.mid(2), QStringDecoder::Utf16LE);
  if (contenido.startsWith("\xFE\xFF")) return ReadUtf16(contenido.mid(2), QStringDecoder::Utf16BE);
  const QByteArray bytes = contenido.startsWith("\xEF\xBB\xBF") ? contenido.mid(3) : contenido;
  if (const auto encoding = Utf16WithoutMark(bytes)) return ReadUtf16(bytes, *encoding);
  qsizetype start = 0;
  while (start < bytes.size() && IsBlank(bytes.at(start))) ++start;
  if (start == bytes.size()) NotAReturnFile(QStringLiteral("el archivo está vacío"));
  if (bytes.at(start) == '<') return ReadXml(bytes.mid(start));
  return ReadNorma19(OneByteACharacter(bytes));
}

// Fields sit where ReadNorma19 reads them: NIF suffix at 5, reference at 17, name at 29, account
// at 69, amount at 89, return code at 99, internal reference at 105, then forty blanks, the reason
// at 155, and blanks up to 162.
QByteArray Norma19Record(const TReturn& d, const QString& nifSufijo) {
  const auto field = [](const QString& text, int length) {
    // Each text is cut to its width and padded with spaces, so every field keeps its place even
    // when it is empty or too long.
    return text.left(length).leftJustified(length, QLatin1Char(' ')).toLatin1();
  };
  // Raw 1234500 gives 12345 cents, written 0000012345.
  const qint64 cents = d.importe.Raw() / 100;
  QByteArray record = "5680" + field(nifSufijo, 12) + field(d.referenciaCliente, 12) + field(d.nombre, 40) +
                      field(d.cuenta, 20) + QByteArray::number(cents).rightJustified(10, '0') +
                      field(d.codigoDevolucion, 6) + field(d.referenciaInterna, 10) + field(QString(), 40) +
                      field(d.motivo, 1);
  return record.leftJustified(kRecord, ' ');
}

}  // namespace ReturnFiles
