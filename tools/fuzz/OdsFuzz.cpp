// Fuzz target of the .ods reader. An input that starts as a zip file ("PK") is the
// spreadsheet itself; any other is its content.xml, put in a spreadsheet, so that the
// XML reader gets inputs a zip's checksums would otherwise turn away.
#include <zip.h>

#include <cstdint>

#include "services/import/OdsSource.h"
#include "tools/fuzz/SheetFuzz.h"

namespace {

bool Spreadsheet(const QString& path, const QByteArray& content) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  zip_source_t* source =
      zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
  if (!source || zip_file_add(archive, "content.xml", source, ZIP_FL_OVERWRITE) < 0) std::abort();
  return zip_close(archive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = SheetFuzz::Scratch(QStringLiteral("hoja.ods"));
  if (bytes.startsWith("PK")) {
    SheetFuzz::WriteFile(path, bytes);
  } else if (!Spreadsheet(path, bytes)) {
    return 0;
  }
  SheetFuzz::ReadAll([&] { return std::make_unique<TOdsSource>(path); });
  return 0;
}
