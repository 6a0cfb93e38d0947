/*
 * Writes a file through a sibling named after the target, the mark and the process id, so the
 * target is replaced only by a rename after the bytes are flushed, synced and their size checked.
 * Write, Finish and Commit send every failure through Fail, which removes the partial file, marks
 * the writer finished and throws a Spanish EFileError. Destroying a writer that was never
 * committed discards its file. UnfinishedFiles and RemoveUnfinished find siblings left by
 * processes no longer running.
 */
#include "platform/core/SafeFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const QLatin1String kUnfinishedMark(".inacabado-");

void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a file system that cannot sync a folder still renamed
  ::close(fd);
}

bool IsFullDisk(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

}  // namespace

// Same folder as the target, so the rename stays on one file system: "/d/a.ini" in process 42
// gives "/d/a.ini.inacabado-42".
QString TSafeFile::UnfinishedNameFor(const QString& target) {
  const QFileInfo info(target);
  return info.absolutePath() + QLatin1Char('/') + info.fileName() + kUnfinishedMark +
         QString::number(::getpid());
}

TSafeFile::TSafeFile(QString target) : m_target(std::move(target)) {
  m_file.setFileName(UnfinishedNameFor(m_target));
  QFile::remove(m_file.fileName());  // our own, from an earlier writer of this process
  // NewOnly fails on an existing file, so a leftover the remove above could not delete stops the
  // write here.
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    const int error = errno;
    throw EFileError(QStringLiteral("No se puede escribir el archivo «%1»: %2")
                         .arg(m_target, error != 0 ? SystemErrorText::FromErrno(error)
                                                   : SystemErrorText::Spanish(m_file.errorString())));
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  // Only a regular target passes its mode on; the 07777 mask keeps the permission bits and drops
  // the file-type bits.
  if (::stat(QFile::encodeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(m_file.handle(), old.st_mode & 07777);
}

TSafeFile::~TSafeFile() {
  if (!m_committed) Discard();
}

void TSafeFile::Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }

void TSafeFile::Write(const char* data, qint64 size) {
  if (m_finished) throw EFileError(QStringLiteral("El archivo «%1» ya está cerrado").arg(m_target));
  // Cleared so a failure that sets no errno reaches Fail as 0, which then uses the file's error
  // text.
  errno = 0;
  if (m_file.write(data, size) != size) Fail(errno);
  m_written += size;
}

void TSafeFile::Finish() {
  if (m_finished) return;
  errno = 0;
  if (!m_file.flush()) Fail(errno);
  // A write through Device() that failed halfway leaves its error on the file.
  if (m_file.error() != QFileDevice::NoError) Fail(0);
  // Bytes written straight to Device() count as well.
  m_written = std::max(m_written, m_file.pos());
  if (::fsync(m_file.handle()) != 0) Fail(errno);
  // A file whose size is not what was written is not written.
  struct stat written {};
  if (::fstat(m_file.handle(), &written) != 0) Fail(errno);
  // A shortfall counts as a full disk: 100 bytes written but 60 on disk gives the no-space
  // message.
  if (written.st_size != m_written) Fail(ENOSPC);
  m_file.close();
  m_finished = true;
}

void TSafeFile::Commit() {
  if (m_committed) return;
  Finish();
  if (::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_target).constData()) !=
      0)
    Fail(errno);
  // Set before the folder sync, whose errors are ignored, so a committed file is never discarded.
  m_committed = true;
  SyncFolder(QFileInfo(m_target).absolutePath());
}

void TSafeFile::Discard() {
  // Once committed, the unfinished name has been renamed to the target and must not be removed.
  if (m_committed) return;
  m_file.close();
  QFile::remove(m_file.fileName());
}

void TSafeFile::Fail(int errorNumber) {
  // The file's own error text is gone once it is closed.
  const QString fileError = m_file.errorString();
  Discard();
  m_finished = true;
  // Besides ENOSPC and EDQUOT, an error with no errno whose text equals the system text for ENOSPC
  // is also reported as a full disk.
  if (IsFullDisk(errorNumber) ||
      (errorNumber == 0 && fileError == QString::fromLocal8Bit(std::strerror(ENOSPC))))
    throw EFileError(
        QStringLiteral(
            "No queda espacio en el disco para escribir el archivo «%1»; el archivo anterior se conserva")
            .arg(m_target));
  const QString reason =
      errorNumber != 0 ? SystemErrorText::FromErrno(errorNumber) : SystemErrorText::Spanish(fileError);
  throw EFileError(QStringLiteral("No se puede escribir el archivo «%1»: %2").arg(m_target, reason));
}

void TSafeFile::WriteWhole(const QString& target, const QByteArray& bytes) {
  TSafeFile file(target);
  file.Write(bytes);
  file.Commit();
}

bool TSafeFile::IsUnfinishedName(const QString& fileName) {
  // Anchored at the end: "a.ini.inacabado-42" matches, "a.ini.inacabado-42.bak" does not.
  static const QRegularExpression pattern(QStringLiteral("\\.inacabado-\\d+$"));
  return pattern.match(fileName).hasMatch();
}

QList<TSafeFile::TUnfinished> TSafeFile::UnfinishedFiles(const QString& folder) {
  QList<TUnfinished> files;
  const QDir dir(folder);
  const QStringList names = dir.entryList({QStringLiteral("*") + kUnfinishedMark + QStringLiteral("*")},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!IsUnfinishedName(name)) continue;
    // The last mark, so the target part keeps any earlier copy of the mark in the name.
    const qsizetype mark = name.lastIndexOf(kUnfinishedMark);
    const pid_t pid = static_cast<pid_t>(name.mid(mark + kUnfinishedMark.size()).toLongLong());
    // Signal 0 only tests existence; EPERM means the process exists under another user. pid > 0
    // keeps kill away from the process-group meaning of 0, and this process's own files count as
    // running.
    const bool running = pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM));
    if (!running) files.append({dir.filePath(name), dir.filePath(name.left(mark))});
  }
  return files;
}

int TSafeFile::RemoveUnfinished(const QString& folder) {
  int removed = 0;
  for (const TUnfinished& file : UnfinishedFiles(folder))
    if (QFile::remove(file.unfinished)) ++removed;
  return removed;
}
