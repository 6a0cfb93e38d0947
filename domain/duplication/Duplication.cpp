/*
 * Copies courses, groups, enrolments and billing concepts within their own tables through INSERT
 * ... SELECT statements. Each statement uses one column list for both the inserted and the
 * selected columns, so the two sides stay aligned. DuplicaCurso copies the course and its own
 * concepts, then passes each of its groups to DuplicaGrupo with the new course key. DuplicaGrupo
 * copies an active group and its concepts, and through DuplicaMatriculas its active enrolments
 * with theirs. The key of each single-row copy, from InsertaCopia, becomes the owner of the next
 * level's copies; no transaction is opened here.
 */
#include "domain/duplication/Duplication.h"

#include <QString>
#include <QStringList>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/records/CentreLookups.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace Duplication {

namespace {

QString Key(int id) { return QString::number(id); }

// Runs an INSERT ... SELECT of at most one row; returns the new row's key, 0 when the
// statement inserted nothing (the source row is missing or left out).
int InsertaCopia(TDataBaseZUL& db, const QString& sql) {
  // The count of inserted rows that ExecuteSQL reports decides. LastInsertedKey is read only when
  // a row went in, so a skipped copy never returns the key of an earlier insert.
  if (db.ExecuteSQL(sql) == 0) return 0;
  return static_cast<int>(db.LastInsertedKey());
}

// The owner column and IDConcMatrPadreT14 are left out: DuplicaConceptos puts the new owner first,
// and the copies get no parent concept.
QString ColumnasConcepto() {
  return QStringLiteral(
      "IDCentroT14, IDPlantillaCobroT14, IDAlumnoT14, IDTarifaPreciosT14, FechaAltaT14, ConceptoT14, "
      "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, "
      "ComentariosT14, EsCuotaT14, CobrarEneroT14, CobrarFebreroT14, CobrarMarzoT14, CobrarAbrilT14, "
      "CobrarMayoT14, CobrarJunioT14, CobrarJulioT14, CobrarAgostoT14, CobrarSeptiembreT14, "
      "CobrarOctubreT14, "
      "CobrarNoviembreT14, CobrarDiciembreT14, ActivoT14, NOrdenT14");
}

// The group, centre and student columns are written apart by DuplicaMatriculas, which swaps in the
// new group.
QString ColumnasMatricula() {
  return QStringLiteral(
      "NMatriculaT02, DatosCobroEnMatriculaT02, IDFormaCobroT02, CCCNombreTitularT02, ActivaT02, "
      "ComentariosT02, FechaAltaT02, FechaBajaT02, CursoEscolarT02, IBANT02, BICT02, NifTitularCuentaT02, "
      "ReferenciaMandatoT02, FechaMandatoT02");
}

// The group's columns after its course: the name is made apart.
QString ColumnasGrupo(bool selecting) {
  // With selecting set, this builds the SELECT side, where the name gets an "X" prefix and is cut
  // to 50 characters, so "Tarde" becomes "XTarde". Otherwise it builds the INSERT side, which
  // names NombreT05.
  QStringList columns = {QStringLiteral("IDCentroT05"),
                         QStringLiteral("IDProfesorT05"),
                         QStringLiteral("CodigoT05"),
                         selecting ? QStringLiteral("Left(\"X\"+NombreT05,50)") : QStringLiteral("NombreT05"),
                         QStringLiteral("ComentariosT05"),
                         QStringLiteral("DiasHorasTxtT05")};
  // Six days times four parts give 24 columns, e.g. LunesMHIT05, added in the same order on both
  // sides.
  for (const char* day : {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"}) {
    for (const char* part : {"MHI", "MHF", "THI", "THF"})
      columns << QString::fromLatin1(day) + QString::fromLatin1(part) + QStringLiteral("T05");
  }
  columns << QStringLiteral("ActivoT05") << QStringLiteral("DescrHorarioT05");
  return columns.join(QStringLiteral(", "));
}

}  // namespace

int DuplicaConceptos(TDataBaseZUL& db, int grupo, int curso, int matricula, int nuevo) {
  // Counts the keys above 0. For example, (0, 7, 0, 12) has one owner, course 7, so the concepts
  // with IDCursoT14=7 go to course 12.
  const int owners = (grupo > 0 ? 1 : 0) + (curso > 0 ? 1 : 0) + (matricula > 0 ? 1 : 0);
  if (owners == 0)
    throw Exception(QStringLiteral("Error al duplicar conceptos: Falta un idcurso, idgrupo o idmatricula"));
  if (owners > 1)
    throw Exception(QStringLiteral(
        "Error al duplicar conceptos: Solamente puede tener valor un idcurso, idgrupo o idmatricula"));
  const QString owner = grupo > 0
                            ? QStringLiteral("IDGrupoT14")
                            : (curso > 0 ? QStringLiteral("IDCursoT14") : QStringLiteral("IDMatriculaT14"));
  const int old = grupo > 0 ? grupo : (curso > 0 ? curso : matricula);
  const QString columns = ColumnasConcepto();
  QString selected = columns;
  // Only the SELECT copy of the list is changed, so the inserted ActivoT14 is always True whatever
  // the source row holds.
  selected.replace(QStringLiteral("ActivoT14"), QStringLiteral("True"));
  // The new owner key is selected first, matching the owner column that comes first in the insert
  // list. Only rows without a parent concept are copied, and the statement's row count is
  // returned.
  return db.ExecuteSQL(QStringLiteral("INSERT INTO T14ConceptosMatricula (") + owner + QStringLiteral(", ") +
                       columns + QStringLiteral(") SELECT ") + Key(nuevo) + QStringLiteral(" AS NewVALOR, ") +
                       selected + QStringLiteral(" FROM T14ConceptosMatricula WHERE ") + owner +
                       QLatin1Char('=') + Key(old) + QStringLiteral(" AND IsNull(IDConcMatrPadreT14)"));
}

int DuplicaMatriculas(TDataBaseZUL& db, int viejo, int nuevo, bool conceptos) {
  if (viejo == 0 || nuevo == 0)
    throw Exception(QStringLiteral("Falta idgrupo O newidgrupo al duplicar las matrículas"));
  int copied = 0;
  RowLoop::ForEachRow(
      db, QStringLiteral(" SELECT IDMatriculaT02 FROM T02Matriculas WHERE IDGrupoT02=") + Key(viejo),
      [&](TSQLDataSet& row, int, int) {
        const int enrolment = row.Fields(0).AsInteger();
        // The copy keeps the source's centre and student and takes group nuevo. The ActivaT02
        // filter makes an inactive enrolment insert nothing.
        const int copy = InsertaCopia(
            db, QStringLiteral("INSERT INTO T02Matriculas (IDGrupoT02,IDCentroT02, IDAlumnoT02, ") +
                    ColumnasMatricula() + QStringLiteral(") SELECT ") + Key(nuevo) +
                    QStringLiteral(" AS NewIDGrupo, IDCentroT02, IDAlumnoT02, ") + ColumnasMatricula() +
                    QStringLiteral(" FROM T02Matriculas WHERE IDMatriculaT02=") + Key(enrolment) +
                    QStringLiteral(" AND ActivaT02=True"));
        // An inactive enrolment is neither counted nor given concepts.
        if (copy == 0) return;
        ++copied;
        // The concepts are read from the source enrolment and attached to its copy's key.
        if (conceptos) DuplicaConceptos(db, 0, 0, enrolment, copy);
      });
  // Runs once after the loop, even when no enrolment was copied, using the course of the new
  // group.
  ConceptInheritance::AplicaConceptos(db, CentreLookups::CursoDeGrupo(db, nuevo), nuevo);
  return copied;
}

int DuplicaGrupo(TDataBaseZUL& db, int grupo, int nuevoCurso, bool conceptosGrupo, bool conceptosMatriculas,
                 bool matriculas) {
  // With nuevoCurso 9, the first selected value is the literal 9. With 0 or less, the group keeps
  // its own IDCursoT05.
  const QString course =
      nuevoCurso > 0 ? Key(nuevoCurso) + QStringLiteral(" AS NewIDCurso, ") : QStringLiteral("IDCursoT05, ");
  const int copy =
      InsertaCopia(db, QStringLiteral("INSERT INTO T05Grupos (IDCursoT05, ") + ColumnasGrupo(false) +
                           QStringLiteral(") SELECT ") + course + ColumnasGrupo(true) +
                           QStringLiteral(" FROM T05Grupos WHERE IDGrupoT05=") + Key(grupo) +
                           QStringLiteral(" AND ActivoT05=True"));
  // A missing or inactive group stops here, with no concepts or enrolments copied.
  if (copy == 0) return 0;
  if (conceptosGrupo) DuplicaConceptos(db, grupo, 0, 0, copy);
  // The enrolments' concepts are copied only when the enrolments are; the enrolment count returned
  // is not used.
  if (matriculas) DuplicaMatriculas(db, grupo, copy, conceptosMatriculas);
  return copy;
}

int DuplicaCurso(TDataBaseZUL& db, int curso, bool conceptosCurso, bool grupos, bool conceptosMatriculas,
                 bool matriculas, bool conceptosGrupos) {
  // Unlike groups and enrolments, the course is copied whatever its ActivoT03; its description
  // gets the same "X" prefix.
  const int copy = InsertaCopia(
      db,
      QStringLiteral("INSERT INTO T03Cursos (ActivoT03,CodigoT03,ComentariosT03,DescripcionT03,FinCursoT03,"
                     "IDCentroT03,InicioCursoT03,TotalHorasT03,ImporteColabT03) SELECT ActivoT03,CodigoT03,"
                     "ComentariosT03,Left(\"X\"+DescripcionT03,50),FinCursoT03,IDCentroT03,InicioCursoT03,"
                     "TotalHorasT03,ImporteColabT03 FROM T03Cursos WHERE IDCursoT03=") +
          Key(curso));
  if (copy == 0) throw Exception(QStringLiteral("No existe el curso que se quiere duplicar"));
  if (conceptosCurso) DuplicaConceptos(db, 0, curso, 0, copy);
  if (grupos) {
    // Every group of the source course is read, inactive ones too. DuplicaGrupo skips the inactive
    // ones, and each copy goes into the new course.
    RowLoop::ForEachRow(db, QStringLiteral("SELECT * FROM T05Grupos WHERE IDCursoT05=") + Key(curso),
                        [&](TSQLDataSet& row, int, int) {
                          DuplicaGrupo(db, row.FieldByName(QStringLiteral("IDGrupoT05")).AsInteger(), copy,
                                       conceptosGrupos, conceptosMatriculas, matriculas);
                        });
  }
  return copy;
}

}  // namespace Duplication
