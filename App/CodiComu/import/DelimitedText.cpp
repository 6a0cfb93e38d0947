#include "App/CodiComu/import/DelimitedText.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Exceptions.h"

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes
// stay as their C1 code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromCp1252(const QByteArray& bytes) {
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
      if (header) {
        table.columns << field.trimmed();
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

}  // namespace

namespace DelimitedText {

// UTF-8 (with or without its mark) is read as it is, field by field; anything else is
// Windows-1252, turned into text first.
TImportTable Parse(const QByteArray& bytes) {
  const bool mark = bytes.startsWith("\xEF\xBB\xBF");
  const QByteArrayView utf8 = QByteArrayView(bytes).sliced(mark ? 3 : 0);
  if (mark || utf8.isValidUtf8()) {
    return Table(utf8.data(), utf8.size(),
                 [](const char* units, qsizetype count) { return QString::fromUtf8(units, count); });
  }
  const QString text = FromCp1252(bytes);
  return Table(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
               [](const char16_t* units, qsizetype count) {
                 return QString(reinterpret_cast<const QChar*>(units), count);
               });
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
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("No se puede abrir el archivo %1").arg(m_file));
  const QByteArray bytes = file.readAll();
  if (bytes.contains('\0')) ArchivoNoValido(m_file, QStringLiteral("de texto"));
  return DelimitedText::Parse(bytes);
}
