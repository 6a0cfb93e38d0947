#include "platform/core/IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <utility>

#include "platform/core/BoundedRead.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"

namespace {

// The form of a name used for look-ups (same rule as a case-insensitive compare).
QString Folded(const QString& name) { return name.trimmed().toCaseFolded(); }

bool IsComment(QStringView line) {
  return !line.isEmpty() && (line.front() == QLatin1Char(';') || line.front() == QLatin1Char('#'));
}

// A line's UTF-8 text. Qt drops a byte-order mark that starts the bytes it decodes; in
// a line it is a character (the file's own mark is removed before).
QString Utf8Line(QByteArrayView line) {
  QString text = QString::fromUtf8(line);
  if (line.startsWith("\xEF\xBB\xBF") && !text.startsWith(QChar(0xFEFF))) text.prepend(QChar(0xFEFF));
  return text;
}

// A line that cannot be used, kept in the file as a comment.
QString AsComment(const QString& line) {
  QString text = line;
  text.remove(QChar(0));
  return QLatin1Char(';') + text.trimmed();  // as a comment line reads back
}

// Number of bytes of the valid UTF-8 sequence at p; 0 when not valid (overlong forms,
// surrogates and code points above U+10FFFF included); -1 when the bytes up to `end`
// are a valid beginning of a sequence that was cut there.
int Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int len = 0;
  std::uint32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i < len; ++i) {
    if (p + i == end) return -1;
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return 0;
  }
  return len;
}

enum class TUtf8 { Valid, Invalid, Cut };

// Whether the bytes are UTF-8; `validLength` is the length of the valid part before a cut.
TUtf8 CheckUtf8(QByteArrayView bytes, qsizetype& validLength) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = begin + bytes.size();
  for (const unsigned char* p = begin; p < end;) {
    const int len = Utf8SequenceLength(p, end);
    if (len == 0) return TUtf8::Invalid;
    if (len < 0) {
      validLength = p - begin;
      return TUtf8::Cut;
    }
    p += len;
  }
  validLength = bytes.size();
  return TUtf8::Valid;
}

}  // namespace

TIniFile::TIniFile(const QString& fileName) { Load(fileName); }

// A file that fails to load leaves the object as it was, so that a later Save cannot
// overwrite a file that could not be read with an empty one.
void TIniFile::Load(const QString& fileName) {
  QFile file(fileName);
  if (!file.exists()) {
    m_fileName = fileName;
    Parse({}, fileName);
    return;
  }
  auto unreadable = [&fileName](const QString& reason) {
    return EIniFileError(
        QStringLiteral("No se puede leer el archivo de configuración «%1»: %2").arg(fileName, reason));
  };
  // Qt's own text for a folder is not a system one.
  if (QFileInfo(fileName).isDir()) throw unreadable(QStringLiteral("es una carpeta"));
  if (!file.open(QIODevice::ReadOnly)) throw unreadable(SystemErrorText::Spanish(file.errorString()));
  // A settings file holds a few lines: one of megabytes is not one.
  constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
  std::optional<QByteArray> read = BoundedRead::ReadAll(file, kMaxFileSize);
  if (!read) throw unreadable(BoundedRead::TooLarge(kMaxFileSize));
  if (file.error() != QFileDevice::NoError) throw unreadable(SystemErrorText::Spanish(file.errorString()));
  LoadFromBytes(*std::move(read), fileName);
  m_fileName = fileName;
}

void TIniFile::LoadFromBytes(QByteArray bytes, const QString& sourceName) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  Parse(DecodeLines(bytes), sourceName);
}

