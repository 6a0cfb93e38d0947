/*
 * Mounts a size-limited tmpfs over a temporary folder, fills it with one ballast file down to a
 * chosen free space, and on destruction unmounts it lazily if the mount succeeded.
 */
#include "tests/support/SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
// Appended to the mount path, so the ballast sits at the root of the small disk.
const char* kBallast = "/.ballast";
}

// m_path is initialized from m_dir, which works only because m_dir is declared before m_path.
TSmallDisk::TSmallDisk(qint64 bytes) : m_path(m_dir.path()) {
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
  m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
}

TSmallDisk::~TSmallDisk() {
  // MNT_DETACH unmounts even while a file on the disk is still open.
  if (m_mounted) ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

qint64 TSmallDisk::FreeBytes() const {
  struct statvfs fs {};
  if (::statvfs(QFile::encodeName(m_path).constData(), &fs) != 0) return 0;
  // Counts the blocks free to an unprivileged writer times the fragment size; a failing statvfs
  // reports 0.
  return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
}

void TSmallDisk::FillLeaving(qint64 bytes) {
  const QByteArray name = QFile::encodeName(m_path) + kBallast;
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const QByteArray block(4096, 'x');
  while (FreeBytes() > bytes) {
    // The last write is trimmed to aim at the target; a write that fails or writes nothing, as on
    // a full disk, ends the loop.
    const qint64 want = std::min<qint64>(block.size(), FreeBytes() - bytes);
    if (::write(fd, block.constData(), static_cast<size_t>(want)) <= 0) break;
  }
  ::close(fd);
}

void TSmallDisk::Free() { QFile::remove(m_path + QLatin1String(kBallast)); }
