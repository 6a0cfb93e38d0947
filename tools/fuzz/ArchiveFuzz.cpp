// Fuzz target of the archive reader: the input read as a part file and as an image,
// every entry it yields extracted. Reading may fail only with our errors, and no
// extraction may write outside its folder.
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/TKorvaneZipLoader.h"

namespace {

QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

TGrupsDest Groups() {
  TGrupsDest groups;
  groups.Set(1, Scratch().filePath(QStringLiteral("g1")));
  groups.Set(2, Scratch().filePath(QStringLiteral("g2")));
  return groups;
}

void ExtractAll(TKorvaneZipLister& archive) {
  const QString root = Scratch().path() + QLatin1Char('/');
  archive.OnNombreDestino = [&root](TKorvaneZipLister&, int, QString& target) {
    // Empty: a name refused before any target was made.
    if (!target.isEmpty() && !QDir::cleanPath(target).startsWith(root)) std::abort();  // outside the folder
  };
  for (int i = 0; i < archive.Count(); ++i) {
    try {
      archive.ExtractToFolder(i, Scratch().filePath(QStringLiteral("out")));
    } catch (const Exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    TKorvaneZipLoader loader;
    loader.SetGroups(Groups());
    loader.AddVolume(bytes);
    if (!loader.NeedMore()) {
      auto archive = loader.GetLister();
      ExtractAll(*archive);
    }
  } catch (const Exception&) {
  }
  try {
    TKorvaneZipLister archive;
    archive.SetGroups(Groups());
    archive.LoadFromStream(bytes);
    ExtractAll(archive);
  } catch (const Exception&) {
  }
  return 0;
}
