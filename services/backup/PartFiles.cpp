/*
 * Keeps the swap of an archive's part files recoverable after a kill. A change writes a note
 * naming the new archive's identifier and part count under the writer's pid. For each note whose
 * process is gone, Recover runs Complete, which renames the waiting unfinished parts into place
 * and removes the old archive's higher parts. Parts are told apart by their 16-byte header.
 * SyncFolder flushes the folder after renames and removals so that they outlast a crash.
 */
#include "services/backup/PartFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>

#include "platform/core/SafeFile.h"
#include "services/backup/TKorvaneZipLoader.h"

namespace {

const QLatin1String kNoteMark(".sustitucion-");
const QByteArray kNoteTag = "XrZ-sustitucion 1";

QString NotePath(const QString& firstPart, qint64 pid) {
  return firstPart + kNoteMark + QString::number(pid);
}

bool Running(qint64 pid) {
  // A process counts as running when it is this one or signal 0 reaches it; EPERM means it exists
  // under another user, so its note is left alone.
  return pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM));
}

void SyncFolder(const QString& folder) {
  // Syncing the opened folder itself makes renames and removals durable, not just file contents; a
  // folder that cannot be opened is not synced.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

struct TNote {
  bool valid = false;
  qint32 id = 0;
  int count = 0;
};

TNote ReadNote(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> words = file.read(256).simplified().split(' ');
  // The note must be exactly the two-word tag, the identifier and the count; anything else reads
  // as invalid, and Recover then only deletes it.
  if (words.size() != 4 || words[0] + ' ' + words[1] != kNoteTag) return {};
  bool idOk = false, countOk = false;
  TNote note{true, words[2].toInt(&idOk), words[3].toInt(&countOk)};
  // A count of zero or below makes the note invalid too.
  return idOk && countOk && note.count > 0 ? note : TNote{};
}

QString UnfinishedPart(const QString& firstPart, int part, qint64 pid) {
  return TKorvaneZipLoader::PartPath(firstPart, part) + QStringLiteral(".inacabado-") + QString::number(pid);
}

// Renames the parts that a change had not yet put in place, last part first; nothing
// when a part of the new archive is missing altogether.
void Complete(const QString& firstPart, qint64 pid, const TNote& note) {
  // The change goes on only if every part is either still waiting under its unfinished name or
  // already in place with the new identifier; otherwise the old parts are left as they are.
  for (int part = 0; part < note.count; ++part) {
    const PartFiles::THeader placed = PartFiles::ReadHeader(TKorvaneZipLoader::PartPath(firstPart, part));
    if (!QFileInfo::exists(UnfinishedPart(firstPart, part, pid)) && !(placed.valid && placed.id == note.id))
      return;
  }
  // Going from the last part down puts the first part, whose name is the archive's, in place last.
  for (int part = note.count - 1; part >= 0; --part) {
    const QString target = TKorvaneZipLoader::PartPath(firstPart, part);
    const QString unfinished = UnfinishedPart(firstPart, part, pid);
    if (QFileInfo::exists(unfinished))
      ::rename(QFile::encodeName(unfinished).constData(), QFile::encodeName(target).constData());
  }
  SyncFolder(QFileInfo(firstPart).absolutePath());
  // Once all new parts are in place, the old archive's parts numbered from count upward are
  // removed.
  PartFiles::RemoveStaleParts(firstPart, note.count, note.id);
}

}  // namespace

namespace PartFiles {

bool IsPartName(const QString& name, const QString& first) {
  if (name == first) return true;
  // A part number may not start with 0, and only digits may follow, so "x01" and "x1a" are not
  // parts of "x".
  if (!name.startsWith(first) || name.size() == first.size() || name.at(first.size()) == QLatin1Char('0'))
    return false;
  for (qsizetype i = first.size(); i < name.size(); ++i)
    if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9')) return false;
  return true;
}

THeader ReadHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.read(16);
  if (bytes.size() < 16) return {};
  const char* data = bytes.constData();
  return {true, qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4),
          qFromLittleEndian<qint32>(data + 8), qFromLittleEndian<qint32>(data + 12)};
}

void WriteNote(const QString& firstPart, qint32 id, int count) {
  TSafeFile::WriteWhole(NotePath(firstPart, ::getpid()),
                        kNoteTag + ' ' + QByteArray::number(id) + ' ' + QByteArray::number(count) + '\n');
}

void RemoveNote(const QString& firstPart) {
  QFile::remove(NotePath(firstPart, ::getpid()));
  SyncFolder(QFileInfo(firstPart).absolutePath());
}

void RemoveStaleParts(const QString& firstPart, int count, qint32 id) {
  bool removed = false;
  // Starts at count, or at 1 when count is 0, since part 0 is the first part itself. Example:
  // count 2 with old parts 0 to 4 removes parts 2, 3 and 4, stopping at the first file that is
  // missing, misnumbered, of the new archive or not removable.
  for (int part = std::max(count, 1);; ++part) {
    const QString path = TKorvaneZipLoader::PartPath(firstPart, part);
    const THeader header = ReadHeader(path);
    if (!header.valid || header.number != part || header.id == id || !QFile::remove(path)) break;
    removed = true;
  }
  if (removed) SyncFolder(QFileInfo(firstPart).absolutePath());
}

void Recover(const QString& firstPart) {
  const QFileInfo info(firstPart);
  const QDir folder = info.absoluteDir();
  const QString first = info.fileName();
  const QString noteStem = first + kNoteMark;
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!name.startsWith(noteStem)) continue;
    bool ok = false;
    const qint64 pid = name.mid(noteStem.size()).toLongLong(&ok);
    // A name not ending in a number, or a change whose process still runs, is skipped.
    if (!ok || Running(pid)) continue;
    const QString note = folder.filePath(name);
    // The note is removed even when it cannot be read, so it is not looked at again.
    if (const TNote read = ReadNote(note); read.valid) Complete(info.absoluteFilePath(), pid, read);
    QFile::remove(note);
    SyncFolder(folder.path());
  }
  // What is left unfinished belongs to a backup that stopped before its change.
  for (const TSafeFile::TUnfinished& file : TSafeFile::UnfinishedFiles(folder.path())) {
    const QString target = QFileInfo(file.target).fileName();
    // Only leftovers aimed at a part of this archive or one of its notes are removed; unfinished
    // files of other targets in the folder stay.
    if (IsPartName(target, first) || target.startsWith(noteStem)) QFile::remove(file.unfinished);
  }
}

}  // namespace PartFiles
