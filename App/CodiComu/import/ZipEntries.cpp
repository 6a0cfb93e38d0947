/*
 * Gives read access to the entries of a zip archive through libzip. The constructor opens the
 * archive read-only and raises if the file is missing or not a zip. Has looks an entry up by its
 * UTF-8 name, and Read returns an entry's whole uncompressed content. The destructor discards the
 * archive without writing it.
 */
#include "App/CodiComu/import/ZipEntries.h"

#include <zip.h>

#include <QFile>

#include "App/CodiComu/import/ImportSource.h"
#include "platform/core/Exceptions.h"

TZipEntries::TZipEntries(const QString& file, const QString& kind) : m_file(file), m_kind(kind) {
  if (!QFile::exists(file)) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
  int error = 0;
  m_zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
  if (!m_zip) ArchivoNoValido(file, kind);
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
  // The entry must exist and report its size, because the buffer is allocated from that size.
  if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    ArchivoNoValido(m_file, m_kind);
  // A workbook's XML parts are a few megabytes; a claimed size far beyond is a broken file.
  constexpr zip_uint64_t kLimit = 512u * 1024u * 1024u;
  if (stat.size > kLimit) ArchivoNoValido(m_file, m_kind);
  zip_file_t* handle = zip_fopen(m_zip, entry.constData(), 0);
  if (!handle) ArchivoNoValido(m_file, m_kind);
  QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  const zip_int64_t read = zip_fread(handle, bytes.data(), stat.size);
  zip_fclose(handle);
  // A short read is treated as a damaged file rather than returning partial bytes. The entry
  // handle is closed before the check, so it is released on both paths.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) ArchivoNoValido(m_file, m_kind);
  return bytes;
}
