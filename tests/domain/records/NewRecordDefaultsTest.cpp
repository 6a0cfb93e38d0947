// What a new student or enrolment starts with (the current centre; for an enrolment
// today, the school year and the school's numbering) and the refusal to enrol a
// student in another centre's group.
#include <gtest/gtest.h>

#include <QDate>

#include "domain/dispatch/DataObjects.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/NewRecordDefaults.h"
#include "domain/records/NodeForms.h"
#include "platform/core/DayDate.h"
#include "platform/zul/TField.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"

namespace {

// Covers the defaults a new row gets when appended on a query opened with the students' or
// enrolments' data object, and the numbering and school-year helpers they rely on. The current
// centre set through CurrentCentre fills the centre field on append, and it is put back on post
// when emptied. An enrolment also gets today's date, the school year from SchoolYear and the
// number from NextEnrolmentNumber. The numbering cases empty the table and insert numbers in order
// before each call. The last tests check the cross-centre refusal on post and the students' form
// button that opens a new enrolment through the NodeForms opener seam.
class NewRecordDefaultsTest : public SchoolFixture {
protected:
  // Inserts an enrolment with only its number, which is what NextEnrolmentNumber reads.
  void Number(const QString& number) {
    Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
           {QStringLiteral("NMatriculaT02")}, {number});
  }
};

TEST_F(NewRecordDefaultsTest, NewRecordsBelongToTheCurrentCentreAndAnEnrolmentStartsToday) {
  Centre(QStringLiteral("C1"));
  const int south = Centre(QStringLiteral("C2"));
  // The second centre is made current, not the first one inserted, so the defaults cannot come
  // from insertion order.
  CurrentCentre::CargaCentroActual(db, south);
  auto students = OpenQuery(QStringLiteral("SELECT * FROM T01Alumnos"), DataObjects::kAlumnos);
  students->DataSet()->Append();
  EXPECT_EQ(students->DataSet()->FieldByName(QStringLiteral("IDCentroT01")).AsInteger(), south);
  students->DataSet()->Cancel();

  auto enrolments = OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas"), DataObjects::kMatriculas);
  TSQLDataSet& enrolment = *enrolments->DataSet();
  enrolment.Append();
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("IDCentroT02")).AsInteger(), south);
  // Compared as dates, so the time part of the stored value does not matter.
  EXPECT_EQ(DayDate::ToDate(enrolment.FieldByName(QStringLiteral("FechaAltaT02")).AsDateTime()),
            QDate::currentDate());
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("CursoEscolarT02")).AsString(),
            NewRecordDefaults::SchoolYear(QDate::currentDate()));
  // No enrolment yet: no number of the school's pattern to follow.
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("NMatriculaT02")).AsString(), QString());
  enrolment.Cancel();

  // A new student whose centre was emptied before saving still gets it.
  students->DataSet()->Append();
  // Clears the centre that the append filled; the post must restore it.
  students->DataSet()->FieldByName(QStringLiteral("IDCentroT01")).SetValue(QVariant());
  students->DataSet()->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Ana"));
  {
    // The post runs inside an explicit transaction, which the write rules in the record rules test
    // require.
    TTransaction transaction(db);
    students->DataSet()->Post();
    transaction.Commit();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IDCentroT01 FROM T01Alumnos WHERE NombreT01='Ana'")).toInt(),
            south);
}

TEST_F(NewRecordDefaultsTest, SchoolYearStartsInSeptember) {
  // 31 Aug 2026 is still in the year that began in September 2025; 1 Sep 2026 starts 2026/2027,
  // and January 2027 belongs to that year too.
  EXPECT_EQ(NewRecordDefaults::SchoolYear(QDate(2026, 8, 31)), QStringLiteral("2025/2026"));
  EXPECT_EQ(NewRecordDefaults::SchoolYear(QDate(2026, 9, 1)), QStringLiteral("2026/2027"));
  EXPECT_EQ(NewRecordDefaults::SchoolYear(QDate(2027, 1, 15)), QStringLiteral("2026/2027"));
}

TEST_F(NewRecordDefaultsTest, EnrolmentNumbersFollowTheSchoolsPatternWhenTheLatestDoes) {
  struct Case {
    const char* what;
    QStringList existing;  // in the order entered
    int year;
    QString expected;
  };
  // After 2025-0007 the next is 2025-0008, and a new year restarts at 0001. 9999 grows to five
  // digits rather than wrapping. Only the latest number entered decides, so M-1 after 2025-0001
  // gives empty, and plain student codes give empty too.
  const Case cases[] = {
      {"none yet", {}, 2025, QString()},
      {"the year's next",
       {QStringLiteral("2025-0001"), QStringLiteral("2025-0007")},
       2025,
       QStringLiteral("2025-0008")},
      {"a new year starts again", {QStringLiteral("2025-0120")}, 2026, QStringLiteral("2026-0001")},
      {"beyond four digits", {QStringLiteral("2025-9999")}, 2025, QStringLiteral("2025-10000")},
      {"student codes", {QStringLiteral("17"), QStringLiteral("42")}, 2025, QString()},
      {"the latest left the pattern", {QStringLiteral("2025-0001"), QStringLiteral("M-1")}, 2025, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty table.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T02Matriculas"));
    for (const QString& number : c.existing) Number(number);
    EXPECT_EQ(NewRecordDefaults::NextEnrolmentNumber(db, c.year), c.expected);
  }
  // A new enrolment takes it, and choosing its student keeps it.
  db.ExecuteSQL(QStringLiteral("DELETE FROM T02Matriculas"));
  // A number from an older year still follows the pattern, so the new enrolment restarts at the
  // current year's 0001.
  Number(QStringLiteral("2020-0003"));
  const int centre = Centre();
  const int student = Student(centre, 77);
  auto enrolments = OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas"), DataObjects::kMatriculas);
  TSQLDataSet& enrolment = *enrolments->DataSet();
  enrolment.Append();
  // The year is the first four characters of the current school year, for example 2026 from
  // 2026/2027.
  const QString year = NewRecordDefaults::SchoolYear(QDate::currentDate()).left(4);
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("NMatriculaT02")).AsString(),
            year + QStringLiteral("-0001"));
  // Unlike the student-code copy in the enrolment rules test, choosing a student here keeps the
  // patterned number.
  enrolment.FieldByName(QStringLiteral("IDAlumnoT02")).SetValue(student);
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("NMatriculaT02")).AsString(),
            year + QStringLiteral("-0001"));
  enrolment.Cancel();
}

