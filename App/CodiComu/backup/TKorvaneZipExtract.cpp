// Adding files to the archive and extracting its entries.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "App/CodiComu/backup/DosTime.h"
#include "App/CodiComu/backup/TKorvaneZipLister.h"
#include "App/CodiComu/backup/ZipDeflate.h"
#include "App/CodiComu/backup/ZipNames.h"
#include "platform/core/SystemErrorText.h"

namespace {

constexpr qint32 kArchiveAttribute = 0x20, kReadOnlyAttribute = 0x01;

}  // namespace

// Groups 1 and up resolve to their configured folder, falling back to baseFolder. The entry name
// is the path relative to that folder, or the full path when no relative name results.
bool TKorvaneZipLister::AddFile(const QString& path, const QString& description, int group, int level,
                                const QString& baseFolder) {
  const QString folder = group >= 1 ? m_groups.Folder(group).value_or(baseFolder) : baseFolder;
  return AddFileAs(path, ZipNames::RelativeName(path, folder).value_or(path), description, group, level);
}

bool TKorvaneZipLister::AddFileAs(const QString& path, const QString& name, const QString& description,
                                  int group, int level) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) throw EKorvaneZip(QStringLiteral("file not found:\n") + path);
  // The size is checked here and again while reading, since the file may grow between the two.
  if (info.size() > kMaxFileSize)
    throw EKorvaneZip(
        QStringLiteral("El archivo %1 ocupa 2 GB o más: no cabe en una copia de seguridad").arg(path));
  TArxiuComprimit entry;
  entry.name = name;
  entry.description = description;
  entry.group = group;
  entry.dateTime = DosTime::Pack(info.lastModified());
  entry.attributes = kArchiveAttribute | (info.isWritable() ? 0 : kReadOnlyAttribute);

  QFile file(path);
  // Each failure to open asks OnOpenError. Ignore skips the file with false, Abort throws (and is
  // also the answer when there is no handler), and any other answer tries again.
  while (!file.open(QIODevice::ReadOnly)) {
    const QString error = SystemErrorText::Spanish(file.errorString());
    const TZipOpenAnswer answer =
        OnOpenError ? OnOpenError(QStringLiteral("ERROR :\n\r") + error) : TZipOpenAnswer::Abort;
    if (answer == TZipOpenAnswer::Ignore) return false;
    if (answer == TZipOpenAnswer::Abort) throw EFileError(error + QStringLiteral(": ") + path);
  }
  const qint64 size = info.size();
  if (OnProgress) OnProgress(*this, path, size, 0);
  qint64 consumed = 0;
  entry.data = ZipDeflate::Compress(file, level, [&](qint64 position) {
    consumed = position;
    if (position > kMaxFileSize)
      throw EKorvaneZip(
          QStringLiteral("El archivo %1 ocupa 2 GB o más: no cabe en una copia de seguridad").arg(path));
    if (OnProgress) OnProgress(*this, path, size, position);
  });
  // This fits in 32 bits because reading stops with an error past kMaxFileSize.
  entry.size = static_cast<qint32>(consumed);
  AddEntry(entry);
  return true;
}

bool ForceFolders(const QString& folder) {
  // An empty folder name is an error rather than a false result.
  if (folder.isEmpty()) throw EKorvaneZip(QStringLiteral("ERROR CREANDO DIRECTORIO:\n"));
  return QDir().mkpath(folder);
}

QString TKorvaneZipLister::TargetOf(int index, const QString& folder) const {
  CheckIndex(index);
  const TArxiuComprimit& entry = m_entries[static_cast<size_t>(index)];
  // Grouped entries go under their group's folder, or under the given folder when the group has
  // none: group 2 at "C:/Datos" with the name "sub/a.mdb" gives "C:/Datos/sub/a.mdb". Names that
  // SafeRelative rejects are refused.
  if (entry.group > 0) {
    const QString base = m_groups.Folder(entry.group).value_or(folder);
    const std::optional<QString> relative = ZipNames::SafeRelative(entry.name);
    if (base.isEmpty() || !relative) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
    return base + QLatin1Char('/') + *relative;
  }
  // Ungrouped entries extracted to a folder keep only their last name component there: "x/y/a.txt"
  // in "C:/T" gives "C:/T/a.txt".
  if (!folder.isEmpty()) {
    const QString last = ZipNames::LastComponent(entry.name);
    if (!ZipNames::SafeRelative(last)) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
    return folder + QLatin1Char('/') + last;
  }
  // Without a folder, the stored name is a path relative to the working folder.
  const std::optional<QString> relative = ZipNames::SafeRelative(entry.name);
  if (!relative) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
  return *relative;
}

bool TKorvaneZipLister::ExtractToFolder(int index, const QString& folder) {
  CheckIndex(index);
  QString target;
  try {
    target = TargetOf(index, folder);
  } catch (const EKorvaneZip&) {
    // The handler may still name a safe file (a restored database); without one the
    // entry is refused.
    QString chosen;
    if (OnNombreDestino) OnNombreDestino(*this, index, chosen);
    if (chosen.isEmpty()) throw;
    // askName is false here, so the handler is not asked a second time for the same entry.
    return Extract(index, chosen, false);
  }
  return Extract(index, target);
}

bool TKorvaneZipLister::Extract(int index, const QString& target) { return Extract(index, target, true); }

bool TKorvaneZipLister::Extract(int index, const QString& proposed, bool askName) {
  CheckIndex(index);
  const TArxiuComprimit& entry = m_entries[static_cast<size_t>(index)];
  QString target = proposed;
  // The handler may change the target; an empty one skips the entry and returns false.
  if (askName && OnNombreDestino) OnNombreDestino(*this, index, target);
  if (target.isEmpty()) return false;
  const QString folder = QFileInfo(target).absolutePath();
  if (!QDir(folder).exists()) {
    // Missing folders are created only when CreateMissingFolders, as possibly changed by
    // OnCrearCarpeta, allows it.
    bool create = CreateMissingFolders;
    if (OnCrearCarpeta) OnCrearCarpeta(*this, index, create);
    if (!create || !ForceFolders(folder)) return false;
  }
  if (QFileInfo::exists(target)) {
    // An existing file is replaced only when OverwriteExisting, as possibly changed by
    // OnSobrescribir, allows it.
    bool overwrite = OverwriteExisting;
    if (OnSobrescribir) OnSobrescribir(*this, index, overwrite);
    if (!overwrite) return false;
  }
  // The new contents go to a temporary file beside the target and replace it only
  // when complete: a failed extraction leaves the old file as it was.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    throw EFileError(SystemErrorText::Spanish(out.errorString()) + QStringLiteral(": ") + target);
  if (OnProgress) OnProgress(*this, target, entry.size, 0);
  ZipDeflate::Inflate(entry.data, entry.size, out, entry.name, [&](qint64 position) {
    if (OnProgress) OnProgress(*this, target, entry.size, position);
  });
  // commit renames the temporary file over the target; if it fails, the old file stays and this
  // throws.
  if (!out.commit()) throw EKorvaneZip(QStringLiteral("Imposible borrar el archivo:\n") + target);
  return true;
}
