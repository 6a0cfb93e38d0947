/*
 * Keeps the entries in a vector with a case-folded name index beside it and marks the archive
 * modified on each change. SaveToStream writes a -1 marker, a header list and one list per entry
 * through TZipValueWriter. LoadFromStream reads that form, or an earlier flat layout whose first
 * 32-bit value is the entry count. Every loaded entry passes through AddEntry, so duplicate names
 * and unknown groups are refused on load as on add.
 */
#include "services/backup/TKorvaneZipLister.h"

#include "services/backup/DosTime.h"

namespace {

const QString kNoDescription = QStringLiteral("(Sin descripción)");

}  // namespace

// Default() is copied here, so defaults set later reach only listers made afterwards.
TKorvaneZipLister::TKorvaneZipLister()
    : m_creation(QDateTime::currentDateTime()), m_groups(TGrupsDest::Default()) {}

void TKorvaneZipLister::CheckIndex(int index) const {
  // The message counts from 1: index 3 of a two-entry list reads as number 4 of 2.
  if (index < 0 || index >= Count())
    throw EKorvaneZip(QStringLiteral("La copia de seguridad no tiene el archivo número %1 (tiene %2)")
                          .arg(index + 1)
                          .arg(Count()));
}

void TKorvaneZipLister::AddEntry(const TArxiuComprimit& entry) {
  // Names are compared case-folded, so "Data.db" and "DATA.DB" are duplicates.
  if (IndexOf(entry.name) >= 0)
    throw EKorvaneZip(
        QStringLiteral("El archivo \"%1\" está dos veces en la copia de seguridad").arg(entry.name));
  if (entry.group > 0 && !m_groups.Folder(entry.group))
    throw EKorvaneZip(QStringLiteral("No se encuentra la carpeta del grupo %1 del archivo \"%2\"")
                          .arg(entry.group)
                          .arg(entry.name));
  m_modified = true;
  // Count() before the push is the new entry's position in m_entries.
  m_index.insert(entry.name.toCaseFolded(), Count());
  m_entries.push_back(entry);
}

void TKorvaneZipLister::IndexNames() {
  m_index.clear();
  for (int i = 0; i < Count(); ++i) m_index.insert(m_entries[static_cast<size_t>(i)].name.toCaseFolded(), i);
}

TArxiuComprimit TKorvaneZipLister::GetEntry(int index) const {
  CheckIndex(index);
  return m_entries[static_cast<size_t>(index)];
}

TArxiuInfo TKorvaneZipLister::GetInfo(int index) const {
  CheckIndex(index);
  const TArxiuComprimit& entry = m_entries[static_cast<size_t>(index)];
  // The compressed size is the length of the zlib data held.
  return {entry.name, entry.size, static_cast<qint32>(entry.data.size())};
}

int TKorvaneZipLister::IndexOf(const QString& name) const { return m_index.value(name.toCaseFolded(), -1); }

void TKorvaneZipLister::Delete(int index) {
  CheckIndex(index);
  m_entries.erase(m_entries.begin() + index);
  // Every later entry shifts down one, so the whole index is rebuilt.
  IndexNames();
  m_modified = true;
}

void TKorvaneZipLister::Clear() {
  // Clearing an empty list leaves Modified unchanged.
  if (!m_entries.empty()) m_modified = true;
  m_entries.clear();
  m_index.clear();
}

void TKorvaneZipLister::SetDescription(const QString& description) {
  // The image keeps its texts in Windows-1252: a character outside it would be
  // stored as another one.
  if (const QString lacking = ZipValues::NotInWindows1252(description); !lacking.isEmpty()) {
    throw EKorvaneZip(
        QStringLiteral(
            "La descripción de la copia no puede llevar «%1»: la copia guarda sus textos en Windows-1252")
            .arg(lacking));
  }
  if (description != m_description) m_modified = true;
  m_description = description;
}

void TKorvaneZipLister::SetAppId(const QString& appId) {
  if (appId != m_appId) m_modified = true;
  m_appId = appId;
}

void TKorvaneZipLister::SetVersion(qint32 version) {
  if (version != m_version) m_modified = true;
  m_version = version;
}

