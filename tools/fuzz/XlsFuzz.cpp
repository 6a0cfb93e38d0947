// Fuzz target of the .xls reader (FreeXL in the reading helper): see ChildReaderFuzz.h.
#include "services/import/XlsSource.h"
#include "tools/fuzz/ChildReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChildReaderFuzz::Run<TXlsSource>(data, size, QStringLiteral("libro.xls"));
  return 0;
}
