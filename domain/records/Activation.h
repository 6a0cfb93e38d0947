#pragma once
// The records that are activated and deactivated rather than simply switched off:
// centres, courses, groups, enrolments, students and teachers. For each, where its
// active flag is kept, and the texts of the change: the caption of the button that
// makes it and the title and text of the automatic incident that records it.

#include <QString>

enum class TEntidadActiva { Centro, Curso, Grupo, Matricula, Alumno, Profesor };

// The texts of one change of the flag.
struct TAltaBaja {
  QString caption;
  QString titulo;
  QString texto;
};

struct TActiveRecord {
  int dataObject;  // the identifier of its data form
  QString table;
  QString keyField;
  QString flagField;
};

class TDataBaseZUL;

namespace Activation {

// The texts for the flag becoming `nuevoValor`: "Dar de Baja" / "03-Baja del curso"
// when it becomes false, "Dar de Alta" / "04-Alta del curso" when it becomes true...
// A record shows the caption of the change it would make: active ones "Dar de Baja".
const TAltaBaja& AltaBaja(TEntidadActiva entidad, bool nuevoValor);

const TActiveRecord& Record(TEntidadActiva entidad);

// Writes the flag of record `id`: flag = the literal of valor, where key = id.
void SetFlag(TDataBaseZUL& db, TEntidadActiva entidad, int id, bool valor);

}  // namespace Activation
