#pragma once
// What the targets of the files read in the helper (.xls, .mdb) share. The input is
// read twice: as the helper's answer (its frames into a table, in this process,
// where the fuzzer sees the code it reaches), and as a file read through the helper
// itself (lumaread, built beside the target without sanitizers, as it runs with a
// memory limit), which may die in any way but must leave this process with one of
// our errors.
#include <cstdint>

#include "services/import/ChildReader.h"
#include "tools/fuzz/SheetFuzz.h"

namespace ChildReaderFuzz {

inline void AsAnswer(const QByteArray& bytes) {
  try {
    ChildFrames::TDecoder decoder;
    decoder.Append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    TFramedTable table(QStringLiteral("de prueba"));
    while (const std::optional<ChildFrames::TFrame> frame = decoder.Next()) {
      if (frame->tag == ChildFrames::kEnd) break;
      table.Take(*frame);
    }
    table.Finish();
  } catch (const Exception&) {
  }
}

template <typename Source>
void Run(const uint8_t* data, size_t size, const QString& name) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  AsAnswer(bytes);
  const QString path = SheetFuzz::Scratch(name);
  SheetFuzz::WriteFile(path, bytes);
  SheetFuzz::ReadAll([&] { return std::make_unique<Source>(path); });
}

}  // namespace ChildReaderFuzz
