// Activating and deactivating centres, courses, groups, enrolments, students and
// teachers: the cascades, and the procedures of the forms' buttons around them.

#include <sqlite3.h>

#include <QStringList>
#include <functional>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/records/ActivationCascades.h"
#include "platform/core/DayDate.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/NativeHandle.h"

namespace {

using namespace Activation;

// One centre with a course (a report card, a concept), a group taught by a teacher,
// a student enrolled in the group and a second, inactive enrolment that left on a
// known day; the course's concept is inherited by the active enrolment.
class ActivationTest : public SchoolFixture {
protected:
  // Builds the school in dependency order; AplicaConceptos runs last, after the course concept
  // exists, so there is a concept for the group's enrolments to inherit.
  ActivationTest() {
    centre = Centre();
    course = Course(centre);
    card = ReportCard(course);
    teacher = Teacher(centre);
    group = Group(centre, course);
    // No WHERE is needed here because only one group exists when this runs.
    db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET IDProfesorT05=%1").arg(teacher));
    student = Student(centre);
    enrolment = Enrolment(centre, group, student);
    left = Enrolment(centre, group, Student(centre), false);
    // The fixed leaving day is stored on the second enrolment only; the first keeps whatever
    // Enrolment gave it.
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET FechaBajaT02=%1 WHERE IDMatriculaT02=%2")
                      .arg(kLeftDay)
                      .arg(left));
    courseConcept = Concept(centre, course, 0, 0);
    ConceptInheritance::AplicaConceptos(db, course, group);
  }

  bool Flag(const char* table, const char* flag, const char* key, int id) {
    return Field(QString::fromUtf8(table), QString::fromUtf8(flag), QString::fromUtf8(key), id).toBool();
  }

  // The last incident: title and its links, "title|centre|course|group|enrolment|student|teacher".
  QString LastIncident() {
    // Only automatic, resolved incidents are read, newest id first, and only the first row is
    // used.
    auto last = db.GetTSQLDataSet(
        QStringLiteral("SELECT TituloT11, IDCentroT11, IDCursoT11, IDGrupoT11, IDMatriculaT11, IDAlumnoT11, "
                       "IDProfesorT11 FROM T11Incidencias WHERE (AutomaticaT11) AND (ResueltaT11) ORDER BY "
                       "IDIncidenciaT11 DESC"));
    last->Open();
    if (last->IsEmpty()) return QString();
    QStringList parts = {last->Fields(0).AsString()};
    // Links are written as integers, which is why links an incident does not carry appear as 0 in
    // the expected strings.
    for (int i = 1; i < 7; ++i) parts << QString::number(last->Fields(i).AsInteger());
    return parts.join(QLatin1Char('|'));
  }
  int Incidents(const QString& title) {
    return Count(QStringLiteral("T11Incidencias"), QStringLiteral("TituloT11='%1'").arg(title));
  }

  // The stored day number of the enrolment's leaving date; -1 when empty.
  double LeavingDay(int id) {
    // The stored value is read through SQLite itself so the day number is compared exactly and a
    // NULL can be told apart, returned as -1.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(NativeHandle(db),
                       QStringLiteral("SELECT FechaBajaT02 FROM T02Matriculas WHERE IDMatriculaT02=%1")
                           .arg(id)
                           .toUtf8()
                           .constData(),
                       -1, &statement, nullptr);
    double day = -1;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
      day = sqlite3_column_double(statement, 0);
    sqlite3_finalize(statement);
    return day;
  }

  // A fixed day number distinct from today, so the tests can tell whether a leaving date was kept
  // or overwritten.
  static constexpr int kLeftDay = 45000;
  int centre = 0, course = 0, card = 0, teacher = 0, group = 0, student = 0, enrolment = 0, left = 0;
  int courseConcept = 0;
};

