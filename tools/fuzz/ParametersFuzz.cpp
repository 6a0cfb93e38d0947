// Fuzz target of the framework's parameter streams (the parameters saved with the
// resource file): the input as a stream. Reading may fail only with our errors and
// leaves the list as it was; every typed read of what was read gives a value or the
// default; what is saved again reads back to the same stream.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

QByteArray Saved(const TParametres& list) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  list.SaveToStream(out);
  return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TParametres list;
  list.AddParam(QStringLiteral("MENU_STYLE"), 2, true);
  list.AddParam(QStringLiteral("PRMIP_DATASET"), 7);
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  try {
    list.LoadFromStream(in);
  } catch (const EFileError&) {
    Require(list.Names() == QStringList({QStringLiteral("MENU_STYLE"), QStringLiteral("PRMIP_DATASET")}));
    Require(list.AsInteger(QStringLiteral("MENU_STYLE")) == 2);
    return 0;
  }
  for (const QString& name : list.Names()) {
    (void)list.AsString(name);
    (void)list.AsInteger(name, -1);
    (void)list.AsBoolean(name);
    (void)list.AsDateTime(name);
    (void)list.AsCurrency(name);
    (void)list.GetObject(name);
  }
  const QByteArray saved = Saved(list);
  QByteArray copy = saved;
  QBuffer again(&copy);
  again.open(QIODevice::ReadOnly);
  TParametres reread;
  reread.LoadFromStream(again);  // what was saved is always readable
  Require(Saved(reread) == saved);
  return 0;
}