// Each line is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise (the files of
// the earlier versions; a file edited by hand may mix both). A last line cut in the
// middle of a UTF-8 character is a damaged line, unless the file is Windows-1252.
std::vector<TIniFile::RawLine> TIniFile::DecodeLines(const QByteArray& bytes) {
  std::vector<RawLine> lines;
  QStringDecoder windows1252("windows-1252");
  auto fromWindows1252 = [&windows1252](QByteArrayView line) {
    return windows1252.isValid() ? QString(windows1252.decode(line)) : QString::fromLatin1(line);
  };
  bool anyWindows1252 = false;
  qsizetype start = 0;
  for (;;) {
    qsizetype end = bytes.indexOf('\n', start);
    const bool last = end < 0;
    if (last) end = bytes.size();
    const QByteArrayView line(bytes.constData() + start, end - start);
    RawLine raw;
    qsizetype valid = 0;
    const TUtf8 utf8 = CheckUtf8(line, valid);
    if (utf8 == TUtf8::Valid) {
      raw.text = Utf8Line(line);
    } else if (utf8 == TUtf8::Cut && last && !anyWindows1252) {
      raw.text = Utf8Line(line.first(valid));
      raw.damage = QStringLiteral("el archivo termina a mitad de una letra");
    } else {
      raw.text = fromWindows1252(line);
      anyWindows1252 = true;
    }
    if (line.contains('\0')) raw.damage = QStringLiteral("contiene bytes nulos");
    lines.push_back(std::move(raw));
    if (last) break;
    start = end + 1;
  }
  return lines;
}

void TIniFile::Save() const {
  if (m_fileName.isEmpty()) {
    throw EIniFileError(QStringLiteral("El archivo de configuración no tiene nombre"));
  }
  // A full disk or a kill leaves the old file whole (TSafeFile); the callers know
  // this file's errors by their own type.
  try {
    TSafeFile::WriteWhole(m_fileName, ToBytes());
  } catch (const EFileError& e) {
    throw EIniFileError(e.Message());
  }
}

void TIniFile::SaveAs(const QString& fileName) {
  m_fileName = fileName;
  Save();
}

// The place of the keys outside any section is no section until it holds a key: a
// file keeps only its comments (a "[]" header is not written back).
bool TIniFile::Listed(const Section& section) { return !section.name.isEmpty() || !section.entries.empty(); }

QStringList TIniFile::Sections() const {
  QStringList out;
  for (const Section& s : m_sections) {
    if (Listed(s)) out.append(s.name);
  }
  return out;
}

QStringList TIniFile::Keys(const QString& section) const {
  QStringList out;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) out.append(e.key);
  }
  return out;
}

int TIniFile::KeyCount(const QString& section) const {
  const Section* s = FindSection(section);
  return s ? static_cast<int>(s->entries.size()) : 0;
}

QString TIniFile::KeyAt(const QString& section, int index) const {
  const Section* s = FindSection(section);
  if (!s || index < 0 || index >= static_cast<int>(s->entries.size())) return QString();
  return s->entries[static_cast<std::size_t>(index)].key;
}

int TIniFile::IndexOfKey(const QString& section, const QString& key) const {
  const Section* s = FindSection(section);
  return s ? s->keyIndex.value(Folded(key), -1) : -1;
}

bool TIniFile::SectionExists(const QString& section) const {
  const Section* s = FindSection(section);
  return s && Listed(*s);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return IndexOfKey(section, key) >= 0;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Section* s = FindSection(section);
  if (!s) return def;
  const int index = s->keyIndex.value(Folded(key), -1);
  return index < 0 ? def : s->entries[static_cast<std::size_t>(index)].value;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString text = ReadString(section, key).trimmed();
  bool ok = false;
  int value = 0;
  if (text.startsWith(QLatin1Char('$'))) {
    value = text.mid(1).toInt(&ok, 16);
  } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    value = text.mid(2).toInt(&ok, 16);
  } else {
    value = text.toInt(&ok, 10);
  }
  return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  const QString text = ReadString(section, key).trimmed();
  if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  return def;
}

void TIniFile::CheckWritable(const QString& section, const QString& key, const QString& value) {
  auto hasBreak = [](const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0));
  };
  const QString k = key.trimmed();
  if (hasBreak(section) || section.contains(QLatin1Char(']')) || hasBreak(key) ||
      k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) || IsComment(k) || hasBreak(value)) {
    throw EIniFileError(
        QStringLiteral("No se puede guardar la clave «%1» de la sección «%2» en un archivo de configuración")
            .arg(key, section));
  }
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  CheckWritable(section, key, value);
  Section* s = FindSection(section);
  if (!s) s = &AddSection(section.trimmed());
  const QString folded = Folded(key);
  const auto found = s->keyIndex.constFind(folded);
  if (found != s->keyIndex.cend()) {
    s->entries[static_cast<std::size_t>(*found)].value = value.trimmed();
    return;
  }
  s->keyIndex.insert(folded, static_cast<int>(s->entries.size()));
  s->entries.push_back(Entry{key.trimmed(), value.trimmed(), {}, 0});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString& section) {
  const auto found = m_sectionIndex.constFind(Folded(section));
  if (found == m_sectionIndex.cend()) return;
  m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(*found));
  RebuildSectionIndex();
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  Section* s = FindSection(section);
  if (!s) return;
  const int index = s->keyIndex.value(Folded(key), -1);
  if (index < 0) return;
  const auto at = s->entries.begin() + index;
  QStringList& heir = at + 1 != s->entries.end() ? (at + 1)->commentsBefore : s->trailingComments;
  heir = at->commentsBefore + heir;
  s->entries.erase(at);
  RebuildKeyIndex(*s);
}