TEST_F(ActivationTest, EachChangeWritesTheFlagAndRecordsItsIncident) {
  const QString c = QString::number(centre);
  // A centre records no incident of its own.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<bool()> flag;
    bool expected;
    QString incident;  // empty: none recorded
  };
  // Cases run in order on the same data, each change followed by its reverse; a course off gives
  // "03-Baja del curso|centre|course|0|0|0|0", with only the centre and course links filled.
  const Case cases[] = {
      {"centre off", [&] { CambiaActivoCentro(db, centre, false); },
       [&] { return Flag("T20Centros", "ActivoT20", "IDCentroT20", centre); }, false, QString()},
      {"centre on", [&] { CambiaActivoCentro(db, centre, true); },
       [&] { return Flag("T20Centros", "ActivoT20", "IDCentroT20", centre); }, true, QString()},
      {"course off", [&] { CambiaActivoCurso(db, course, false); },
       [&] { return Flag("T03Cursos", "ActivoT03", "IDCursoT03", course); }, false,
       QStringLiteral("03-Baja del curso|%1|%2|0|0|0|0").arg(c).arg(course)},
      {"course on", [&] { CambiaActivoCurso(db, course, true); },
       [&] { return Flag("T03Cursos", "ActivoT03", "IDCursoT03", course); }, true,
       QStringLiteral("04-Alta del curso|%1|%2|0|0|0|0").arg(c).arg(course)},
      {"group off", [&] { CambiaActivoGrupo(db, group, false); },
       [&] { return Flag("T05Grupos", "ActivoT05", "IDGrupoT05", group); }, false,
       QStringLiteral("05-Baja del Grupo|%1|0|%2|0|0|0").arg(c).arg(group)},
      {"group on", [&] { CambiaActivoGrupo(db, group, true); },
       [&] { return Flag("T05Grupos", "ActivoT05", "IDGrupoT05", group); }, true,
       QStringLiteral("06-Alta del Grupo|%1|0|%2|0|0|0").arg(c).arg(group)},
      {"student off", [&] { CambiaActivoAlumno(db, student, false); },
       [&] { return Flag("T01Alumnos", "ActivoT01", "IDAlumnoT01", student); }, false,
       QStringLiteral("21-Baja del alumno|%1|0|0|0|%2|0").arg(c).arg(student)},
      {"student on", [&] { CambiaActivoAlumno(db, student, true); },
       [&] { return Flag("T01Alumnos", "ActivoT01", "IDAlumnoT01", student); }, true,
       QStringLiteral("22-Alta del alumno|%1|0|0|0|%2|0").arg(c).arg(student)},
      {"enrolment on", [&] { CambiaActivaMatricula(db, enrolment, true, false); },
       [&] { return Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", enrolment); }, true,
       QStringLiteral("08-Alta de la matrícula|%1|0|0|%2|0|0").arg(c).arg(enrolment)},
      {"enrolment off", [&] { CambiaActivaMatricula(db, enrolment, false, false); },
       [&] { return Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", enrolment); }, false,
       QStringLiteral("07-Baja de la matrícula|%1|0|0|%2|0|0").arg(c).arg(enrolment)},
      {"teacher off", [&] { CambiaActivoProfesor(db, teacher, false); },
       [&] { return Flag("T04Profesores", "ActivoT04", "IDProfesorT04", teacher); }, false,
       QStringLiteral("23-Baja del profesor|%1|0|0|0|0|%2").arg(c).arg(teacher)},
      {"teacher on", [&] { CambiaActivoProfesor(db, teacher, true); },
       [&] { return Flag("T04Profesores", "ActivoT04", "IDProfesorT04", teacher); }, true,
       QStringLiteral("24-Alta del profesor|%1|0|0|0|0|%2").arg(c).arg(teacher)},
  };
  // "student off" also deactivates the enrolment, as
  // AStudentTakesDownAllItsEnrolmentsAndTheirConcepts shows, so the enrolment pair starts with
  // "on".
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.change();
    EXPECT_EQ(k.flag(), k.expected);
    if (k.incident.isEmpty()) {
      // Counted by title instead of with LastIncident, because turning the centre off records the
      // course's own incident, which would be the last one.
      EXPECT_EQ(
          Incidents(QStringLiteral("01-Baja del centro")) + Incidents(QStringLiteral("02-Alta del centro")),
          0);
    } else {
      EXPECT_EQ(LastIncident(), k.incident);
    }
  }
}

