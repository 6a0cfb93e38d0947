// Adding files to the archive and extracting its entries.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"
#include "services/backup/DosTime.h"
#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/ZipDeflate.h"
#include "services/backup/ZipNames.h"

namespace {

// DOS attribute bits: each added entry gets the archive bit, plus read-only when the file is not
// writable.
constexpr qint32 kArchiveAttribute = 0x20, kReadOnlyAttribute = 0x01;

// The file kind of a path itself (a link is not followed): 0 when it does not exist.
mode_t KindOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Refuses an entry whose path below `root` passes through a symbolic link: the link
// could lead anywhere, and an extraction writes only inside its folder.
void RefuseLinksOnThePath(const QString& root, const QString& target, const QString& name) {
  if (root.isEmpty()) return;
  // The levels of the target below root; the loop skips the last, the file itself, since a link
  // there is replaced rather than followed.
  const QStringList levels = target.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path = root;
  for (qsizetype i = 0; i + 1 < levels.size(); ++i) {
    path += QLatin1Char('/') + levels.at(i);
    if (KindOf(path) == S_IFLNK)
      throw EKorvaneZip(
          QStringLiteral("El archivo \"%1\" de la copia de seguridad no se recupera: «%2» es un "
                         "enlace simbólico y la copia no escribe a través de enlaces")
              .arg(name, path));
  }
}

}  // namespace

void RequireRegularFile(const QString& path) {
  const QFileInfo info(path);
  // A dangling link does not exist for QFileInfo, which follows links, yet is a link, so it passes
  // here and is refused below as not a regular file.
  if (!info.exists() && !info.isSymLink())
    throw EKorvaneZip(QStringLiteral("No se encuentra el archivo:\n") + path);
  if (!info.isFile())
    throw EKorvaneZip(
        QStringLiteral("«%1» no es un archivo normal (es una carpeta, una tubería, un dispositivo o "
                       "un enlace roto): no se guarda en una copia de seguridad")
            .arg(path));
}

bool TKorvaneZipLister::AddFile(const QString& path, const QString& description, int group, int level,
                                const QString& baseFolder) {
  // A grouped entry is named relative to its group's folder, or baseFolder for an unknown group;
  // when no relative name results, the full path is stored.
  const QString folder = group >= 1 ? m_groups.Folder(group).value_or(baseFolder) : baseFolder;
  return AddFileAs(path, ZipNames::RelativeName(path, folder).value_or(path), description, group, level);
}

bool TKorvaneZipLister::AddFileAs(const QString& path, const QString& name, const QString& description,
                                  int group, int level) {
  RequireRegularFile(path);
  const QFileInfo info(path);
  // Checked on the size on disk and again while compressing, since the file may grow in between.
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
  // Retry loops back to open again, Ignore skips the file, and with no handler the answer is
  // Abort.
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
  // consumed ends as the last position reported, so the entry's size is the bytes actually read,
  // not the size seen before opening.
  entry.data = ZipDeflate::Compress(file, level, [&](qint64 position) {
    consumed = position;
    if (position > kMaxFileSize)
      throw EKorvaneZip(
          QStringLiteral("El archivo %1 ocupa 2 GB o más: no cabe en una copia de seguridad").arg(path));
    if (OnProgress) OnProgress(*this, path, size, position);
  });
  // The cast cannot overflow: the callback raises once a position passes kMaxFileSize.
  entry.size = static_cast<qint32>(consumed);
  AddEntry(entry);
  return true;
}

