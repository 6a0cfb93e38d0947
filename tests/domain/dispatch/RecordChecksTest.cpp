// The shared checks: a record that does not exist counts as active, the centre of
// every kind of record, one centre for the records linked together, the open
// transaction that writing rules need, and automatic incidents.
#include <gtest/gtest.h>

#include "domain/dispatch/RecordChecks.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/Incidents.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TTransaction.h"
#include "tests/domain/SchoolFixture.h"

namespace {

using namespace CentreLookups;
using namespace RecordChecks;

// The tests use SchoolFixture's helpers, where a false flag creates an inactive record.
class RecordChecksTest : public SchoolFixture {};

TEST_F(RecordChecksTest, ActivityOfRecordsMissingOnesCountAsActive) {
  const int centre = Centre();
  // The course and the student are created inactive, and the enrolment is created inactive too,
  // while the group is left active.
  const int course = Course(centre, QStringLiteral("A"), false);
  const int group = Group(centre, course);
  const int student = Student(centre, 0, false);
  const int enrolment = Enrolment(centre, group, student, false);
  EXPECT_TRUE(CentroActivo(db, centre));
  EXPECT_FALSE(CursoActivo(db, course));
  EXPECT_TRUE(GrupoActivo(db, group));
  EXPECT_FALSE(AlumnoActivo(db, student));
  EXPECT_FALSE(MatriculaActiva(db, enrolment));
  // Keys 0 and 999 match no record, and a missing record counts as active, so no check blocks on
  // it.
  for (const int missing : {0, 999}) {
    EXPECT_TRUE(CursoActivo(db, missing));
    EXPECT_TRUE(MatriculaActiva(db, missing));
  }
  // MessageOf returns the text of the exception the call raises. Each Exige check raises with its
  // record kind's message when that record is inactive.
  EXPECT_EQ(MessageOf([&] { ExigeCursoActivo(db, course); }),
            QString::fromUtf8("El curso no está Activo, no puede realizar cambios"));
  EXPECT_EQ(MessageOf([&] { ExigeMatriculaActiva(db, enrolment); }),
            QString::fromUtf8("La matrícula no está Activa, no puede realizar cambios"));
  EXPECT_NO_THROW(ExigeGrupoActivo(db, group));
}

TEST_F(RecordChecksTest, OneCentreForLinkedRecords) {
  const int a = Centre(QStringLiteral("A"));
  const int b = Centre(QStringLiteral("B"));
  const int courseA = Course(a);
  const int groupA = Group(a, courseA);
  const int studentB = Student(b);
  const int enrolmentA = Enrolment(a, groupA, Student(a));
  EXPECT_EQ(CentroDeGrupo(db, groupA), a);
  EXPECT_EQ(CursoDeGrupo(db, groupA), courseA);
  EXPECT_EQ(GrupoDeMatricula(db, enrolmentA), groupA);
  // A course that does not exist has centre 0.
  EXPECT_EQ(CentroDeCurso(db, 999), 0);
  struct Case {
    int centre, course, group, enrolment, student;
    bool same;
  };
  // A zero means the record is not given. Centre B against a course of A fails, as does a group of
  // A with a student of B. A missing course adds no centre, so it cannot conflict with centre A.
  const Case cases[] = {
      {a, courseA, groupA, enrolmentA, 0, true},
      {0, courseA, groupA, 0, 0, true},
      {b, courseA, 0, 0, 0, false},
      {0, 0, groupA, 0, studentB, false},
      {a, 999, 0, 0, 0, true},  // a missing course is no centre at all
      {0, 0, 0, 0, 0, true},
  };
  // The two zeros fill argument positions that none of these cases use.
  for (const Case& c : cases)
    EXPECT_EQ(MismoCentro(db, c.centre, c.course, c.group, 0, 0, c.enrolment, c.student), c.same)
        << c.centre << ' ' << c.course << ' ' << c.group << ' ' << c.enrolment << ' ' << c.student;
}

TEST_F(RecordChecksTest, WritingRulesNeedATransaction) {
  EXPECT_EQ(MessageOf([&] { ExigeTransaccion(db); }),
            QString::fromUtf8("El registro ha sido modificado\n\nDebe ACEPTAR LOS CAMBIOS (F12)\no "
                              "CANCELAR (ESC) para continuar"));
  // The TTransaction object keeps a transaction open until the end of the test, which is enough
  // for the check to pass.
  TTransaction transaction(db);
  EXPECT_NO_THROW(ExigeTransaccion(db));
}

TEST_F(RecordChecksTest, AutomaticIncidentsAreResolvedAndRefuseMixedCentres) {
  const int a = Centre(QStringLiteral("A"));
  const int b = Centre(QStringLiteral("B"));
  const int course = Course(a);
  // A course incident is registered for centre A, so it is stored as automatic and already
  // resolved, with a resolution time and no group.
  Incidents::RegistraIncidencia(db, a, course, 0, QStringLiteral("03-Baja del curso"),
                                QStringLiteral("03-Baja del curso"), 0, 0, 0);
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias"),
                  QStringLiteral("AutomaticaT11 AND ResueltaT11 AND IDCursoT11=%1 AND IDGrupoT11 IS NULL AND "
                                 "TituloT11='03-Baja del curso' AND NOT (DiaHoraResolucionT11 IS NULL)")
                      .arg(course)),
            1);
  // Pairing centre B with a course of centre A is refused, and the count below shows that no
  // incident row was written.
  EXPECT_EQ(MessageOf([&] {
              Incidents::RegistraIncidencia(db, b, course, 0, QStringLiteral("x"), QStringLiteral("x"), 0, 0,
                                            0);
            }),
            QStringLiteral("Algunos valores pertenecen a CENTROS DISTINTOS"));
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 1);
}

}  // namespace
