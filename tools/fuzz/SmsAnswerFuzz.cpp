// Fuzz target of the SMS gateway's answer: the input read as the body of the answer,
// as the program reads it (UTF-8). The reader raises nothing; an accepted answer has
// no error, and a quoted text stays within its cut.
#include <cstdint>
#include <cstdlib>

#include "domain/sms/SmsAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TRespostaSendSMS answer = SmsAnswer::Parse(body);
  if (answer.Accepted() != answer.error.isEmpty()) std::abort();
  if (answer.error.size() > 1000) std::abort();  // the message's words and 300 characters, cut
  return 0;
}