TEST_F(ActivationTest, ACentreTakesDownItsActiveCoursesOnly) {
  // An inactive course with an active group and an active enrolment under it, to show the centre
  // leaves it alone.
  const int resting = Course(centre, QStringLiteral("CU2"), false);
  const int restingGroup = Group(centre, resting, QStringLiteral("G2"));
  const int restingEnrolment = Enrolment(centre, restingGroup, Student(centre));
  CambiaActivoCentro(db, centre, false);

  EXPECT_FALSE(Flag("T03Cursos", "ActivoT03", "IDCursoT03", course));
  EXPECT_FALSE(Flag("T05Grupos", "ActivoT05", "IDGrupoT05", group));
  EXPECT_FALSE(Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", enrolment));
  // No concept rows remain: the course concept and the inherited copy both go when the centre
  // takes the course down.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 0);
  // The inactive course was left as it was: its group and enrolment stay active.
  EXPECT_TRUE(Flag("T05Grupos", "ActivoT05", "IDGrupoT05", restingGroup));
  EXPECT_TRUE(Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", restingEnrolment));
  // Exactly one course incident: only the course that was active was taken down.
  EXPECT_EQ(Incidents(QStringLiteral("03-Baja del curso")), 1);
}

TEST_F(ActivationTest, ACourseLocksItsReportCardsAndReactivationLeavesThemLockedAndItsGroupsDown) {
  // A report card of another course stays unlocked, so the lock applies only to the deactivated
  // course.
  const int otherCard = ReportCard(Course(centre, QStringLiteral("CU2")));
  CambiaActivoCurso(db, course, false);
  EXPECT_TRUE(Field(QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24"),
                    QStringLiteral("IDBoletinNotasT24"), card)
                  .toBool());
  EXPECT_FALSE(Field(QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24"),
                     QStringLiteral("IDBoletinNotasT24"), otherCard)
                   .toBool());
  // The course's own concept went with its copies.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 0);

  // Reactivating the course leaves its card locked and its group and enrolment inactive.
  CambiaActivoCurso(db, course, true);
  EXPECT_TRUE(Field(QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24"),
                    QStringLiteral("IDBoletinNotasT24"), card)
                  .toBool());
  EXPECT_FALSE(Flag("T05Grupos", "ActivoT05", "IDGrupoT05", group));
  EXPECT_FALSE(Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", enrolment));
}

TEST_F(ActivationTest, AGroupTakesDownEveryEnrolmentAlsoThoseAlreadyInactive) {
  // A concept of the enrolment itself, besides its inherited copy.
  const int own = Concept(centre, 0, 0, enrolment);
  CambiaActivoGrupo(db, group, false);
  // Counts rows linked to any enrolment; after the group goes down none remain, while the unlinked
  // course concept does.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("NOT (IDMatriculaT14 IS NULL)")),
            0);
  EXPECT_EQ(
      Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14=%1").arg(own)),
      0);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 1);  // the course's concept stays
  // The enrolment that was already inactive also gets its own 07 incident, and its leaving day
  // below is kept.
  for (const int e : {enrolment, left}) {
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias"),
                    QStringLiteral("TituloT11='07-Baja de la matrícula' AND IDMatriculaT11=%1").arg(e)),
              1);
  }
  EXPECT_EQ(LeavingDay(left), kLeftDay);
}

TEST_F(ActivationTest, TheLeavingDateIsClearedOnActivationAndSetOnlyWhenEmptyOnDeactivation) {
  // The cast drops any fraction, so today is compared as a whole day number.
  const double today = static_cast<int>(DayDate::Today());
  struct Case {
    const char* name;
    double stored;  // -1: empty
    bool valor;
    double expected;
  };
  // Traced: turning off with no date stores today, turning off with 45000 keeps 45000, and turning
  // on clears the date to NULL whether or not one was stored.
  const Case cases[] = {
      {"off, empty", -1, false, today},
      {"off, dated", kLeftDay, false, kLeftDay},
      {"on, dated", kLeftDay, true, -1},
      {"on, empty", -1, true, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The case's stored date is planted before each change; -1 is written as NULL.
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET FechaBajaT02=%1 WHERE IDMatriculaT02=%2")
                      .arg(k.stored < 0 ? QStringLiteral("NULL") : QString::number(k.stored))
                      .arg(enrolment));
    CambiaActivaMatricula(db, enrolment, k.valor, false);
    EXPECT_EQ(LeavingDay(enrolment), k.expected);
  }
}

