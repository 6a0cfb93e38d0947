/*
 * Builds a CREATE TABLE statement by appending one "name declaration" string per column, in call
 * order. Each typed method only picks the declaration, and text columns get the collation. Default
 * edits the column added last, so it must follow a column call.
 */
#include "tests/support/TestTable.h"

namespace {

// Added to Text and Memo columns only.
const QString kCollate = QStringLiteral(" COLLATE JETNOCASE");

}  // namespace

TestTable::TestTable(const char* name) : m_name(QString::fromLatin1(name)) {}

TestTable& TestTable::Add(const char* column, const QString& declaration) {
  m_columns << QString::fromLatin1(column) + QLatin1Char(' ') + declaration;
  return *this;
}

TestTable& TestTable::Key(const char* column) {
  return Add(column, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
}

TestTable& TestTable::Integer(const char* column) { return Add(column, QStringLiteral("INTEGER")); }

TestTable& TestTable::Text(const char* column, int width) {
  // Text("NombreT01", 50) gives "NombreT01 VARCHAR(50) COLLATE JETNOCASE".
  return Add(column, QStringLiteral("VARCHAR(%1)").arg(width) + kCollate);
}

TestTable& TestTable::Memo(const char* column) { return Add(column, QStringLiteral("LONGTEXT") + kCollate); }

TestTable& TestTable::Boolean(const char* column) {
  return Add(column, QStringLiteral("BOOLEAN NOT NULL DEFAULT 0"));
}

TestTable& TestTable::Money(const char* column) { return Add(column, QStringLiteral("CURRENCY REAL")); }

TestTable& TestTable::DateTime(const char* column) { return Add(column, QStringLiteral("DATETIME REAL")); }

TestTable& TestTable::Date(const char* column) { return Add(column, QStringLiteral("DATE REAL")); }

TestTable& TestTable::Double(const char* column) { return Add(column, QStringLiteral("DOUBLE REAL")); }

TestTable& TestTable::Default(const char* sql) {
  // Precondition: at least one column has been added.
  Q_ASSERT(!m_columns.isEmpty());
  m_columns.last() += QStringLiteral(" DEFAULT ") + QString::fromUtf8(sql);
  return *this;
}

QString TestTable::Sql() const {
  // Names are used as given, without quoting, for example "CREATE TABLE T01Alumnos (IDAlumnoT01
  // INTEGER PRIMARY KEY AUTOINCREMENT, ActivoT01 BOOLEAN NOT NULL DEFAULT 0)".
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(m_name, m_columns.join(QStringLiteral(", ")));
}