TEST_F(NewRecordDefaultsTest, RefusesEnrollingAStudentInAnotherCentresGroup) {
  const int north = Centre(QStringLiteral("01"));
  const int south = Centre(QStringLiteral("02"));
  const int student = Student(north);
  const int southGroup = Group(south, Course(south));
  auto enrolments = OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas"), DataObjects::kMatriculas);
  TSQLDataSet& enrolment = *enrolments->DataSet();
  enrolment.Append();
  enrolment.FieldByName(QStringLiteral("IDAlumnoT02")).SetValue(student);
  enrolment.FieldByName(QStringLiteral("IDGrupoT02")).SetValue(southGroup);
  {
    // The post needs an open transaction to reach the centre check.
    TTransaction transaction(db);
    EXPECT_EQ(MessageOf([&] { enrolment.Post(); }),
              QString::fromUtf8(
                  "El alumno es del centro (01) Centro 01 y el grupo es del centro (02) Centro 02.\n\n"
                  "No se puede matricular a un alumno en un grupo de otro centro."));
  }
  // The refusal leaves the data set still inserting, so the group can be corrected and posted
  // again.
  EXPECT_EQ(enrolment.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Count(QStringLiteral("T02Matriculas")), 0);
  // A student without a centre (saved before centres were given) is not compared.
  const int old = Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                         {QStringLiteral("CodigoT01")}, {555});
  // Calls the check directly with the centre-less student and the other centre's group.
  EXPECT_EQ(MessageOf([&] { NewRecordDefaults::RequireStudentAndGroupInOneCentre(db, old, southGroup); }),
            QString());
}

// "Nueva matrícula…" on a student: the enrolments' form on a new enrolment of that
// student, numbered by the student's code where the school does so.
TEST_F(NewRecordDefaultsTest, ANewEnrolmentFromAStudentIsThatStudents) {
  LoadApplicationFile();
  const int centre = Centre(QStringLiteral("01"));
  CurrentCentre::CargaCentroActual(db, centre);
  // A second student in the same centre, so the locate below has to pick the right one.
  Student(centre, 501);
  const int student = Student(centre, 502);
  std::unique_ptr<TZULForm> students(app.ObreComponent(DataObjects::Node::kAlumnos));
  std::unique_ptr<TZULForm> enrolments(app.ObreComponent(DataObjects::Node::kMatriculas));
  ASSERT_TRUE(students && enrolments);
  ASSERT_TRUE(students->DataSet()->Locate(QStringLiteral("IDAlumnoT01"), student));
  TZULControl* button = students->FindControl(QStringLiteral("ZULsbMatricular"));
  ASSERT_NE(button, nullptr);

  // Without the main window's forms it says so.
  EXPECT_EQ(MessageOf([&] { students->RunButton(button); }),
            QString::fromUtf8("No se puede abrir la lista de matrículas"));
  // For the rest of the test the seam answers the node request with the enrolments form that is
  // already open.
  const Seam<NodeForms::TNodeFormOpener>::Scoped lend(NodeForms::OpenerSeam(), [&](int node) {
    EXPECT_EQ(node, DataObjects::Node::kMatriculas);
    return enrolments.get();
  });
  students->RunButton(button);
  TSQLDataSet& enrolment = *enrolments->DataSet();
  ASSERT_EQ(enrolment.State(), TDataSetState::dsInsert);
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("IDAlumnoT02")).AsInteger(), student);
  // The number is the student's code, 502, because the table has no patterned number to follow.
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("NMatriculaT02")).AsString(), QStringLiteral("502"));
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("IDCentroT02")).AsInteger(), centre);
  // A second click does not throw away the enrolment being made.
  EXPECT_EQ(MessageOf([&] { students->RunButton(button); }),
            QString::fromUtf8("Guarde o cancele los cambios de la matrícula que está editando"));
  // The refused second click leaves the student being enrolled unchanged.
  EXPECT_EQ(enrolment.FieldByName(QStringLiteral("IDAlumnoT02")).AsInteger(), student);
  enrolment.Cancel();
}

}  // namespace