void TIniFile::Clear() {
  m_sections.clear();
  m_sectionIndex.clear();
}

// The section as written: comments before it, its header (none for the keys outside
// any section), its keys with their comments.
void TIniFile::WriteSection(QString& out, const Section& section) {
  auto writeLines = [&out](const QStringList& lines) {
    for (const QString& line : lines) out += line + QLatin1Char('\n');
  };
  writeLines(section.leadingComments);
  if (!section.name.isEmpty()) {
    out += QLatin1Char('[') + section.name + QLatin1Char(']');
    if (!section.headerComment.isEmpty()) out += QLatin1Char(' ') + section.headerComment;
    out += QLatin1Char('\n');
  }
  for (const Entry& e : section.entries) {
    writeLines(e.commentsBefore);
    out += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
  }
  writeLines(section.trailingComments);
}

QByteArray TIniFile::ToBytes() const {
  QByteArray bytes = ToText().toUtf8();
  // A first key that starts with a byte-order mark would be read as the file's mark.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.prepend("\xEF\xBB\xBF");
  return bytes;
}

QString TIniFile::ToText() const {
  QString out;
  // Keys outside any section can only be written before the first header; without
  // keys, their comments lead into the first header, as they read back.
  const Section* top = FindSection(QString());
  if (top) WriteSection(out, *top);
  bool parted = top && Listed(*top);
  for (const Section& s : m_sections) {
    if (s.name.isEmpty()) continue;
    if (parted) out += QLatin1Char('\n');
    WriteSection(out, s);
    parted = true;
  }
  return out;
}

void TIniFile::FromText(const QString& text, const QString& sourceName) {
  std::vector<RawLine> lines;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    RawLine raw{line.toString(), QString()};
    if (line.contains(QChar(0))) raw.damage = QStringLiteral("contiene bytes nulos");
    lines.push_back(std::move(raw));
  }
  Parse(lines, sourceName);
}

