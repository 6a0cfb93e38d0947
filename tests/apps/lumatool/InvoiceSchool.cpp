/*
 * Builds the school that the invoice-run tests bill. WriteInvoiceSchool writes the master schema
 * into a new file and then calls FillInvoiceSchool on it. FillInvoiceSchool adds one centre, one
 * course, one group and series "A" with fixed keys of 1, all inside one transaction. It then adds
 * the students, their enrolments and their concepts in bulk, using native statements that count
 * from 1 with a recursive counter. Student i has enrolment i, and each enrolment has `concepts`
 * concept rows.
 */
#include "tests/apps/lumatool/InvoiceSchool.h"

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/TParametrosApp.h"

void FillInvoiceSchool(TDataBaseZUL& db, int students, int concepts) {
  // Every insert and the parameter change below belong to this transaction, so they become visible
  // together at Commit.
  TTransaction transaction(db);
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T20Centros (IDCentroT20, CodigoCentroT20, NombreCentroT20, ActivoT20) "
                     "VALUES (1, 'C1', 'Centro Norte', TRUE)"));
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T03Cursos (IDCursoT03, IDCentroT03, CodigoT03, DescripcionT03, "
                     "ActivoT03) VALUES (1, 1, 'CU1', 'Inglés B1', TRUE)"));
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T05Grupos (IDGrupoT05, IDCentroT05, IDCursoT05, CodigoT05, NombreT05, "
                     "ActivoT05) VALUES (1, 1, 1, 'G1', 'Grupo de tarde', TRUE)"));
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T18Series (IDSerieT18, SerieT18, NSiguienteFacturaT18) VALUES (1, 'A', 1)"));
  // Rows in bulk: native statements over a counter.
  const QString counter =
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
  // Students are keyed and coded 1..students, and the full name is built as "Apellido i, Nombre"
  // in the same statement.
  db.ExecuteNativeSQL(
      counter.arg(students) +
      QStringLiteral("INSERT INTO T01Alumnos (IDAlumnoT01, IDCentroT01, CodigoT01, NombreT01, "
                     "ApellidosT01, NombreCompletoT01, ActivoT01) SELECT i, 1, i, 'Nombre', "
                     "'Apellido ' || i, 'Apellido ' || i || ', Nombre', 1 FROM n"));
  // Enrolment i belongs to student i in group 1, and its number is i stored as text.
  db.ExecuteNativeSQL(
      counter.arg(students) +
      QStringLiteral("INSERT INTO T02Matriculas (IDMatriculaT02, IDCentroT02, IDGrupoT02, "
                     "IDAlumnoT02, NMatriculaT02, ActivaT02) SELECT i, 1, 1, i, CAST(i AS TEXT), 1 "
                     "FROM n"));
  // Appends the twelve month flag columns (", CobrarEneroT14" and so on) to the column list of the
  // concept insert below.
  QString months;
  for (const char* month : {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                            "Septiembre", "Octubre", "Noviembre", "Diciembre"})
    months += QStringLiteral(", Cobrar%1T14").arg(QString::fromUtf8(month));
  // Counts to students × concepts and gives row i to enrolment (i - 1) / concepts + 1. With
  // concepts = 2, rows 1 and 2 go to enrolment 1 and rows 3 and 4 to enrolment 2. Each row has a
  // base of 100 at 21 % VAT for 121. The fourteen trailing 1s are ActivoT14, EsCuotaT14 and the
  // twelve month flags, so every month bills it.
  db.ExecuteNativeSQL(
      counter.arg(students * concepts) +
      QStringLiteral("INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, ConceptoT14, "
                     "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, "
                     "ImporteIvaIncluidoT14, ActivoT14, EsCuotaT14") +
      months +
      QStringLiteral(") SELECT 1, (i - 1) / %1 + 1, 'Cuota de [MES] [AÑO]', 100, 1, 0, 100, 21, 121, "
                     "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 FROM n")
          .arg(concepts));
  // Makes centre 1 the current centre, within the same transaction as the rows.
  TParametrosApp& params = ParametrosApp(db);
  params.SetValue(QStringLiteral("PRMIDCentroActual"), 1);
  transaction.Commit();
}

// The database object is local, so the file is released when this returns.
void WriteInvoiceSchool(const QString& file, int students, int concepts) {
  WriteMasterFile(file);
  TDataBaseZUL db;
  db.Open(file);
  FillInvoiceSchool(db, students, concepts);
}