TEST_F(ActivationTest, AnActivatedEnrolmentReceivesTheConceptsOfItsCourseWhenAskedTo) {
  const QString copies =
      QStringLiteral("IDMatriculaT14=%1 AND IDConcMatrPadreT14=%2").arg(left).arg(courseConcept);
  // Activating with the last argument false copies no concepts; the copy is found through its
  // parent link IDConcMatrPadreT14.
  CambiaActivaMatricula(db, left, true, false);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies), 0);
  // Switched off again so that the next call is an activation from the same state, this time
  // copying the course concept once.
  CambiaActivaMatricula(db, left, false, false);
  CambiaActivaMatricula(db, left, true, true);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies), 1);
}

TEST_F(ActivationTest, AStudentTakesDownAllItsEnrolmentsAndTheirConcepts) {
  // A second enrolment with no group, so the student's cascade is shown to reach enrolments
  // outside the group too.
  const int other = Enrolment(centre, 0, student);
  CambiaActivoAlumno(db, student, false);
  for (const int e : {enrolment, other})
    EXPECT_FALSE(Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", e));
  EXPECT_EQ(
      Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14=%1").arg(enrolment)), 0);
  // A new enrolment in the same group is still created active, so the group itself was not taken
  // down by the student.
  EXPECT_TRUE(
      Flag("T02Matriculas", "ActivaT02", "IDMatriculaT02", Enrolment(centre, group, Student(centre))));
}

TEST_F(ActivationTest, ATeachersGroupsLoseTheTeacherForGood) {
  // A colleague's group must keep its teacher while the deactivated teacher's group loses theirs,
  // and reactivation does not restore the link.
  const int colleague = Teacher(centre, QStringLiteral("Eva"));
  const int taught = Group(centre, course, QStringLiteral("G2"));
  db.ExecuteSQL(
      QStringLiteral("UPDATE T05Grupos SET IDProfesorT05=%1 WHERE IDGrupoT05=%2").arg(colleague).arg(taught));
  CambiaActivoProfesor(db, teacher, false);
  CambiaActivoProfesor(db, teacher, true);
  EXPECT_TRUE(
      Field(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05"), QStringLiteral("IDGrupoT05"), group)
          .isNull());
  EXPECT_EQ(Field(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05"), QStringLiteral("IDGrupoT05"),
                  taught)
                .toInt(),
            colleague);
}

TEST_F(ActivationTest, ActivationUnderAnInactiveParentIsRefused) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> change;
    QString message;
  };
  // Each case makes a parent inactive and then tries to activate a child; the student case turns
  // the student off before the centre so that the refused change is an activation.
  const Case cases[] = {
      {"course of an inactive centre", [&] { CambiaActivoCentro(db, centre, false); },
       [&] { CambiaActivoCurso(db, course, true); },
       QStringLiteral("El centro no está Activo, no puede realizar cambios")},
      {"student of an inactive centre",
       [&] {
         CambiaActivoAlumno(db, student, false);
         CambiaActivoCentro(db, centre, false);
       },
       [&] { CambiaActivoAlumno(db, student, true); },
       QStringLiteral("El centro no está Activo, no puede realizar cambios")},
      {"group of an inactive course", [&] { CambiaActivoCurso(db, course, false); },
       [&] { CambiaActivoGrupo(db, group, true); },
       QStringLiteral("El curso no está Activo, no puede realizar cambios")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.prepare();
    // Counted after prepare, so only the refused change is measured: it must record no incident.
    const int incidents = Count(QStringLiteral("T11Incidencias"));
    try {
      k.change();
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), k.message);
    }
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), incidents);
  }
}

}  // namespace
