/*
 * Opens a zip archive read-only with libzip when constructed and discards it when destroyed. Has
 * looks up an entry by its UTF-8 name. Read returns the whole entry and refuses the file as the
 * given kind when the entry is missing, unreadable or not the size it claims.
 */
#include "services/import/ZipEntries.h"

#include <zip.h>

#include <QFile>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "services/import/ImportLimits.h"
#include "services/import/ImportSource.h"

TZipEntries::TZipEntries(const QString& file, const QString& kind) : m_file(file), m_kind(kind) {
  if (!QFile::exists(file)) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
  int error = 0;
  m_zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
  if (!m_zip) RefuseInvalidFile(file, kind);
}

TZipEntries::~TZipEntries() {
  if (m_zip) zip_discard(m_zip);
}

bool TZipEntries::Has(const QString& name) const {
  return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

QByteArray TZipEntries::Read(const QString& name) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  const QByteArray entry = name.toUtf8();
  if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    RefuseInvalidFile(m_file, m_kind);
  // The claimed size is capped at 2^62 so that it fits a qint64 for the limit check.
  ImportLimits::CheckFileBytes(static_cast<qint64>(std::min<zip_uint64_t>(stat.size, 1ull << 62)));
  zip_file_t* handle = zip_fopen(m_zip, entry.constData(), 0);
  if (!handle) RefuseInvalidFile(m_file, m_kind);
  // Read in pieces: the size the archive claims is only trusted once the bytes are there.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(std::min<zip_uint64_t>(stat.size, 16u << 20)));
  char piece[65536];
  zip_int64_t read = 0;
  while ((read = zip_fread(handle, piece, sizeof piece)) > 0) {
    bytes.append(piece, static_cast<qsizetype>(read));
    // Reading stops once more bytes have arrived than the size claims, and the comparison below
    // refuses any mismatch. An entry claiming 100 bytes that yields a full 65536-byte piece fails
    // after that one piece.
    if (static_cast<zip_uint64_t>(bytes.size()) > stat.size) break;
  }
  zip_fclose(handle);
  if (read < 0 || static_cast<zip_uint64_t>(bytes.size()) != stat.size) RefuseInvalidFile(m_file, m_kind);
  return bytes;
}
