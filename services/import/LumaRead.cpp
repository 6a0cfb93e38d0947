// lumaread: the import's reading helper. The program runs it with a memory limit to
// read the files whose libraries it cannot trust with its own process (.mdb through
// mdbtools, .xls through FreeXL), and takes its answer from standard output in the
// frames of ChildFrames.h:
//   lumaread mdb|xls FILE         the tables (sheets) of the file
//   lumaread mdb FILE TABLE       a table by name, its columns and rows
//   lumaread xls FILE INDEX       a sheet by position (from 0), its bare grid
// Exits 0 after a whole answer, 1 after an error frame, 2 on wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/import/ChildFrames.h"
#include "services/import/MdbReader.h"
#include "services/import/XlsReader.h"

namespace {

int Fail(ChildFrames::Tag tag, std::string_view reason = {}) {
  ChildFrames::Write(stdout, tag, reason);
  std::fflush(stdout);
  return 1;
}

int End() {
  ChildFrames::Write(stdout, ChildFrames::kEnd);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

ChildFrames::Tag TagOf(const TMdbReader::Value& value) {
  switch (value.kind) {
    case TMdbReader::Kind::Null:
      return ChildFrames::kNull;
    case TMdbReader::Kind::Integer:
      return ChildFrames::kInteger;
    case TMdbReader::Kind::Real:
      return ChildFrames::kReal;
    case TMdbReader::Kind::Boolean:
      return ChildFrames::kBoolean;
    case TMdbReader::Kind::DateTime:
      return ChildFrames::kDateTime;
    case TMdbReader::Kind::Text:
      break;
  }
  return ChildFrames::kText;
}

int Mdb(const std::string& file, const char* table) {
  TMdbReader reader;
  if (!reader.Open(file)) return Fail(ChildFrames::kNotValid);
  if (!table) {
    for (const std::string& name : reader.Tables()) ChildFrames::Write(stdout, ChildFrames::kTable, name);
    return End();
  }
  const bool read = reader.Read(
      table,
      [](const std::vector<std::string>& columns) {
        for (const std::string& column : columns) ChildFrames::Write(stdout, ChildFrames::kColumn, column);
      },
      [](const std::vector<TMdbReader::Value>& row) {
        bool ok = ChildFrames::Write(stdout, ChildFrames::kRow);
        for (const TMdbReader::Value& value : row) {
          // A stamp at midnight is a date.
          const std::string_view text = value.text;
          if (value.kind == TMdbReader::Kind::DateTime && text.size() == 19 && text.ends_with(" 00:00:00")) {
            ok = ChildFrames::Write(stdout, ChildFrames::kDate, text.substr(0, 10)) && ok;
          } else {
            ok = ChildFrames::Write(stdout, TagOf(value), text) && ok;
          }
        }
        return ok;
      });
  if (!read) return Fail(ChildFrames::kError, "no se puede leer la tabla «" + std::string(table) + "»");
  return End();
}

int Xls(const std::string& file, const char* sheet) {
  TXlsReader reader;
  if (!reader.Open(file)) return Fail(ChildFrames::kNotValid);
  const std::vector<std::string> sheets = reader.Sheets();
  if (!sheet) {
    for (const std::string& name : sheets) ChildFrames::Write(stdout, ChildFrames::kTable, name);
    return End();
  }
  char* end = nullptr;
  const unsigned long index = std::strtoul(sheet, &end, 10);
  if (*sheet == '\0' || *end != '\0' || index >= sheets.size())
    return Fail(ChildFrames::kError, "no existe la hoja " + std::string(sheet));
  if (!reader.WriteSheet(static_cast<unsigned short>(index), stdout)) return Fail(ChildFrames::kNotValid);
  return End();
}

}  // namespace

int main(int argc, char** argv) {
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  if (argc < 3 || argc > 4) {
    std::fputs("uso: lumaread mdb|xls ARCHIVO [TABLA]\n", stderr);
    return 2;
  }
  const std::string kind = argv[1];
  const char* table = argc == 4 ? argv[3] : nullptr;
  if (kind == "mdb") return Mdb(argv[2], table);
  if (kind == "xls") return Xls(argv[2], table);
  std::fputs("uso: lumaread mdb|xls ARCHIVO [TABLA]\n", stderr);
  return 2;
}