void TIniFile::Parse(const std::vector<RawLine>& lines, const QString& sourceName) {
  m_sections.clear();
  m_sectionIndex.clear();
  m_problems.clear();
  m_problemSource = sourceName;
  std::optional<std::size_t> current;
  bool inDamagedSection = false;  // the keys under a header without ']' are not read
  QStringList pending;            // comments waiting for the key or header they precede
  qsizetype closing = 0;          // how many of them a blank line parted from what follows
  auto problem = [this](int lineNo, const QString& what) {
    m_problems.append(QStringLiteral("línea %1: %2").arg(QString::number(lineNo), what));
  };
  int lineNo = 0;
  for (const RawLine& raw : lines) {
    ++lineNo;
    const QString line = raw.text.trimmed();
    if (!raw.damage.isEmpty()) {
      problem(lineNo, raw.damage);
      pending.append(AsComment(line));
      continue;
    }
    if (line.isEmpty()) {
      closing = pending.size();
      continue;
    }
    if (IsComment(line)) {
      pending.append(line);
      continue;
    }
    if (line.front() == QLatin1Char('[')) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      if (close < 0) {
        problem(lineNo, QStringLiteral("sección sin cerrar «%1»; no se leen sus claves").arg(line));
        pending.append(AsComment(line));
        inDamagedSection = true;
        continue;
      }
      inDamagedSection = false;
      const QString name = line.mid(1, close - 1).trimmed();
      QString rest = line.mid(close + 1).trimmed();
      if (!rest.isEmpty() && !IsComment(rest)) {
        problem(lineNo, QStringLiteral("texto de más tras la sección «%1»: «%2»").arg(name, rest));
        rest = AsComment(rest);
      }
      const QString folded = Folded(name);
      if (const auto found = m_sectionIndex.constFind(folded); found != m_sectionIndex.cend()) {
        problem(lineNo,
                QStringLiteral("la sección «%1» está repetida; sus claves se suman a las de la línea %2")
                    .arg(name, QString::number(m_sections[*found].line)));
        current = *found;
        if (!rest.isEmpty()) pending.append(rest);
        continue;
      }
      // Comments parted from the header by a blank line close the section before it.
      // A header without a name after other sections opens the place of the keys
      // outside any section, which is written first: the comments stay where they are.
      const bool movedFirst = name.isEmpty() && current;
      if (current) m_sections[*current].trailingComments += movedFirst ? pending : pending.mid(0, closing);
      Section& added = AddSection(name);
      if (!movedFirst) added.leadingComments = current ? pending.mid(closing) : pending;
      pending.clear();
      closing = 0;
      added.headerComment = rest;
      added.line = lineNo;
      current = static_cast<std::size_t>(&added - m_sections.data());
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || inDamagedSection) {
      if (!inDamagedSection) problem(lineNo, QStringLiteral("línea no válida «%1»").arg(line));
      pending.append(AsComment(line));
      continue;
    }
    const QString key = line.left(eq).trimmed();
    if (!current) {
      AddSection(QString()).line = lineNo;
      current = m_sections.size() - 1;
    }
    Section& section = m_sections[*current];
    const QString keyFolded = Folded(key);
    if (const int first = section.keyIndex.value(keyFolded, -1); first >= 0) {
      problem(lineNo, QStringLiteral("la clave «%1» de la sección «%2» está repetida; vale la de la línea %3")
                          .arg(key, section.name,
                               QString::number(section.entries[static_cast<std::size_t>(first)].line)));
      pending.append(AsComment(line));
      continue;
    }
    section.keyIndex.insert(keyFolded, static_cast<int>(section.entries.size()));
    section.entries.push_back(Entry{key, line.mid(eq + 1).trimmed(), std::exchange(pending, {}), lineNo});
    closing = 0;
  }
  if (!pending.isEmpty()) {
    if (m_sections.empty()) AddSection(QString());
    // The last section written: a section read again earlier in the file, or the keys
    // outside any section, are written before it.
    m_sections.back().trailingComments += pending;
  }
}

QString TIniFile::ProblemsReport() const {
  if (m_problems.isEmpty()) return QString();
  constexpr qsizetype kShown = 20;  // a binary file would otherwise fill the screen
  QString text =
      QStringLiteral(
          "El archivo de configuración «%1» tiene líneas dañadas o repetidas. Se ha leído el resto; las "
          "líneas pasadas por alto quedan como comentario (;) al guardar:")
          .arg(m_problemSource.isEmpty() ? QStringLiteral("(texto)") : m_problemSource);
  for (qsizetype i = 0; i < m_problems.size() && i < kShown; ++i)
    text += QStringLiteral("\n- ") + m_problems[i];
  if (m_problems.size() > kShown) text += QStringLiteral("\n- y %1 más").arg(m_problems.size() - kShown);
  return text;
}

TIniFile::Section* TIniFile::FindSection(const QString& name) {
  const auto found = m_sectionIndex.constFind(Folded(name));
  return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const {
  const auto found = m_sectionIndex.constFind(Folded(name));
  return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

TIniFile::Section& TIniFile::AddSection(const QString& name) {
  // The keys outside any section can only be written before the first header: they
  // come first here too, so that the sections keep their order through Save.
  if (name.isEmpty() && !m_sections.empty()) {
    m_sections.insert(m_sections.begin(), Section{name, {}, {}, {}, {}, {}, 0});
    RebuildSectionIndex();
    return m_sections.front();
  }
  m_sectionIndex.insert(Folded(name), m_sections.size());
  m_sections.push_back(Section{name, {}, {}, {}, {}, {}, 0});
  return m_sections.back();
}

void TIniFile::RebuildSectionIndex() {
  m_sectionIndex.clear();
  for (std::size_t i = 0; i < m_sections.size(); ++i) m_sectionIndex.insert(Folded(m_sections[i].name), i);
}

void TIniFile::RebuildKeyIndex(Section& section) {
  section.keyIndex.clear();
  for (std::size_t i = 0; i < section.entries.size(); ++i)
    section.keyIndex.insert(Folded(section.entries[i].key), static_cast<int>(i));
}
