/*
 * Writes an archive image as part files, either to any QIODevice one part at a time (WriteVolume)
 * or into a folder (SaveVolumes). NextChunk builds each header from m_part, m_id, m_position and
 * the image size, and sizes the chunk from m_maxSize. SaveVolumes loops on WriteNextPart, which
 * asks about existing names, measures free space, sets the part size and writes the part under
 * TSafeFile's unfinished name into the pending list. CommitParts then reads each pending part
 * back, commits it and removes stale parts through PartFiles. m_position and m_part advance only
 * after a part is written.
 */
#include "services/backup/TKorvaneZipSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"
#include "services/backup/PartFiles.h"
#include "services/backup/TKorvaneZipLister.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

// A part is at least 4096 bytes and at most what a signed 32-bit header field can hold. kHeader
// matches the loader's header size.
constexpr qint64 kMinPart = 4096, kMaxPart = 0x7FFFFFFF, kHeader = 16;

[[noreturn]] void NotWritten(const QString& path, const QString& why) {
  throw EFileError(
      QStringLiteral("La parte «%1» de la copia de seguridad no se ha escrito bien (%2); la copia "
                     "anterior se conserva")
          .arg(path, why));
}

// Returns -1 when the folder's volume cannot be queried, which WriteNextPart turns into an error.
qint64 SystemFreeSpace(const QString& folder) {
  const QStorageInfo storage(folder);
  return storage.isValid() ? storage.bytesAvailable() : -1;
}

}  // namespace

// A part finished under its unfinished name but not yet committed. offset and chunk locate its
// bytes in m_image so VerifyPart can compare them.
struct TKorvaneZipSaver::TPendingPart {
  std::unique_ptr<TSafeFile> file;
  QByteArray header;
  qint64 offset = 0;
  qint64 chunk = 0;
  int number = 0;
  bool replaces = false;  // a file of its name was there before
};

TKorvaneZipSaver::~TKorvaneZipSaver() = default;

TKorvaneZipSaver::TKorvaneZipSaver(TKorvaneZipLister& archive)
    : m_image(archive.Image()), m_id(static_cast<qint32>(QRandomGenerator::global()->bounded(1000000000))) {
  // Offsets and the size are stored as qint32 in each header, so larger images are refused.
  if (m_image.size() > kMaxPart)
    throw EKorvaneZip(
        QStringLiteral("La copia de seguridad ocupa 2 GB o más: reparta los archivos en varias copias"));
}

void TKorvaneZipSaver::SetMaxStreamSize(qint64 size) {
  if (size != 0 && (size < kMinPart || size > kMaxPart))
    throw Exception(QStringLiteral("%1: el tamaño de una parte es 0 (sin límite) o de %2 a %3 bytes")
                        .arg(size)
                        .arg(kMinPart)
                        .arg(kMaxPart));
  m_maxSize = size;
}

qint64 TKorvaneZipSaver::NextChunk(char* header) const {
  qint64 chunk = m_image.size() - m_position;
  // A limit covers the header too: with m_maxSize 4096, each chunk holds at most 4080 bytes.
  if (m_maxSize > 0) chunk = std::min(chunk, m_maxSize - kHeader);
  qToLittleEndian<qint32>(m_part, header);
  qToLittleEndian<qint32>(m_id, header + 4);
  // These casts keep every bit, because the constructor refused images over kMaxPart.
  qToLittleEndian<qint32>(static_cast<qint32>(m_position), header + 8);
  qToLittleEndian<qint32>(static_cast<qint32>(m_image.size()), header + 12);
  return chunk;
}

void TKorvaneZipSaver::WriteVolume(QIODevice& out) {
  if (!HasMore()) throw Exception(QStringLiteral("No quedan datos de la copia por escribir"));
  char header[kHeader];
  const qint64 chunk = NextChunk(header);
  if (out.write(header, kHeader) != kHeader || out.write(m_image.constData() + m_position, chunk) != chunk)
    throw EFileError(SystemErrorText::Spanish(out.errorString()));
  m_position += chunk;
  ++m_part;
}

QString TKorvaneZipSaver::PartFileName(const QString& folder, const QString& fileName, int part) {
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\'))) path += QLatin1Char('/');
  path += fileName;
  if (part > 0) path += QString::number(part);
  return path;
}

