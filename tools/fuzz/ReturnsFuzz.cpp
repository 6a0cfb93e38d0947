// Fuzz target of the bank's return files (the 162-byte records, pain.002, camt.054):
// the input read as a return file. Reading may fail only with our errors, and what is
// read keeps within the formats' lengths.
#include <cstdint>
#include <cstdlib>

#include "domain/sepa/ReturnFiles.h"
#include "platform/core/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const ReturnFiles::TReturnFile file = ReturnFiles::Read(bytes);
    for (const ReturnFiles::TReturn& d : file.devoluciones) {
      if (d.idExtremo.size() > 35 || d.referenciaInterna.size() > 35 || d.motivo.size() > 4) std::abort();
      if (d.error.isEmpty() && d.importe < Currency()) std::abort();
    }
  } catch (const Exception&) {
  }
  return 0;
}
