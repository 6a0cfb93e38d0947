#pragma once
// A small file system of the test's own (a tmpfs mounted on a temporary folder), to
// see what a writer does when the disk fills up. Mounting needs root (CI is root);
// where it is not allowed, Mounted() is false and the test skips itself.

#include <QString>
#include <QTemporaryDir>

class TSmallDisk {
public:
  explicit TSmallDisk(qint64 bytes = 1024 * 1024);
  ~TSmallDisk();
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return m_mounted; }
  const QString& Path() const { return m_path; }
  QString File(const QString& name) const { return m_path + QLatin1Char('/') + name; }
  // Fills the disk with a ballast file until at most `bytes` are left free.
  void FillLeaving(qint64 bytes);
  // Removes the ballast.
  void Free();
  qint64 FreeBytes() const;

private:
  QTemporaryDir m_dir;
  QString m_path;
  bool m_mounted = false;
};

#define LUMA_SKIP_WITHOUT_SMALL_DISK(disk) \
  if (!(disk).Mounted()) GTEST_SKIP() << "no se puede montar un tmpfs (hace falta ser root)"
