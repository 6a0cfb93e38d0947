#pragma once
// Students brought from an import source into a centre: the mapping of source
// columns or fixed values to student fields, and the import of chosen rows in one
// transaction that is committed only when the person accepts the count.
#include <QList>
#include <QString>
#include <optional>

#include "services/import/ImportSource.h"

class TDataBaseZUL;

struct TCampoDestino {
  bool importa = false;
  QString campo;    // field of T01Alumnos
  QString titulo;   // caption shown
  QString columna;  // source column, empty for none
  QString valorFijo;
  quint8 tipo = 0;  // 1: the student code
};

struct TRefusedRow {
  int fila = 0;  // 1 for the first data row of the source
  QString motivo;
};

struct TImportedRow {
  int fila = 0;
  qint64 codigo = 0;
};

struct TImportResult {
  int importados = 0;  // rows written (kept only when accepted)
  QList<TImportedRow> importadas;
  QList<TRefusedRow> rechazadas;
  bool aceptada = false;
};

namespace StudentImport {
// The 24 entries in order, each mapped to the column whose name equals its default
// source name without regard to case, and flagged exactly when one was found.
QList<TCampoDestino> MapeoPorDefecto(const QStringList& columns);
// The default source column name of a destination field ("Codigo" for CodigoT01).
QString ColumnaPorDefecto(const QString& campo);
// A source value as the import writes it into a text field: whole numbers without
// decimals, a decimal comma, dates as dd/mm/yyyy.
QString ValueText(const QVariant& value);

// Imports the rows (indices into table.rows, in that order) into the centre. Rows
// that cannot be imported are left out and listed with their reason; the question
// "Se van a importar N registros ... ¿Aceptar el proceso?" decides the commit.
// Raises (writing nothing) when no entry is flagged, when a fixed code would be
// given to more than one row, on database errors and when the progress is
// cancelled. The next-code parameter is moved past the highest code written.
TImportResult ImportStudents(TDataBaseZUL& db, const TImportTable& table, const QList<TCampoDestino>& mapeo,
                             const QList<int>& filas, int centro);
}  // namespace StudentImport
