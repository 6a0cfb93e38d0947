// Fuzz target of the .xlsx reader. An input that starts as a zip file ("PK") is the
// workbook itself; any other is the parts of one, split at "\n--\n": the sheet, the
// shared strings and the styles, put in a workbook around them, so that the XML
// readers get inputs a zip's checksums would otherwise turn away.
#include <zip.h>

#include <cstdint>

#include "services/import/XlsxSource.h"
#include "tools/fuzz/SheetFuzz.h"

namespace {

const char kWorkbook[] = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                         R"(<sheets><sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char kRels[] = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                     R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

void Add(zip_t* archive, const char* name, const QByteArray& bytes) {
  // libzip keeps the buffer until the archive is closed; QByteArray's data stays put.
  zip_source_t* source =
      zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
  if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) std::abort();
}

bool Workbook(const QString& path, const QByteArray& input) {
  QList<QByteArray> pieces;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = input.indexOf("\n--\n", from);
    pieces << input.mid(from, at < 0 ? -1 : at - from);
    if (at < 0 || pieces.size() == 3) break;
    from = at + 4;
  }
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  const QByteArray workbook(kWorkbook), rels(kRels);
  Add(archive, "xl/workbook.xml", workbook);
  Add(archive, "xl/_rels/workbook.xml.rels", rels);
  Add(archive, "xl/worksheets/sheet1.xml", pieces.value(0));
  if (pieces.size() > 1) Add(archive, "xl/sharedStrings.xml", pieces.at(1));
  if (pieces.size() > 2) Add(archive, "xl/styles.xml", pieces.at(2));
  return zip_close(archive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = SheetFuzz::Scratch(QStringLiteral("libro.xlsx"));
  if (bytes.startsWith("PK")) {
    SheetFuzz::WriteFile(path, bytes);
  } else if (!Workbook(path, bytes)) {
    return 0;
  }
  SheetFuzz::ReadAll([&] { return std::make_unique<TXlsxSource>(path); });
  return 0;
}
