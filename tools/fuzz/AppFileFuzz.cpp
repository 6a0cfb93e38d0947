// Fuzz target of the application file: the input as the file's JSON. Reading may fail
// only with our errors (the object is then left as it was); a file read and written
// again reads back to the same file.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/zul/TZULAppFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TZULAppFile app;
  try {
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    app.LoadFromStream(stream);
  } catch (const EFileError&) {
    if (!app.IsEmpty()) std::abort();
    return 0;
  }
  const QByteArray written = app.ToJson();
  TZULAppFile again;
  again.LoadFromJson(written);  // what was written is always readable
  if (again.ToJson() != written) std::abort();
  return 0;
}
