#include "services/import/DelimitedText.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "services/import/ImportLimits.h"

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes
// stay as their C1 code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromCp1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
  }
  return text;
}

// The separator of the header line (the first that is not blank): the most frequent
// of ";", tab and "," outside quotes.
template <typename Unit>
Unit Separator(const Unit* data, qsizetype size) {
  qsizetype semicolons = 0, tabs = 0, commas = 0;
  bool quoted = false;
  qsizetype first = 0;
  while (first < size && (data[first] == Unit('\r') || data[first] == Unit('\n'))) ++first;
  for (qsizetype i = first; i < size; ++i) {
    const Unit c = data[i];
    if (c == Unit('"')) quoted = !quoted;
    if (quoted) continue;
    if (c == Unit('\n') || c == Unit('\r')) break;
    semicolons += c == Unit(';');
    tabs += c == Unit('\t');
    commas += c == Unit(',');
  }
  if (semicolons >= tabs && semicolons >= commas && semicolons > 0) return Unit(';');
  return tabs >= commas && tabs > 0 ? Unit('\t') : Unit(',');
}

// The table in `size` units of text (UTF-8 bytes or UTF-16), each field made a string
// by `toString(units, count)`. The fields of the record being read go straight into
// its row; the header row's become the column names.
template <typename Unit, typename ToString>
TImportTable Table(const Unit* data, qsizetype size, ToString toString) {
  const Unit separator = Separator(data, size);
  TImportTable table;
  ImportLimits::TTableBudget budget;
  QVariantList row;
  bool header = true;
  // A field of one run of units is taken where it is; one of several (doubled quotes,
  // a quoted part and a plain one) is gathered first.
  const Unit* run = nullptr;
  qsizetype runSize = 0;
  std::basic_string<Unit> gathered;
  bool isGathered = false;
  const auto append = [&](const Unit* from, qsizetype count) {
    if (!isGathered && runSize == 0) {
      run = from, runSize = count;
      return;
    }
    if (!isGathered) gathered.assign(run, static_cast<size_t>(runSize));
    isGathered = true;
    gathered.append(from, static_cast<size_t>(count));
  };
  const auto fieldEmpty = [&] { return isGathered ? gathered.empty() : runSize == 0; };
  bool quoted = false, wasQuoted = false, any = false;
  const auto endField = [&] {
    const bool empty = fieldEmpty();
    if (header || row.size() < table.columns.size()) {
      QString field = empty        ? QString()
                      : isGathered ? toString(gathered.data(), static_cast<qsizetype>(gathered.size()))
                                   : toString(run, runSize);
      budget.Field(field.size());
      if (header) {
        table.columns << field.trimmed();
        ImportLimits::CheckColumns(table.columns.size());
      } else {
        row << (empty ? QVariant() : QVariant(std::move(field)));
      }
    }
    runSize = 0;
    gathered.clear();
    isGathered = wasQuoted = false;
  };
  const auto endRecord = [&] {
    const bool blank = !any && fieldEmpty() && (header ? table.columns.isEmpty() : row.isEmpty());
    endField();
    any = false;
    if (header) {
      if (blank) table.columns.clear();
      header = blank;
      return;
    }
    if (!blank) {
      ImportLimits::CheckRows(table.rows.size() + 1);
      ImportLimits::CheckCells(table.rows.size() + 1, table.columns.size());
      while (row.size() < table.columns.size()) row << QVariant();
      table.rows << std::move(row);
    }
    row = QVariantList();
    row.reserve(table.columns.size());
  };
  // Runs of plain units are taken whole; only quotes, separators and line ends are
  // looked at one by one.
  const auto plainRun = [&](qsizetype from, bool inQuotes) {
    qsizetype end = from;
    while (end < size) {
      const Unit u = data[end];
      if (u == Unit('"') || (!inQuotes && (u == separator || u == Unit('\r') || u == Unit('\n')))) break;
      ++end;
    }
    return end;
  };
  for (qsizetype i = 0; i < size; ++i) {
    const Unit c = data[i];
    if (quoted) {
      if (c != Unit('"')) {
        const qsizetype end = plainRun(i, true);
        append(data + i, end - i);
        i = end - 1;
      } else if (i + 1 < size && data[i + 1] == Unit('"')) {
        append(data + i, 1);
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == Unit('"') && fieldEmpty() && !wasQuoted) {
      quoted = wasQuoted = any = true;
    } else if (c == separator) {
      endField();
      any = true;
    } else if (c == Unit('\r') || c == Unit('\n')) {
      if (c == Unit('\r') && i + 1 < size && data[i + 1] == Unit('\n')) ++i;
      endRecord();
    } else {
      const qsizetype end = std::max(plainRun(i, false), i + 1);
      append(data + i, end - i);
      i = end - 1;
      any = true;
    }
  }
  if (quoted)
    throw Exception(QStringLiteral("El archivo de texto termina dentro de un campo entre comillas"));
  if (any || !fieldEmpty()) endRecord();
  return table;
}

TImportTable Table(const QString& text) {
  return Table(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
               [](const char16_t* units, qsizetype count) {
                 return QString(reinterpret_cast<const QChar*>(units), count);
               });
}

[[noreturn]] void NotText(const QString& file) {
  if (file.isEmpty())
    throw Exception(QStringLiteral("El archivo no es un archivo de texto válido o está dañado"));
  RefuseInvalidFile(file, QStringLiteral("de texto"));
}

// UTF-16 is known by its mark, or without one by the zero bytes of the ASCII
// characters all falling on one side of each pair. Nothing when the bytes are not
// UTF-16; raises when they are, but broken (a lone half of a pair, a NUL character).
std::optional<QString> Utf16(const QByteArray& bytes, const QString& file) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  bool little = false, marked = false;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    little = marked = true;
  } else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
    marked = true;
  } else {
    const qsizetype sample = std::min<qsizetype>(size, 4096) & ~qsizetype(1);
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
      evenZeros += data[i] == 0;
      oddZeros += data[i + 1] == 0;
    }
    // Half the characters at least are ASCII, and the other side of the pairs has
    // hardly a zero (a character such as U+DE00, half of an emoji, has one).
    const qsizetype major = std::max(evenZeros, oddZeros), minor = std::min(evenZeros, oddZeros);
    if (sample < 2 || major * 4 < sample || minor * 16 > major) return std::nullopt;
    little = oddZeros > evenZeros;
  }
  if (size % 2 != 0) NotText(file);
  QString text(size / 2 - (marked ? 1 : 0), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = marked ? 2 : 0; i < size; i += 2)
    *out++ = QChar(little ? char16_t(data[i] | data[i + 1] << 8) : char16_t(data[i] << 8 | data[i + 1]));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isNull()) NotText(file);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      NotText(file);
    }
  }
  return text;
}

