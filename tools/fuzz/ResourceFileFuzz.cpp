// Fuzz target of the resource file (.ZUR): the input as the file. Reading may fail
// only with our errors; the saved parameters in it are read as at start-up; what is
// saved again reads back to the same file.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"

namespace {

constexpr int kParametersId = 100001;  // shell/resources/ResourceFile.h

QByteArray Saved(const TRecursosZUL& store) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  store.SaveToStream(out);
  return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TRecursosZUL store;
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  try {
    store.LoadFromStream(in);
  } catch (const EFileError&) {
    return 0;
  }
  if (store.FindIDRecursos(kParametersId)) {
    QByteArray stream = store.GetStreamRecursos(kParametersId);
    QBuffer parameters(&stream);
    parameters.open(QIODevice::ReadOnly);
    TParametres list;
    try {
      list.LoadFromStream(parameters);
    } catch (const EFileError&) {
    }
  }
  for (int i = 0; i < store.Count(); ++i) (void)store.RetornaFills(store.Item(i).id);
  const QByteArray saved = Saved(store);
  QByteArray copy = saved;
  QBuffer again(&copy);
  again.open(QIODevice::ReadOnly);
  TRecursosZUL reread;
  reread.LoadFromStream(again);  // what was saved is always readable
  if (Saved(reread) != saved) std::abort();
  return 0;
}
