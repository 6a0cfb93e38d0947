// Fuzz target of the SQL dialect translator: the input as a Jet statement. It may be
// refused only with EDatabaseError (a Spanish text), never crash nor recurse without
// bound; a translation holds a statement, and its display text is made without error.
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/zul/dialect/JetTranslator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  JetTranslation translation;
  try {
    translation = JetTranslator::Translate(text);
  } catch (const EDatabaseError& e) {
    if (e.Message().isEmpty()) std::abort();
    return 0;
  }
  if (translation.statements.empty()) std::abort();
  (void)translation.Display();
  return 0;
}