// Bytes that are not wholly UTF-8, decided line by line: a file with no UTF-8 beyond
// ASCII (and no mark) is Windows-1252 throughout; in one that has some, each line
// that is not UTF-8 is read as Windows-1252 and its number (from 1) given in `foreign`.
QString Mixed(QByteArrayView bytes, bool marked, QList<qsizetype>& foreign) {
  struct Line {
    QByteArrayView bytes;
    bool utf8;
  };
  QList<Line> lines;
  bool anyUtf8 = marked;
  for (qsizetype start = 0; start < bytes.size();) {
    qsizetype end = bytes.indexOf('\n', start);
    end = end < 0 ? bytes.size() : end + 1;
    const QByteArrayView line = bytes.sliced(start, end - start);
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const bool utf8 = ascii || line.isValidUtf8();
    anyUtf8 = anyUtf8 || (utf8 && !ascii);
    lines << Line{line, utf8};
    start = end;
  }
  if (!anyUtf8) return FromCp1252(bytes);
  QString text;
  text.reserve(bytes.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines.at(i).utf8) {
      text += QString::fromUtf8(lines.at(i).bytes);
    } else {
      text += FromCp1252(lines.at(i).bytes);
      foreign << i + 1;
    }
  }
  return text;
}

QString ForeignLinesWarning(const QList<qsizetype>& lines) {
  constexpr qsizetype kListed = 10;
  QStringList numbers;
  for (qsizetype i = 0; i < lines.size() && i < kListed; ++i) numbers << QString::number(lines.at(i));
  QString listed = numbers.join(QStringLiteral(", "));
  if (lines.size() > kListed) listed += QStringLiteral("… (%1 en total)").arg(lines.size());
  return lines.size() == 1
             ? QStringLiteral(
                   "La línea %1 no está en UTF-8 como el resto del archivo: se ha leído como "
                   "Windows-1252; revise sus acentos")
                   .arg(listed)
             : QStringLiteral(
                   "Las líneas %1 no están en UTF-8 como el resto del archivo: se han leído como "
                   "Windows-1252; revise sus acentos")
                   .arg(listed);
}

}  // namespace

namespace DelimitedText {

TImportTable Parse(const QByteArray& bytes, const QString& file) {
  if (const std::optional<QString> wide = Utf16(bytes, file)) return Table(*wide);
  if (bytes.contains('\0')) NotText(file);
  const bool mark = bytes.startsWith("\xEF\xBB\xBF");
  const QByteArrayView utf8 = QByteArrayView(bytes).sliced(mark ? 3 : 0);
  if (utf8.isValidUtf8()) {
    return Table(utf8.data(), utf8.size(),
                 [](const char* units, qsizetype count) { return QString::fromUtf8(units, count); });
  }
  QList<qsizetype> foreign;
  const QString text = Mixed(utf8, mark, foreign);
  TImportTable table = Table(text);
  if (!foreign.isEmpty()) table.warnings << ForeignLinesWarning(foreign);
  return table;
}

}  // namespace DelimitedText

TDelimitedTextSource::TDelimitedTextSource(QString file) : m_file(std::move(file)) {}

// Named as the text driver names a file: alumnos.txt is the table alumnos#txt.
QStringList TDelimitedTextSource::Tables() {
  const QFileInfo info(m_file);
  return {info.completeBaseName() + u'#' + info.suffix()};
}

TImportTable TDelimitedTextSource::Read(const QString&) {
  QFile file(m_file);
  if (!QFileInfo(m_file).isFile() || !file.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("No se puede abrir el archivo %1").arg(m_file));
  ImportLimits::CheckFileBytes(file.size());
  const QByteArray bytes = file.read(ImportLimits::kFileBytes + 1);
  ImportLimits::CheckFileBytes(bytes.size());
  return DelimitedText::Parse(bytes, m_file);
}