void ForceFolders(const QString& folder) {
  if (folder.isEmpty()) throw EKorvaneZip(QStringLiteral("ERROR CREANDO DIRECTORIO:\n"));
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // The levels that are missing, from the deepest existing one down.
  QStringList missing;
  QString existing = clean;
  // Climbs while a level does not exist at all (lstat, so a dangling link counts as existing),
  // collecting the missing names: for /a/b/c with only /a present, missing is b then c.
  while (KindOf(existing) == 0) {
    missing.prepend(QFileInfo(existing).fileName());
    const QString parent = QFileInfo(existing).absolutePath();
    // At the filesystem root the parent is the path itself, so the climb ends there.
    if (parent == existing) break;
    existing = parent;
  }
  // isDir follows links, so a link to a folder is accepted as the deepest existing level.
  if (!QFileInfo(existing).isDir())
    throw EFileError(QStringLiteral("No se puede crear la carpeta «%1»: «%2» existe y no es una carpeta")
                         .arg(clean, existing));
  QString path = existing;
  for (const QString& level : missing) {
    path += (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + level;
    // EEXIST is accepted because a level made by another process at the same moment is just as
    // good.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
      throw EFileError(QStringLiteral("No se puede crear la carpeta «%1»: %2")
                           .arg(path, SystemErrorText::FromErrno(errno)));
  }
}

TKorvaneZipLister::TTarget TKorvaneZipLister::TargetIn(int index, const QString& folder) const {
  CheckIndex(index);
  const TArxiuComprimit& entry = m_entries[static_cast<size_t>(index)];
  if (ZipNames::HasControlCharacter(entry.name)) throw EKorvaneZip(ZipNames::InvalidNameMessage(entry.name));
  // A grouped entry keeps its relative path under the group's folder, or under `folder` for an
  // unknown group; SafeRelative refuses a name that would leave it.
  if (entry.group > 0) {
    const QString base = m_groups.Folder(entry.group).value_or(folder);
    const std::optional<QString> relative = ZipNames::SafeRelative(entry.name);
    if (base.isEmpty() || !relative) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
    return {base, base + QLatin1Char('/') + *relative};
  }
  // With a folder and no group, only the name's last component is used, so every such entry lands
  // directly in that folder.
  if (!folder.isEmpty()) {
    const QString last = ZipNames::LastComponent(entry.name);
    if (!ZipNames::SafeRelative(last)) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
    return {folder, folder + QLatin1Char('/') + last};
  }
  // With neither group nor folder the entry goes under the current working directory.
  const std::optional<QString> relative = ZipNames::SafeRelative(entry.name);
  if (!relative) throw EKorvaneZip(ZipNames::OutsideFolderMessage(entry.name));
  const QString current = QDir::currentPath();
  return {current, current + QLatin1Char('/') + *relative};
}

QString TKorvaneZipLister::TargetOf(int index, const QString& folder) const {
  return TargetIn(index, folder).path;
}

bool TKorvaneZipLister::ExtractToFolder(int index, const QString& folder) {
  TTarget target;
  try {
    target = TargetIn(index, folder);
  } catch (const EKorvaneZip&) {
    // The handler may still name a safe file (a restored database); without one the
    // entry is refused.
    QString chosen;
    if (OnNombreDestino) OnNombreDestino(*this, index, chosen);
    if (chosen.isEmpty()) throw;
    // The handler's own choice has no root, so no link check is made, and askName is false so the
    // handler is not asked again.
    return Extract(index, {QString(), chosen}, false);
  }
  return Extract(index, target, true);
}

bool TKorvaneZipLister::Extract(int index, const QString& target) {
  return Extract(index, {QString(), target}, true);
}

QString TKorvaneZipLister::OverwriteQuestion(int index) const {
  const QString name = GetEntry(index).name;
  const QFileInfo existing(m_extracting);
  if (existing.isSymLink())
    return QStringLiteral(
               "ATENCIÓN:\nEn el lugar del archivo \"%1\" hay un enlace simbólico a «%2».\n¿Desea "
               "reemplazar el enlace (no el archivo al que lleva) con la copia de seguridad?")
        .arg(name, existing.symLinkTarget());
  return QStringLiteral("ATENCIÓN:\nEl archivo \"") + name +
         QStringLiteral("\"\nya existe en el destino.\n¿Desea reemplazarlo con la copia de seguridad?");
}

bool TKorvaneZipLister::Extract(int index, TTarget target, bool askName) {
  CheckIndex(index);
  const TArxiuComprimit& entry = m_entries[static_cast<size_t>(index)];
  if (askName && OnNombreDestino) {
    const QString proposed = target.path;
    OnNombreDestino(*this, index, target.path);
    if (target.path != proposed) target.root.clear();  // a file the handler chose itself
  }
  if (target.path.isEmpty()) return false;
  // Only a handler's own path is checked here; a path below a root came from the entry name, which
  // TargetIn already checked.
  if (target.root.isEmpty() && ZipNames::HasControlCharacter(target.path))
    throw EKorvaneZip(ZipNames::InvalidNameMessage(target.path));
  RefuseLinksOnThePath(target.root, target.path, entry.name);
  const QString folder = QFileInfo(target.path).absolutePath();
  if (!QFileInfo(folder).isDir()) {
    // The default comes from CreateMissingFolders; the handler may change it either way.
    bool create = CreateMissingFolders;
    if (OnCrearCarpeta) OnCrearCarpeta(*this, index, create);
    if (!create) return false;
    ForceFolders(folder);
  }
  // Set before the overwrite question so that OverwriteQuestion, called from the handler, can
  // describe this file.
  m_extracting = target.path;
  // lstat, so a link in the target's place, even a dangling one, counts as existing and brings the
  // question.
  if (KindOf(target.path) != 0) {
    bool overwrite = OverwriteExisting;
    if (OnSobrescribir) OnSobrescribir(*this, index, overwrite);
    if (!overwrite) return false;
  }
  // The new contents go to an unfinished file beside the target and take its place
  // (the link itself, when the target is one) only when complete and recorded.
  TSafeFile out(target.path);
  if (OnProgress) OnProgress(*this, target.path, entry.size, 0);
  ZipDeflate::Inflate(
      entry.data, entry.size, [&out](const char* block, qint64 size) { out.Write(block, size); }, entry.name,
      [&](qint64 position) {
        if (OnProgress) OnProgress(*this, target.path, entry.size, position);
      });
  out.Finish();
  if (OnCompleto) OnCompleto(*this, index, out.UnfinishedName());
  out.Commit();
  return true;
}
