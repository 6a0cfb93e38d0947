// Fuzz target of the update service's answer: the input as the body of the answer,
// decompressed within the size limit as each encoding would have it, and read as the
// INI answer. The decoder may fail only with our errors; the answer never lists more
// files than it has sections for, nor a file beyond its count.
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/net/HttpAnswerBody.h"
#include "services/online/UpdateAnswer.h"

namespace {

constexpr qint64 kLimit = 1 << 20;

void Read(const QByteArray& bytes) {
  const TUpdateAnswer answer = UpdateAnswer::Parse(QString::fromUtf8(bytes));
  if (answer.files.size() > qMax(answer.fileCount, 0) || answer.files.size() > bytes.count('[')) std::abort();
  for (const TIniFileInfo& file : answer.files)
    UpdateAnswer::NeedsUpdate(file, QStringLiteral("1.10"), {}, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Read(bytes);
  for (const char* encoding : {"gzip", "deflate"}) {
    THttpAnswerBody body(kLimit);
    try {
      body.SetEncoding(encoding);
      // In two pieces, as an answer arrives.
      body.Feed(bytes.left(bytes.size() / 2));
      body.Feed(bytes.mid(bytes.size() / 2));
      body.Finish();
    } catch (const Exception&) {
      if (body.Bytes().size() > kLimit) std::abort();
      continue;
    }
    if (body.Bytes().size() > kLimit) std::abort();
    Read(body.Bytes());
  }
  return 0;
}
