// Fuzz target of the .mdb reader (mdbtools in the reading helper): see ChildReaderFuzz.h.
#include "services/import/MdbSource.h"
#include "tools/fuzz/ChildReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChildReaderFuzz::Run<TMdbSource>(data, size, QStringLiteral("base.mdb"));
  return 0;
}
