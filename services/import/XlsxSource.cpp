/*
 * Reads .xlsx workbooks from their zip archive. The constructor pairs each sheet name in
 * workbook.xml with its part path through the workbook relationships. Read then parses the shared
 * strings, the date styles and the chosen sheet's XML into rows of cells, and each cell's type
 * decides its value. One TTableBudget per Read counts string sizes and added cells. Malformed XML,
 * a bad shared-string index or an out-of-range position refuses the file as invalid.
 */
#include "services/import/XlsxSource.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "platform/core/Exceptions.h"
#include "services/import/BoundedXml.h"
#include "services/import/ImportLimits.h"
#include "services/import/SheetTable.h"
#include "services/import/ZipEntries.h"

namespace {

const QString kKind = QStringLiteral("de Excel (.xlsx)");

[[noreturn]] void Broken(const QString& file) { RefuseInvalidFile(file, kKind); }

// The text of an element and its runs (<t> children), the reader after its end.
QString TextOf(TBoundedXml& reader) {
  QXmlStreamReader& xml = reader.Xml();
  QString text;
  // Reading stops at the end tag that has the opening element's name, so a call made on <si> or
  // <is> consumes everything up to its close. The <t> runs inside <rPh> are skipped and never join
  // the text.
  const QString endName = xml.name().toString();
  while (!reader.AtEnd()) {
    reader.Next();
    if (xml.isStartElement() && xml.name() == u"t") {
      text += reader.ElementText();
      ImportLimits::CheckField(text.size());
    }
    if (xml.isStartElement() && xml.name() == u"rPh") reader.Skip();
    if (xml.isEndElement() && xml.name() == endName) break;
  }
  return text;
}

QStringList SharedStrings(const QByteArray& bytes, ImportLimits::TTableBudget& budget, const QString& file) {
  QStringList strings;
  TBoundedXml reader(bytes);
  while (!reader.AtEnd()) {
    reader.Next();
    // Each <si> gives one entry, so the list positions are the indexes that "s" cells refer to,
    // and every entry is charged to the budget.
    if (reader.Xml().isStartElement() && reader.Xml().name() == u"si") {
      strings << TextOf(reader);
      budget.Field(strings.back().size());
    }
  }
  if (reader.HasError()) Broken(file);
  return strings;
}

bool IsDateFormat(QString code) {
  // Quoted text, escaped characters and [colours] or [conditions] do not count.
  static const QRegularExpression noise(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\])"));
  code.remove(noise);
  // Any d, m or y left over makes it a date. So "dd/mm/yyyy" and also "h:mm" count, while
  // "[Red]0.00" does not, because the bracketed part is removed first.
  for (const QChar c : code)
    if (QStringLiteral("dDmMyY").contains(c)) return true;
  return false;
}

// The styles (positions in cellXfs) whose number format shows a date.
QSet<int> DateStyles(const QByteArray& bytes, const QString& file) {
  // formats holds the numFmtId of each <xf> inside <cellXfs>, in order, so its index is the style
  // number named by a cell's s attribute.
  QHash<int, bool> customDate;
  QList<int> formats;
  TBoundedXml reader(bytes);
  QXmlStreamReader& xml = reader.Xml();
  bool inCellXfs = false;
  while (!reader.AtEnd()) {
    reader.Next();
    if (xml.isStartElement() && xml.name() == u"numFmt") {
      const auto a = xml.attributes();
      customDate.insert(a.value(QLatin1String("numFmtId")).toInt(),
                        IsDateFormat(a.value(QLatin1String("formatCode")).toString()));
    } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
      inCellXfs = true;
    } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
      inCellXfs = false;
    } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
      formats << xml.attributes().value(QLatin1String("numFmtId")).toInt();
    }
  }
  if (reader.HasError()) Broken(file);
  QSet<int> styles;
  for (int i = 0; i < formats.size(); ++i) {
    const int id = formats.at(i);
    // A custom numFmt with the same id overrides the builtin meaning; otherwise ids 14–22 and
    // 45–47 count as dates. Example: the fourth <xf> with numFmtId="14" puts 3 in the set.
    const bool builtin = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
    if (customDate.contains(id) ? customDate.value(id) : builtin) styles.insert(i);
  }
  return styles;
}

// ok turns false only for a shared index that is not a number or is outside the list, or for a
// number that does not parse. An empty numeric value is a null without error.
QVariant CellValue(const QString& type, const QString& raw, bool date, const QStringList& shared, bool& ok) {
  ok = true;
  if (type == u"s") {
    const int index = raw.toInt(&ok);
    ok = ok && index >= 0 && index < shared.size();
    return ok ? QVariant(shared.at(index)) : QVariant();
  }
  if (type == u"str" || type == u"inlineStr" || type == u"e") return raw;
  if (type == u"b") return raw == u"1";
  if (raw.isEmpty()) return {};
  const double number = raw.toDouble(&ok);
  if (!ok) return {};
  return date ? SheetTable::FromSerial(number) : QVariant(number);
}

}  // namespace

