// Fuzz target of the registry store: the input as the store's file. Reading may fail
// only with our errors; a store that was read, once a value is written into it, reads
// back with every key and value it had plus the new one; a damaged file is set aside.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

QTemporaryDir& Scratch() {
  // In memory where there is a memory file system: a file is written for every input.
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/luma-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/luma-fuzz-XXXXXX"));
  return dir;
}

// Every value of the store under a key, one line each.
void Walk(const TRegistryStore& store, const QString& key, QStringList& out) {
  for (const QString& name : store.ValueNames(key)) {
    try {
      out << key + QLatin1Char('|') + name + QStringLiteral("|t|") + store.ReadString(key, name);
    } catch (const EFileError&) {
      out << key + QLatin1Char('|') + name + QStringLiteral("|i|") +
                 QString::number(store.ReadInteger(key, name));
    }
  }
  for (const QString& sub : store.SubKeys(key)) Walk(store, key + QLatin1Char('\\') + sub, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = Scratch().filePath(QStringLiteral("registry.json"));
  {
    QFile out(file);
    Require(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size());
  }
  const QString key = QStringLiteral("\\Software\\Fuzz");
  const QString value = QString::fromUtf8(bytes.left(64));
  try {
    TRegistryStore store(file);
    QStringList before;
    Walk(store, QString(), before);
    store.WriteString(key, QStringLiteral("Valor"), value);
    TRegistryStore again(file);
    Require(again.ReadString(key, QStringLiteral("Valor")) == value);
    QStringList after;
    Walk(again, QString(), after);
    // Names match without regard to case: the value written may have replaced one.
    const auto written = [&key](const QString& line) {
      return line.startsWith(key + QStringLiteral("|Valor|"), Qt::CaseInsensitive);
    };
    before.removeIf(written);
    after.removeIf(written);
    Require(after == before);
  } catch (const EFileError&) {
    try {
      Require(!TRegistryStore::SetAsideIfDamaged(file).isEmpty() || !QFile::exists(file));
    } catch (const EFileError&) {
    }
  }
  for (const QString& name : QDir(Scratch().path()).entryList(QDir::Files | QDir::Hidden))
    QFile::remove(Scratch().filePath(name));
  return 0;
}
