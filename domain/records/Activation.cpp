/*
 * Keeps one fixed row per TEntidadActiva: its data-form identifier, table, key and flag fields,
 * and the captions and incident texts of both changes. AltaBaja, Record and SetFlag all look rows
 * up by the enum's integer value, so the array's order must match the enum's declaration order.
 */
#include "domain/records/Activation.h"

#include <array>

#include "domain/dispatch/DataObjects.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace Activation {

namespace {

struct TEntityRow {
  TActiveRecord record;
  TAltaBaja baja;  // the flag becomes false
  TAltaBaja alta;  // the flag becomes true
};

// The incident's title and text are the same string: for a course being deactivated, both titulo
// and texto are "03-Baja del curso".
TAltaBaja Texts(const char* caption, const char* incident) {
  const QString text = QString::fromUtf8(incident);
  return TAltaBaja{QString::fromUtf8(caption), text, text};
}

TEntityRow Row(int dataObject, const char* table, const char* key, const char* flag, const char* baja,
               const char* alta) {
  return TEntityRow{{dataObject, QString::fromUtf8(table), QString::fromUtf8(key), QString::fromUtf8(flag)},
                    Texts("Dar de Baja", baja),
                    Texts("Dar de Alta", alta)};
}

// One row per entity, in the order of TEntidadActiva.
const std::array<TEntityRow, 6>& Rows() {
  // A function-local static built on first use. Its six rows follow Centro, Curso, Grupo,
  // Matricula, Alumno, Profesor. A new enum value needs a row here, in the same position, and a
  // larger array size.
  static const std::array<TEntityRow, 6> rows = {
      Row(DataObjects::kCentros, "T20Centros", "IDCentroT20", "ActivoT20", "01-Baja del centro",
          "02-Alta del centro"),
      Row(DataObjects::kCursos, "T03Cursos", "IDCursoT03", "ActivoT03", "03-Baja del curso",
          "04-Alta del curso"),
      Row(DataObjects::kGrupos, "T05Grupos", "IDGrupoT05", "ActivoT05", "05-Baja del Grupo",
          "06-Alta del Grupo"),
      Row(DataObjects::kMatriculas, "T02Matriculas", "IDMatriculaT02", "ActivaT02", "07-Baja de la matrícula",
          "08-Alta de la matrícula"),
      Row(DataObjects::kAlumnos, "T01Alumnos", "IDAlumnoT01", "ActivoT01", "21-Baja del alumno",
          "22-Alta del alumno"),
      Row(DataObjects::kProfesores, "T04Profesores", "IDProfesorT04", "ActivoT04", "23-Baja del profesor",
          "24-Alta del profesor"),
  };
  return rows;
}

// The enum value is cast straight to an index with no range check.
const TEntityRow& RowOf(TEntidadActiva entidad) { return Rows()[static_cast<size_t>(entidad)]; }

}  // namespace

const TAltaBaja& AltaBaja(TEntidadActiva entidad, bool nuevoValor) {
  return nuevoValor ? RowOf(entidad).alta : RowOf(entidad).baja;
}

const TActiveRecord& Record(TEntidadActiva entidad) { return RowOf(entidad).record; }

void SetFlag(TDataBaseZUL& db, TEntidadActiva entidad, int id, bool valor) {
  const TActiveRecord& record = Record(entidad);
  // For a course with id 7 this updates T03Cursos, setting ActivoT03 to ValorSQL's literal for
  // this db where IDCursoT03=7.
  ModificaRegistres(db, record.table, record.flagField + QLatin1Char('=') + ValorSQL(db, valor),
                    record.keyField + QLatin1Char('=') + QString::number(id));
}

}  // namespace Activation
