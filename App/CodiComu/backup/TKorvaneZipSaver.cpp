/*
 * Splits an archive's image into volumes written as numbered files. Each volume is a 16-byte
 * little-endian header (part number, random archive id, offset and total size) followed by the
 * next slice of the image. Each part's size is limited by the folder's free space and an optional
 * part limit. Existing files, further parts, retries and space lookups go through the Answers
 * callbacks. SaveVolumes drives WriteNextPart, which drives WriteVolume, until the whole image is
 * out.
 */
#include "App/CodiComu/backup/TKorvaneZipSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QtEndian>

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/backup/TKorvaneZipLister.h"
#include "platform/core/SystemErrorText.h"

namespace {

constexpr qint64 kMinPart = 4096, kMaxPart = 0x7FFFFFFF, kHeader = 16;

qint64 SystemFreeSpace(const QString& folder) {
  const QStorageInfo storage(folder);
  return storage.isValid() ? storage.bytesAvailable() : -1;
}

}  // namespace

TKorvaneZipSaver::TKorvaneZipSaver(TKorvaneZipLister& archive)
    : m_image(archive.Image()), m_id(static_cast<qint32>(QRandomGenerator::global()->bounded(1000000000))) {
  if (m_image.size() > kMaxPart)
    throw EKorvaneZip(
        QStringLiteral("La copia de seguridad ocupa 2 GB o más: reparta los archivos en varias copias"));
}

void TKorvaneZipSaver::SetMaxStreamSize(qint64 size) {
  // 0 means no limit; any other size must leave room for the 16-byte header and keep offsets
  // within 32 bits.
  if (size != 0 && (size < kMinPart || size > kMaxPart))
    throw Exception(
        QStringLiteral("%1: MaxSteamSize=0 or between %2 and %3").arg(size).arg(kMinPart).arg(kMaxPart));
  m_maxSize = size;
}

void TKorvaneZipSaver::WriteVolume(QIODevice& out) {
  if (!HasMore()) throw Exception(QStringLiteral("No more Stream to read"));
  qint64 chunk = m_image.size() - m_position;
  // With a 10000-byte image and a 4096-byte maximum, the slices are 4080, 4080 and 1840 bytes.
  if (m_maxSize > 0) chunk = std::min(chunk, m_maxSize - kHeader);
  char header[kHeader];
  qToLittleEndian<qint32>(m_part, header);
  qToLittleEndian<qint32>(m_id, header + 4);
  qToLittleEndian<qint32>(static_cast<qint32>(m_position), header + 8);
  qToLittleEndian<qint32>(static_cast<qint32>(m_image.size()), header + 12);
  if (out.write(header, kHeader) != kHeader || out.write(m_image.constData() + m_position, chunk) != chunk)
    throw EFileError(SystemErrorText::Spanish(out.errorString()));
  m_position += chunk;
  ++m_part;
}

QString TKorvaneZipSaver::PartFileName(const QString& folder, const QString& fileName, int part) {
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\'))) path += QLatin1Char('/');
  path += fileName;
  // Part 0 gets the bare name; "copia.zip" gives "copia.zip1", "copia.zip2" for the next parts.
  if (part > 0) path += QString::number(part);
  return path;
}

bool TKorvaneZipSaver::WriteNextPart(const QString& folder, const QString& fileName, QStringList& written) {
  const QString path = PartFileName(folder, fileName, m_part);
  // Only a file that this backup did not write is asked about: a part of this
  // archive (a retried one, or the first when the next goes to the same folder) is
  // never deleted.
  if (QFileInfo::exists(path) && !written.contains(path)) {
    const bool replace =
        Answers.Overwrite && Answers.Overwrite(ccTranslateFmt(103, {QFileInfo(path).fileName()}));
    if (!replace) return false;
    if (!QFile::remove(path)) throw Exception(ccTranslateFmt(104, {path}));
  }
  const qint64 free = Answers.FreeSpace ? Answers.FreeSpace(folder) : SystemFreeSpace(folder);
  if (free < 0) throw Exception(ccTranslateFmt(1653, {folder}));
  // At least 10241 bytes must be free, and 4096 are left unused. So 1,000,000 free bytes allow a
  // part of 995,904, and the smallest possible limit, 6145, still passes SetMaxStreamSize.
  if (free < 10241) throw Exception(ccTranslate(1654));
  qint64 limit = std::min(free - 4096, kMaxPart);
  // A part limit below 4096 is raised to 4096.
  if (m_partLimit > 0) limit = std::min(limit, std::max(m_partLimit, kMinPart));
  SetMaxStreamSize(limit);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFileError(SystemErrorText::Spanish(out.errorString()) + QStringLiteral(": ") + path);
  // The path is recorded before writing, so a retry of this part does not ask to overwrite it.
  written << path;
  WriteVolume(out);
  if (!out.flush())
    throw EFileError(SystemErrorText::Spanish(out.errorString()) + QStringLiteral(": ") + path);
  out.close();
  if (OnPartWritten) OnPartWritten(path);
  return true;
}

bool TKorvaneZipSaver::SaveVolumes(const QString& folder, const QString& fileName) {
  QStringList written;
  while (HasMore()) {
    // A retry writes the same part again from its first byte.
    const qint64 position = m_position;
    const int part = m_part;
    try {
      if (!WriteNextPart(folder, fileName, written)) return false;
      if (HasMore() && !(Answers.NextPart && Answers.NextPart(ccTranslateFmt(1655, {m_part + 1}))))
        return false;
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // Rewinds to the failed part so that a retry rewrites it from its start; EAbort is passed on
      // without asking.
      m_position = position;
      m_part = part;
      const QString text =
          ccTranslate(1656) + QLatin1Char('\n') + e.Message() + QLatin1Char('\n') + ccTranslate(105);
      if (!(Answers.Retry && Answers.Retry(text))) throw;
    }
  }
  return true;
}
