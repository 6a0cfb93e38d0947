/*
 * Reads OpenDocument spreadsheets. The constructor takes content.xml from the zip once, keeps its
 * bytes and collects the sheet names in document order. Each Read parses those bytes again through
 * TBoundedXml until the named sheet ends. In it, CellText gathers a cell's text, CellValue types
 * the cell from its office attributes, and empty rows and cells are held back until a value
 * follows them. Every step is charged to an ImportLimits budget before the grid goes to
 * SheetTable::FromCells.
 */
#include "services/import/OdsSource.h"

#include <QDate>
#include <QDateTime>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "services/import/BoundedXml.h"
#include "services/import/ImportLimits.h"
#include "services/import/SheetTable.h"
#include "services/import/ZipEntries.h"

namespace {

const QString kKind = QStringLiteral("de hoja de cálculo (.ods)");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// As a spreadsheet program has them: beyond these a file is broken, not just large.
constexpr qsizetype kMaxRows = 1048576, kMaxColumns = 16384;

[[noreturn]] void Broken(const QString& file) { RefuseInvalidFile(file, kKind); }

// The paragraphs of a cell, one per line; the reader after the cell's end.
QString CellText(TBoundedXml& reader) {
  QXmlStreamReader& xml = reader.Xml();
  QString text;
  // depth starts at 1 for the cell already entered. The loop stops when the cell's end element
  // brings it to 0, leaving the reader just past the cell.
  int paragraphs = 0, depth = 1;
  while (!reader.AtEnd() && depth > 0) {
    reader.Next();
    if (xml.isStartElement()) {
      ++depth;
      const QStringView name = xml.name();
      if (xml.namespaceUri() != kText) continue;
      // Each paragraph after the first starts a new line, so paragraphs "a" and "b" give "a\nb".
      if (name == u"p" && paragraphs++ > 0) text += u'\n';
      if (name == u"s")
        text += QString(std::clamp(xml.attributes().value(kText, QLatin1String("c")).toInt(), 1, 1000), u' ');
      if (name == u"tab") text += u'\t';
      if (name == u"line-break") text += u'\n';
    } else if (xml.isEndElement()) {
      --depth;
    } else if (xml.isCharacters()) {
      text += xml.text();
    }
    // Checked after every token, so an oversized cell is refused while it grows.
    ImportLimits::CheckField(text.size());
  }
  return text;
}

// A typed cell takes its value from the office attributes, not its shown text. An untyped cell
// with no text is null, which Read treats as empty.
QVariant CellValue(const QXmlStreamAttributes& a, const QString& text) {
  const QStringView type = a.value(kOffice, QLatin1String("value-type"));
  if (type == u"float" || type == u"percentage" || type == u"currency")
    return a.value(kOffice, QLatin1String("value")).toDouble();
  if (type == u"boolean") return a.value(kOffice, QLatin1String("boolean-value")) == u"true";
  if (type == u"date") {
    const QString value = a.value(kOffice, QLatin1String("date-value")).toString();
    // Ten characters or fewer ("yyyy-mm-dd") is a date alone; anything longer is a timestamp.
    if (value.size() <= 10) return QDate::fromString(value, Qt::ISODate);
    QDateTime stamp = QDateTime::fromString(value, Qt::ISODate);
    // The stamp keeps the clock fields as written and is marked as UTC.
    stamp.setTimeSpec(Qt::UTC);
    return stamp;
  }
  return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

TOdsSource::TOdsSource(const QString& file) : m_file(file) {
  const TZipEntries zip(file, kKind);
  // Without content.xml the zip is not a spreadsheet this reader can use.
  if (!zip.Has(QStringLiteral("content.xml"))) Broken(file);
  m_content = zip.Read(QStringLiteral("content.xml"));
  TBoundedXml reader(m_content);
  QXmlStreamReader& xml = reader.Xml();
  while (!reader.AtEnd()) {
    reader.Next();
    if (xml.isStartElement() && xml.name() == u"table" && xml.namespaceUri() == kTable)
      m_names << xml.attributes().value(kTable, QLatin1String("name")).toString();
  }
  // A parse error anywhere in content.xml makes the file invalid, even after names were found.
  if (xml.hasError()) Broken(file);
}

TOdsSource::~TOdsSource() = default;

QStringList TOdsSource::Tables() { return m_names; }

TImportTable TOdsSource::Read(const QString& table) {
  if (!m_names.contains(table)) throw Exception(QStringLiteral("No existe la hoja «%1»").arg(table));
  // Repeated empty rows and cells are held back and only written out when a value
  // follows them: a sheet ends with runs of a million empty rows and cells.
  ImportLimits::TTableBudget budget;
  QList<QVariantList> cells;
  QVariantList row;
  // pendingRows and pendingCells count the empty rows and cells not yet written out. rowRepeat is
  // the current row's repeat count, and rowText holds the text characters in one copy of it.
  qsizetype pendingRows = 0, pendingCells = 0, rowRepeat = 1, rowText = 0;
  bool inTable = false;
  TBoundedXml reader(m_content);
  QXmlStreamReader& xml = reader.Xml();
  while (!reader.AtEnd()) {
    reader.Next();
    if (xml.namespaceUri() != kTable) continue;
    const QStringView name = xml.name();
    if (xml.isStartElement() && name == u"table") {
      // Every table start decides whether the elements that follow belong to the wanted sheet;
      // names are compared exactly.
      inTable = xml.attributes().value(kTable, QLatin1String("name")) == table;
    } else if (!inTable) {
      continue;
    } else if (xml.isEndElement() && name == u"table") {
      break;
    } else if (xml.isStartElement() && name == u"table-row") {
      row.clear();
      pendingCells = rowText = 0;
      // A missing or non-numeric repeat reads 0 and becomes 1.
      rowRepeat = std::max(1, xml.attributes().value(kTable, QLatin1String("number-rows-repeated")).toInt());
    } else if (xml.isStartElement() && (name == u"table-cell" || name == u"covered-table-cell")) {
      const QXmlStreamAttributes a = xml.attributes();
      const qsizetype repeat = std::max(1, a.value(kTable, QLatin1String("number-columns-repeated")).toInt());
      const QVariant value = CellValue(a, CellText(reader));
      if (!value.isValid()) {
        // Capping the held run keeps a long trailing repeat from overflowing the count.
        pendingCells = std::min(pendingCells + repeat, kMaxColumns);
        continue;
      }
      // For example, 3 cells so far, 16000 held and a repeat of 400 make 16403, past kMaxColumns,
      // so the file is broken. Below that, CheckColumns still refuses more than 1000.
      if (row.size() + pendingCells + repeat > kMaxColumns) Broken(m_file);
      ImportLimits::CheckColumns(row.size() + pendingCells + repeat);
      // Only text is charged as text, once for each repeat; numbers, dates and booleans cost only
      // cells.
      if (value.typeId() == QMetaType::QString) {
        budget.Field(value.toString().size(), repeat);
        rowText += value.toString().size() * repeat;
      }
      // The held empty cells become real null cells, so they are charged along with the value's
      // copies.
      budget.Cells(pendingCells + repeat);
      row.resize(row.size() + pendingCells);
      pendingCells = 0;
      for (qsizetype i = 0; i < repeat; ++i) row << value;
    } else if (xml.isEndElement() && name == u"table-row") {
      // A row with no value is held back. Empty cells after a row's last value are dropped,
      // because the next row start clears pendingCells.
      if (row.isEmpty()) {
        pendingRows = std::min(pendingRows + rowRepeat, kMaxRows);
        continue;
      }
      if (cells.size() + pendingRows + rowRepeat > kMaxRows) Broken(m_file);
      ImportLimits::CheckRows(cells.size() + pendingRows + rowRepeat - 1);
      // The row's cells and text are taken once more for every repetition.
      budget.Cells(row.size() * (rowRepeat - 1));
      budget.Text(rowText, rowRepeat - 1);
      // The resize pads with empty rows, the held ones that came before this row.
      cells.resize(cells.size() + pendingRows);
      pendingRows = 0;
      for (qsizetype i = 0; i < rowRepeat; ++i) cells << row;
    }
  }
  if (xml.hasError()) Broken(m_file);
  return SheetTable::FromCells(cells);
}
