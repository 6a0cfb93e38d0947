/*
 * Adapts TMdbReader to the import-source interface. The constructor opens the database once and
 * keeps the reader for the object's life. Tables passes the reader's table names through. Read
 * converts each table's column names and values to Qt types. Values arrive as text tagged with a
 * kind, and ValueOf turns each one into an integer, double, boolean, date, date-time or text. A
 * table the reader cannot read raises an error naming both the table and the file.
 */
#include "App/CodiComu/import/MdbSource.h"

#include <QDateTime>
#include <QFile>

#include "App/CodiComu/import/MdbReader.h"
#include "platform/core/Exceptions.h"

namespace {

const QString kKind = QStringLiteral("de Access (.mdb)");

QVariant ValueOf(const TMdbReader::Value& value) {
  const QString text = QString::fromStdString(value.text);
  switch (value.kind) {
    case TMdbReader::Kind::Null:
      return {};
    case TMdbReader::Kind::Integer:
      return text.toLongLong();
    case TMdbReader::Kind::Real:
      return QString(text).replace(u',', u'.').toDouble();
    case TMdbReader::Kind::Boolean:
      return text == u"1";
    case TMdbReader::Kind::DateTime: {
      QDateTime stamp = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      // A date-time not in the expected form becomes null rather than an invalid QDateTime.
      if (!stamp.isValid()) return {};
      stamp.setTimeSpec(Qt::UTC);
      // A value at exactly midnight is returned as a plain date, so "2020-05-01 00:00:00" gives
      // QDate 2020-05-01. Any other time keeps the full UTC date-time.
      return stamp.time() == QTime(0, 0) ? QVariant(stamp.date()) : QVariant(stamp);
    }
    case TMdbReader::Kind::Text:
      break;
  }
  return text;
}

}  // namespace

TMdbSource::TMdbSource(const QString& file) : m_file(file), m_reader(std::make_unique<TMdbReader>()) {
  if (!QFile::exists(file)) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
  // The path is passed in the file system's 8-bit encoding because the reader takes std::string.
  if (!m_reader->Open(QFile::encodeName(file).toStdString())) ArchivoNoValido(file, kKind);
}

TMdbSource::~TMdbSource() = default;

QStringList TMdbSource::Tables() {
  QStringList names;
  for (const std::string& name : m_reader->Tables()) names << QString::fromStdString(name);
  return names;
}

TImportTable TMdbSource::Read(const QString& table) {
  TMdbReader::Table read;
  // Table names are passed as UTF-8 through toStdString, unlike the file path in the constructor.
  if (!m_reader->Read(table.toStdString(), read))
    throw Exception(QStringLiteral("No se puede leer la tabla «%1» del archivo %2").arg(table, m_file));
  TImportTable result;
  for (const std::string& column : read.columns) result.columns << QString::fromStdString(column);
  result.rows.reserve(static_cast<qsizetype>(read.rows.size()));
  for (const auto& row : read.rows) {
    QVariantList values;
    values.reserve(static_cast<qsizetype>(row.size()));
    for (const TMdbReader::Value& value : row) values << ValueOf(value);
    result.rows << values;
  }
  return result;
}
