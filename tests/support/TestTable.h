#pragma once
// A table for a test fixture, declared column by column with the storage conventions
// of the company files (docs/ARCHITECTURE.md): each fixture keeps just the columns it
// needs, and tests below the rules need not reach the application's schema.
//
//   TestTable("T01Alumnos").Key("IDAlumnoT01").Text("NombreT01", 50).Boolean("ActivoT01").Create(db);

#include <QString>
#include <QStringList>

class TDataBaseZUL;

class TestTable {
public:
  explicit TestTable(const char* name);

  TestTable& Key(const char* column);              // INTEGER PRIMARY KEY AUTOINCREMENT
  TestTable& Integer(const char* column);          // INTEGER
  TestTable& Text(const char* column, int width);  // VARCHAR(width) COLLATE JETNOCASE
  TestTable& Memo(const char* column);             // LONGTEXT COLLATE JETNOCASE
  TestTable& Boolean(const char* column);          // BOOLEAN NOT NULL DEFAULT 0
  TestTable& Money(const char* column);            // CURRENCY REAL
  TestTable& DateTime(const char* column);         // DATETIME REAL
  TestTable& Date(const char* column);             // DATE REAL
  TestTable& Double(const char* column);           // DOUBLE REAL
  TestTable& Default(const char* sql);             // a DEFAULT for the last column

  QString Sql() const;  // the CREATE TABLE statement
  // Runs Sql() on the connection; in test_support_db, for the tests that link the framework.
  void Create(TDataBaseZUL& db) const;

private:
  TestTable& Add(const char* column, const QString& declaration);

  QString m_name;
  QStringList m_columns;
};
