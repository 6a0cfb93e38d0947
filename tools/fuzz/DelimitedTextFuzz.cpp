// Fuzz target of the delimited text reader: the input read as a text file's bytes.
// Reading may fail only with our errors, and what it gives must keep to the bounds.
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "services/import/DelimitedText.h"
#include "services/import/ImportLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const TImportTable table = DelimitedText::Parse(bytes);
    if (table.columns.size() > ImportLimits::kColumns || table.rows.size() > ImportLimits::kRows)
      std::abort();
    for (const QVariantList& row : table.rows)
      if (row.size() != table.columns.size()) std::abort();
  } catch (const Exception&) {
  }
  return 0;
}
