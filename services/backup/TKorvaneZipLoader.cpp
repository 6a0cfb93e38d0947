/*
 * Rebuilds an archive image from its part files and hands it to a TKorvaneZipLister. Each part
 * starts with a 16-byte little-endian header: part number, archive id, offset of its chunk and the
 * whole image size. AddVolume checks these fields against the parts already taken and appends the
 * chunk to m_image. NeedMore tells the caller when to stop feeding parts, and GetLister works only
 * once it is false. LoadArchiveFiles drives this loop from files named by PartPath and wraps any
 * failure in an EKorvaneZip that names the file being read.
 */
#include "services/backup/TKorvaneZipLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/core/SystemErrorText.h"
#include "services/backup/TKorvaneZipLister.h"

namespace {

// A part's header is four little-endian 32-bit fields, so a part needs at least 17 bytes to carry
// any data.
constexpr qsizetype kHeader = 16;

}  // namespace

// True before the first part and until the appended chunks reach the size the headers announce.
// Once a part is accepted, m_total is positive, because AddVolume rejects a total of 0 or less.
bool TKorvaneZipLoader::NeedMore() const { return !m_started || m_image.size() < m_total || m_total == 0; }

void TKorvaneZipLoader::AddVolume(const QByteArray& part) {
  // Until a part is accepted, the expected number, id and size start from zero, so a part rejected
  // before then leaves the loader waiting for part 0.
  if (!m_started) {
    m_nextPart = 0;
    m_id = 0;
    m_total = 0;
  }
  if (!NeedMore()) throw Exception(QStringLiteral("la copia ya está completa: sobra esta parte"));
  if (part.size() < kHeader + 1)
    throw Exception(
        QStringLiteral("el archivo es demasiado corto para ser una parte de una copia de seguridad"));
  const char* header = part.constData();
  const qint32 number = qFromLittleEndian<qint32>(header);
  // Parts must come strictly in order. Messages count from 1 and widen to qint64 first, so adding
  // 1 cannot overflow.
  if (number != m_nextPart)
    throw Exception(QStringLiteral("el archivo es la parte %1 de una copia y se esperaba la parte %2")
                        .arg(static_cast<qint64>(number) + 1)
                        .arg(m_nextPart + 1));
  const qint32 id = qFromLittleEndian<qint32>(header + 4);
  const qint32 offset = qFromLittleEndian<qint32>(header + 8);
  const qint32 total = qFromLittleEndian<qint32>(header + 12);
  if (m_started && id != m_id) throw Exception(QStringLiteral("la parte es de otra copia de seguridad"));
  // The chunk must start exactly where the image ends, so the first part's offset must be 0.
  if (offset != m_image.size())
    throw Exception(QStringLiteral("la parte no continúa donde termina la anterior: la copia está dañada"));
  if (m_started && total != m_total)
    throw Exception(
        QStringLiteral("la parte da otro tamaño de la copia que la anterior: la copia está dañada"));
  if (total <= 0) throw Exception(QStringLiteral("la cabecera de la parte da un tamaño de copia no válido"));
  m_started = true;
  m_id = id;
  m_total = total;
  // Only the bytes still missing are taken. For example, with total 100 and 90 bytes held, a part
  // carrying 20 data bytes adds 10 and ignores the rest.
  m_image.append(part.constData() + kHeader,
                 std::min<qint64>(part.size() - kHeader, m_total - m_image.size()));
  ++m_nextPart;
}

std::unique_ptr<TKorvaneZipLister> TKorvaneZipLoader::GetLister() {
  if (!m_started) throw Exception(QStringLiteral("no se ha leído ninguna parte de la copia"));
  if (m_image.size() < m_total) throw Exception(QStringLiteral("faltan partes de la copia"));
  auto archive = std::make_unique<TKorvaneZipLister>();
  archive->SetGroups(m_groups);
  archive->LoadFromStream(m_image);
  // The image is released once parsed. A second call finds it empty with m_total still set and
  // throws "faltan partes".
  m_image = QByteArray();
  return archive;
}

QString TKorvaneZipLoader::PartPath(const QString& firstPart, int part) {
  // Part 0 is the first part's own name and part n appends n, giving copia.XrZ, copia.XrZ1,
  // copia.XrZ2.
  return part > 0 ? firstPart + QString::number(part) : firstPart;
}

// Falls back to anyPart when the file cannot be read, its header number is 0 or less, or the name
// does not end with that number.
QString TKorvaneZipLoader::FirstPartOf(const QString& anyPart) {
  QFile file(anyPart);
  if (!file.open(QIODevice::ReadOnly)) return anyPart;
  const QByteArray header = file.read(4);
  if (header.size() < 4) return anyPart;
  const qint32 number = qFromLittleEndian<qint32>(header.constData());
  const QString suffix = QString::number(number);
  if (number <= 0 || !anyPart.endsWith(suffix)) return anyPart;
  const QString first = anyPart.chopped(suffix.size());
  // The stripped name is used when such a file exists or it still has an extension. For example,
  // copia.XrZ2 with number 2 gives copia.XrZ.
  return QFileInfo::exists(first) || !QFileInfo(first).suffix().isEmpty() ? first : anyPart;
}

std::unique_ptr<TKorvaneZipLister> LoadArchiveFiles(const QString& firstPart, const TGrupsDest& groups) {
  TKorvaneZipLoader loader;
  loader.SetGroups(groups);
  QString current = firstPart;
  try {
    while (loader.NeedMore()) {
      current = TKorvaneZipLoader::PartPath(firstPart, loader.NextPart());
      QFile file(current);
      // A missing later part is reported as an incomplete backup, while a missing first part gets
      // the open error below.
      if (loader.NextPart() > 0 && !file.exists())
        throw Exception(QStringLiteral("falta la parte %1 de la copia: está incompleta o dañada")
                            .arg(loader.NextPart() + 1));
      if (!file.open(QIODevice::ReadOnly)) throw Exception(SystemErrorText::Spanish(file.errorString()));
      loader.AddVolume(file.readAll());
    }
    return loader.GetLister();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    throw EKorvaneZip(
        QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n%1: %2").arg(current, e.Message()));
  }
}