void TKorvaneZipLister::SaveToStream(QByteArray& image) {
  TZipValueWriter out(image);
  // -1 marks the current layout; an earlier image starts with its entry count, which is never
  // negative.
  out.Raw32(-1);
  out.ListStart();
  out.Integer(Count());
  out.DateTime(DosTime::ToDays(m_creation));
  out.Text(m_description);
  out.Text(m_appId);
  out.Integer(m_version);
  out.ListEnd();
  out.ListStart();
  for (const TArxiuComprimit& entry : m_entries) {
    out.ListStart();
    out.Text(entry.name);
    out.Text(entry.description);
    out.Integer(entry.size);
    // The compressed length comes before the data so the reader knows how many raw bytes to take;
    // empty data writes none.
    out.Integer(static_cast<qint32>(entry.data.size()));
    out.Integer(entry.attributes);
    out.Integer(entry.dateTime);
    out.Integer(entry.group);
    if (!entry.data.isEmpty()) out.Raw(entry.data);
    out.ListEnd();
  }
  out.ListEnd();
  // Writing the image counts as saving, so Modified turns false.
  m_modified = false;
}

void TKorvaneZipLister::LoadFromStream(QByteArrayView image) {
  m_description.clear();
  m_version = 0;
  m_appId.clear();
  TZipValueReader reader(image);
  const qint32 first = reader.Raw32();
  // A value below -1 is neither the marker nor a count.
  if (first < -1)
    throw EKorvaneZip(QStringLiteral("Error, el número de archivos de la copia es inferior a 0"));
  if (first == -1) {
    LoadCurrent(reader);
  } else {
    LoadEarlier(reader, first);
  }
}

TArxiuComprimit TKorvaneZipLister::ReadEntryData(TZipValueReader& reader, TArxiuComprimit entry,
                                                 qint32 compressed) {
  if (entry.size < 0) throw EKorvaneZip(QStringLiteral("Error, el archivo original tenía tamaño negativo"));
  if (compressed < 0) throw EKorvaneZip(QStringLiteral("Error, el archivo comprimido tiene tamaño negativo"));
  entry.data = reader.Raw(compressed).toByteArray();
  return entry;
}

void TKorvaneZipLister::LoadCurrent(TZipValueReader& reader) {
  reader.ListStart();
  const qint32 count = reader.Integer();
  const QDateTime creation = DosTime::FromDays(reader.DateTime());
  // An out-of-range stored moment keeps the creation date already held.
  if (creation.isValid()) m_creation = creation;
  m_description = reader.Text();
  m_appId = reader.Text();
  m_version = reader.Integer();
  reader.ListEnd();
  reader.ListStart();
  for (qint32 i = 0; i < count; ++i) {
    reader.ListStart();
    TArxiuComprimit entry;
    entry.name = reader.Text();
    entry.description = reader.Text();
    entry.size = reader.Integer();
    const qint32 compressed = reader.Integer();
    entry.attributes = reader.Integer();
    entry.dateTime = reader.Integer();
    entry.group = reader.Integer();
    AddEntry(ReadEntryData(reader, std::move(entry), compressed));
    reader.ListEnd();
  }
  reader.ListEnd();
}

void TKorvaneZipLister::LoadEarlier(TZipValueReader& reader, qint32 count) {
  const QDateTime creation = DosTime::FromDays(reader.RawDouble());
  if (creation.isValid()) m_creation = creation;
  // The earlier layout stores zero-terminated Windows-1252 texts and no entry description or
  // group, so entries get kNoDescription and group 0.
  m_description = ZipValues::FromWindows1252(reader.ZeroTerminated());
  for (qint32 i = 0; i < count; ++i) {
    TArxiuComprimit entry;
    entry.name = ZipValues::FromWindows1252(reader.ZeroTerminated());
    entry.description = kNoDescription;
    entry.size = reader.Raw32();
    const qint32 compressed = reader.Raw32();
    entry.attributes = reader.Raw32();
    entry.dateTime = reader.Raw32();
    entry = ReadEntryData(reader, std::move(entry), compressed);
    // Each entry, and the list after them, ends with a zero byte; any other byte means the image
    // is cut short or misread.
    if (reader.Byte() != 0)
      throw EKorvaneZip(
          QStringLiteral("Error de lectura de la copia de seguridad: falta el final del archivo \"%1\"")
              .arg(entry.name));
    AddEntry(entry);
  }
  if (reader.Byte() != 0)
    throw EKorvaneZip(
        QStringLiteral("Error de lectura de la copia de seguridad: falta el final de la lista de archivos"));
}
