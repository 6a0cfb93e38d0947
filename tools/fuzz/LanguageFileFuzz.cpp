// Fuzz target of the language files: the input as a file's contents. Reading may fail
// only with our errors; a file read and saved reads back the same.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/translate/TLanguageFile.h"

namespace {

QTemporaryDir& Scratch() {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/luma-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/luma-fuzz-XXXXXX"));
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TLanguageFile read;
  try {
    read = TLanguageFile::FromBytes(bytes, QStringLiteral("fuzz.lang"));
  } catch (const EFileError&) {
    return 0;
  }
  const QString file = Scratch().filePath(QStringLiteral("fuzz.lang"));
  read.Save(file);
  const TLanguageFile again = TLanguageFile::Load(file);
  if (again.language != read.language || again.texts != read.texts) std::abort();
  return 0;
}
