// The attendance window on a Monday: Ana's group has class in the afternoon only,
// and she already missed its first hour (a justified absence); both tabs.
#include "domain/attendance/AttendanceCores.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/attendance/TFRMFaltasAsistencia.h"

namespace {

// Inserts one centre, course, group, student, enrolment and a justified absence, all with id 901,
// then opens the attendance window on that enrolment and Monday. removing chooses the process that
// deletes an absence instead of the one that adds an absence.
QWidget* Faltas(std::unique_ptr<QWidget>& keep, bool removing) {
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  const TDateTime monday = DayDate::Encode(2026, 10, 5);
  // The sample stays as it was: the window reads what it shows when it is made.
  TTransaction sample(db);
  // Adds a time of day to a day and writes it with 17 significant digits, so the double reads back
  // unchanged. at(0, …) gives the group's weekly Monday hours; at(monday, …) gives the absence's
  // start and end.
  const auto at = [](TDateTime day, int h, int m) {
    return QString::number(day + DayDate::Encode(1899, 12, 30, h, m), 'g', 17);
  };
  const QString rows[] = {
      QStringLiteral(
          "INSERT INTO T20Centros (IDCentroT20, CodigoCentroT20, NombreCentroT20, ActivoT20) VALUES "
          "(901, '1', 'Academia Lumaresca Centro', True)"),
      QStringLiteral("INSERT INTO T03Cursos (IDCursoT03, IDCentroT03, CodigoT03, DescripcionT03, ActivoT03) "
                     "VALUES (901, 901, 'ING-B1', 'Inglés B1', True)"),
      QStringLiteral("INSERT INTO T05Grupos (IDGrupoT05, IDCentroT05, IDCursoT05, CodigoT05, NombreT05, "
                     "ActivoT05, LunesTHIT05, LunesTHFT05) VALUES (901, 901, 901, 'B1-T', 'Inglés B1 tarde', "
                     "True, %1, %2)")
          .arg(at(0, 17, 0), at(0, 19, 0)),
      QStringLiteral(
          "INSERT INTO T01Alumnos (IDAlumnoT01, IDCentroT01, CodigoT01, NombreCompletoT01, ActivoT01) "
          "VALUES (901, 901, 1, 'García López, Ana', True)"),
      QStringLiteral("INSERT INTO T02Matriculas (IDMatriculaT02, IDCentroT02, IDGrupoT02, IDAlumnoT02, "
                     "NMatriculaT02, ActivaT02) VALUES (901, 901, 901, 901, '1', True)"),
      QStringLiteral("INSERT INTO T26FaltasAsistencia (IDMatriculaT26, FechaFaltaT26, DHInicioFaltaT26, "
                     "DHFinalFaltaT26, JustificadaT26, ResueltaT26) VALUES (901, %1, %2, %3, True, False)")
          .arg(monday)
          .arg(at(monday, 17, 0), at(monday, 18, 0)),
  };
  // The rows go in before the window is constructed. The enrolment and date arguments below refer
  // to the id 901 and to the Monday used in these rows.
  for (const QString& sql : rows) db.ExecuteSQL(sql);
  TProcessLaunch launch;
  launch.procedure = removing ? AttendanceCores::kFaltasBorraFalta : AttendanceCores::kFaltasNuevaFalta;
  launch.caption = QStringLiteral("Faltas de Asistencia");
  launch.arguments = {{AttendanceCores::kEnrolmentArgument, 901},
                      {AttendanceCores::kDateArgument, monday},
                      {AttendanceCores::kRemovingArgument, removing}};
  // The window is built while sample is still in scope; sample ends only when this function
  // returns.
  keep = std::make_unique<TFRMFaltasAsistencia>(launch);
  return keep.get();
}

// The same window is pictured twice: once adding an absence and once removing one.
const ShotRegistration kAttendanceShots{
    {"TFRMFaltasAsistencia.png", [](std::unique_ptr<QWidget>& keep) { return Faltas(keep, false); }},
    {"TFRMFaltasAsistenciaBorrar.png", [](std::unique_ptr<QWidget>& keep) { return Faltas(keep, true); }},
};

}  // namespace