bool TKorvaneZipSaver::WriteNextPart(const QString& folder, const QString& fileName, QStringList& asked,
                                     std::vector<TPendingPart>& pending) {
  const QString path = PartFileName(folder, fileName, m_part);
  // A file of the name (a link too) is asked about once; it is replaced only when the
  // whole archive is written.
  const QFileInfo existing(path);
  // isSymLink is also checked because exists() follows the link and is false for a dangling one.
  const bool replaces = existing.exists() || existing.isSymLink();
  // asked keeps the paths already accepted, so retrying the same part does not ask again.
  if (replaces && !asked.contains(path)) {
    const bool replace = Answers.Overwrite && Answers.Overwrite(ccTranslateFmt(103, {existing.fileName()}));
    if (!replace) return false;
    asked << path;
  }
  // True when this part or any pending one replaces a file, meaning an old archive is still on
  // disk.
  const bool keepsOld = replaces || std::any_of(pending.begin(), pending.end(),
                                                [](const TPendingPart& part) { return part.replaces; });
  const qint64 free = Answers.FreeSpace ? Answers.FreeSpace(folder) : SystemFreeSpace(folder);
  if (free < 0) throw Exception(ccTranslateFmt(1653, {folder}));
  // 4096 free bytes are left unused. For example, 1,000,000 free with a 200,000 limit gives byFree
  // 995,904 and byLimit 200,000, so the part size is 200,000.
  const qint64 byFree = std::min(free - 4096, kMaxPart);
  const qint64 byLimit = m_partLimit > 0 ? std::max(m_partLimit, kMinPart) : kMaxPart;
  // The medium counts as full only when free space, not the part limit, cuts this part short of
  // the rest of the image.
  m_mediumFull = m_image.size() - m_position + kHeader > std::min(byFree, byLimit) && byFree < byLimit;
  // The parts so far go in place before another medium is asked for: they may not
  // take the place of an old archive's files that are still needed.
  if ((m_mediumFull || free < 10241) && keepsOld)
    throw EFileError(
        QStringLiteral("No queda espacio en el disco para escribir la copia de seguridad «%1» sin "
                       "borrar la anterior: libere espacio o elija otro destino; la copia anterior "
                       "se conserva")
            .arg(PartFileName(folder, fileName, 0)));
  // Like any Exception thrown here, this lets SaveVolumes offer a retry of the same part.
  if (free < 10241) throw Exception(ccTranslate(1654));
  // Here free is at least 10241, so byFree is at least 6145 and passes SetMaxStreamSize's minimum.
  // byLimit was already raised to kMinPart.
  SetMaxStreamSize(std::min(byFree, byLimit));
  TPendingPart part;
  part.file = std::make_unique<TSafeFile>(path);
  part.header.resize(kHeader);
  // The header is kept so VerifyPart can compare the file's first 16 bytes with it.
  part.chunk = NextChunk(part.header.data());
  part.offset = m_position;
  part.number = m_part;
  part.replaces = replaces;
  part.file->Write(part.header);
  part.file->Write(m_image.constData() + m_position, part.chunk);
  part.file->Finish();
  // The position advances only after Finish succeeded.
  pending.push_back(std::move(part));
  m_position += pending.back().chunk;
  ++m_part;
  return true;
}

void TKorvaneZipSaver::VerifyPart(const TPendingPart& part) const {
  // Reads the file back under its unfinished name and compares its size, header and chunk with
  // m_image in 1 MiB blocks.
  const QString path = part.file->UnfinishedName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    NotWritten(part.file->Target(), SystemErrorText::Spanish(file.errorString()));
  if (file.size() != kHeader + part.chunk)
    NotWritten(part.file->Target(),
               QStringLiteral("ocupa %1 bytes en lugar de %2").arg(file.size()).arg(kHeader + part.chunk));
  if (file.read(kHeader) != part.header)
    NotWritten(part.file->Target(), QStringLiteral("su cabecera es otra"));
  constexpr qint64 kBlock = 1 << 20;
  for (qint64 done = 0; done < part.chunk; done += kBlock) {
    const qint64 size = std::min(kBlock, part.chunk - done);
    const QByteArray read = file.read(size);
    if (read.size() != size ||
        std::memcmp(read.constData(), m_image.constData() + part.offset + done, size) != 0)
      NotWritten(part.file->Target(), QStringLiteral("lo leído no coincide con lo escrito"));
  }
}

void TKorvaneZipSaver::CommitParts(const QString& firstPart, std::vector<TPendingPart>& pending) {
  if (pending.empty()) return;
  for (const TPendingPart& part : pending) VerifyPart(part);
  // Parts are numbered from 0, so the last pending number plus one is the count of parts.
  const int count = pending.back().number + 1;
  // The note is written before any part is committed and is removed only after stale parts are
  // gone.
  PartFiles::WriteNote(firstPart, m_id, count);
  // Parts are committed from the last back, so the first part, which bears the archive's name,
  // takes its place last.
  for (auto part = pending.rbegin(); part != pending.rend(); ++part) part->file->Commit();
  PartFiles::RemoveStaleParts(firstPart, count, m_id);
  PartFiles::RemoveNote(firstPart);
  // pending is emptied, so a later commit for the next medium does not commit these parts again.
  std::vector<TPendingPart> done;
  done.swap(pending);
  if (OnPartWritten)
    for (const TPendingPart& part : done) OnPartWritten(part.file->Target());
}

bool TKorvaneZipSaver::SaveVolumes(const QString& folder, const QString& fileName) {
  const QString first = PartFileName(folder, fileName, 0);
  PartFiles::Recover(first);
  std::vector<TPendingPart> pending;  // written and finished, not yet in place
  QStringList asked;
  while (HasMore()) {
    // A retry writes the same part again from its first byte.
    const qint64 position = m_position;
    const int part = m_part;
    try {
      if (!WriteNextPart(folder, fileName, asked, pending)) return false;
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // Restoring both values makes the retry rewrite the same part.
      m_position = position;
      m_part = part;
      const QString text =
          ccTranslate(1656) + QLatin1Char('\n') + e.Message() + QLatin1Char('\n') + ccTranslate(105);
      // Without a Retry answer, or when the answer is false, the error goes to the caller.
      if (!(Answers.Retry && Answers.Retry(text))) throw;
      continue;
    }
    // After the last part, the loop ends without asking for another medium.
    if (!HasMore()) break;
    // The next part may go to another medium: what this one holds goes in place first.
    if (m_mediumFull) CommitParts(first, pending);
    // Declining returns false with the pending parts left uncommitted.
    if (!(Answers.NextPart && Answers.NextPart(ccTranslateFmt(1655, {m_part + 1})))) return false;
  }
  // Commits all remaining parts, which means every part when no medium filled up.
  CommitParts(first, pending);
  return true;
}