TXlsxSource::TXlsxSource(const QString& file)
    : m_file(file), m_zip(std::make_unique<TZipEntries>(file, kKind)) {
  if (!m_zip->Has(QStringLiteral("xl/workbook.xml"))) Broken(m_file);
  QHash<QString, QString> targets;
  TBoundedXml relsReader(m_zip->Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
  QXmlStreamReader& rels = relsReader.Xml();
  while (!relsReader.AtEnd()) {
    relsReader.Next();
    if (rels.isStartElement() && rels.name() == u"Relationship") {
      QString target = rels.attributes().value(QLatin1String("Target")).toString();
      // Targets are relative to xl/ unless they start with '/': "worksheets/sheet1.xml" becomes
      // "xl/worksheets/sheet1.xml", and "/xl/a.xml" becomes "xl/a.xml".
      target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      targets.insert(rels.attributes().value(QLatin1String("Id")).toString(), target);
    }
  }
  TBoundedXml bookReader(m_zip->Read(QStringLiteral("xl/workbook.xml")));
  QXmlStreamReader& book = bookReader.Xml();
  while (!bookReader.AtEnd()) {
    bookReader.Next();
    if (book.isStartElement() && book.name() == u"sheet") {
      const auto a = book.attributes();
      const QString id =
          a.value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                  QStringLiteral("id"))
              .toString();
      // m_names and m_parts grow together, so a sheet's position is the same in both. A sheet
      // whose r:id has no relationship gets an empty part.
      m_names << a.value(QLatin1String("name")).toString();
      m_parts << targets.value(id);
    }
  }
  if (book.hasError() || rels.hasError()) Broken(m_file);
}

TXlsxSource::~TXlsxSource() = default;

QStringList TXlsxSource::Tables() { return m_names; }

TImportTable TXlsxSource::Read(const QString& table) {
  const qsizetype sheet = m_names.indexOf(table);
  if (sheet < 0) throw Exception(QStringLiteral("No existe la hoja «%1»").arg(table));
  ImportLimits::TTableBudget budget;
  const QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
  const QStringList shared =
      m_zip->Has(stringsPart) ? SharedStrings(m_zip->Read(stringsPart), budget, m_file) : QStringList();
  const QString stylesPart = QStringLiteral("xl/styles.xml");
  const QSet<int> dates = m_zip->Has(stylesPart) ? DateStyles(m_zip->Read(stylesPart), m_file) : QSet<int>();

  QList<QVariantList> cells;
  TBoundedXml reader(m_zip->Read(m_parts.at(sheet)));
  QXmlStreamReader& xml = reader.Xml();
  int rowIndex = -1;
  while (!reader.AtEnd()) {
    reader.Next();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"row") {
      const int number = xml.attributes().value(QLatin1String("r")).toInt();
      // r is one-based, and a row without it follows the previous one. Example: r="3" gives index
      // 2, and a next row with no r gets 3. Rows skipped in the file stay empty after the resize.
      rowIndex = number > 0 ? number - 1 : rowIndex + 1;
      if (rowIndex > 1048575) Broken(m_file);
      ImportLimits::CheckRows(rowIndex);
      cells.resize(std::max<qsizetype>(cells.size(), rowIndex + 1));
    } else if (xml.name() == u"c" && rowIndex >= 0) {
      const auto a = xml.attributes();
      const QString type = a.value(QLatin1String("t")).toString();
      const bool date = dates.contains(a.value(QLatin1String("s")).toInt());
      QVariantList& row = cells[rowIndex];
      int column = SheetTable::ColumnOf(a.value(QLatin1String("r")));
      // A cell without a readable reference goes right after the last cell of its row. Cells
      // before any <row> are ignored, because rowIndex is still -1.
      if (column < 0) column = static_cast<int>(row.size());
      if (column > 16383) Broken(m_file);
      ImportLimits::CheckColumns(column + 1);
      QString raw;
      while (!reader.AtEnd()) {
        reader.Next();
        if (xml.isStartElement() && xml.name() == u"v") raw = reader.ElementText();
        if (xml.isStartElement() && xml.name() == u"is") raw = TextOf(reader);
        if (xml.isEndElement() && xml.name() == u"c") break;
      }
      bool ok = true;
      const QVariant value = CellValue(type, raw, date, shared, ok);
      if (!ok) Broken(m_file);
      if (value.typeId() == QMetaType::QString) budget.Field(value.toString().size());
      // Growing a row charges the budget for every cell added, gaps included: writing column 4
      // into a row of 2 cells charges 3.
      if (row.size() <= column) {
        budget.Cells(column + 1 - row.size());
        row.resize(column + 1);
      }
      row[column] = value;
    }
  }
  if (xml.hasError()) Broken(m_file);
  return SheetTable::FromCells(cells);
}
