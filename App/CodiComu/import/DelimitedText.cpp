#include "App/CodiComu/import/DelimitedText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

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

}  // namespace

namespace DelimitedText {

QString Decode(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  return utf8.hasError() ? FromCp1252(bytes) : text;
}

QChar Separator(const QString& text) {
  qsizetype semicolons = 0, tabs = 0, commas = 0;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'\n' || c == u'\r') break;
    semicolons += c == u';';
    tabs += c == u'\t';
    commas += c == u',';
  }
  if (semicolons >= tabs && semicolons >= commas && semicolons > 0) return u';';
  return tabs >= commas && tabs > 0 ? QChar(u'\t') : QChar(u',');
}

TImportTable Parse(const QByteArray& bytes) {
  const QString text = Decode(bytes);
  const QChar separator = Separator(text);
  TImportTable table;
  // The fields of the record being read go straight into its row; the header row's
  // become the column names.
  QVariantList row;
  bool header = true;
  QString field;
  bool quoted = false, wasQuoted = false, any = false;
  const auto endField = [&] {
    if (header) {
      table.columns << field.trimmed();
    } else if (row.size() < table.columns.size()) {
      row << (field.isEmpty() ? QVariant() : QVariant(std::move(field)));
    }
    field = QString();
    wasQuoted = false;
  };
  const auto endRecord = [&] {
    const bool blank = !any && field.isEmpty() && (header ? table.columns.isEmpty() : row.isEmpty());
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
  // Runs of plain characters are copied whole; only quotes, separators and line ends
  // are looked at one by one.
  const QChar* data = text.constData();
  const qsizetype size = text.size();
  const auto plainRun = [&](qsizetype from, bool inQuotes) {
    qsizetype end = from;
    while (end < size) {
      const char16_t u = data[end].unicode();
      if (u == u'"' || (!inQuotes && (u == separator.unicode() || u == u'\r' || u == u'\n'))) break;
      ++end;
    }
    return end;
  };
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = data[i];
    if (quoted) {
      if (c != u'"') {
        const qsizetype end = plainRun(i, true);
        field.append(data + i, end - i);
        i = end - 1;
      } else if (i + 1 < size && data[i + 1] == u'"') {
        field += c;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
      quoted = wasQuoted = any = true;
    } else if (c == separator) {
      endField();
      any = true;
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') ++i;
      endRecord();
    } else {
      const qsizetype end = std::max(plainRun(i, false), i + 1);
      // Most fields are one run: made at their size rather than grown.
      if (field.isEmpty()) {
        field = QString(data + i, end - i);
      } else {
        field.append(data + i, end - i);
      }
      i = end - 1;
      any = true;
    }
  }
  if (quoted)
    throw Exception(QStringLiteral("El archivo de texto termina dentro de un campo entre comillas"));
  if (any || !field.isEmpty()) endRecord();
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
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("No se puede abrir el archivo %1").arg(m_file));
  const QByteArray bytes = file.readAll();
  if (bytes.contains('\0')) ArchivoNoValido(m_file, QStringLiteral("de texto"));
  return DelimitedText::Parse(bytes);
}
