// The post and delete rules of students, teachers, courses, groups, enrolments and
// centres: an open transaction first, the questions that lose data (No by default,
// No keeps everything), the option of a course or group deletion through its seam,
// the cross-centre and active checks, and the concepts that follow a group or an
// enrolment after a post.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <functional>
#include <memory>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Checks the post and delete rules registered for six record types, each opened by key with its
// data object through Open. Outcome turns what a call raised into a string, so tests compare an
// empty result, a silent abort or a message. The fixture builds one centre with a course, group,
// teacher, student, enrolment and invoice, and holds a scripted dialogs scope for the whole test.
// Snapshot records row counts and the invoice's student to show that a refused deletion changed
// nothing. Course and group deletions are decided through the DeletionChoice seam, and course
// changes and new enrolments are checked through concept copies in T14ConceptosMatricula.
const QString kNeedsTransaction = QStringLiteral("El registro ha sido modificado");

// Pairs a data object id with its table and key column, so Open, Delete, Edit and Exists work on
// any of the six types.
struct TTableOf {
  int id;
  const char* table;
  const char* key;
};
const TTableOf kStudents{DataObjects::kAlumnos, "T01Alumnos", "IDAlumnoT01"};
const TTableOf kTeachers{DataObjects::kProfesores, "T04Profesores", "IDProfesorT04"};
const TTableOf kCourses{DataObjects::kCursos, "T03Cursos", "IDCursoT03"};
const TTableOf kGroups{DataObjects::kGrupos, "T05Grupos", "IDGrupoT05"};
const TTableOf kEnrolments{DataObjects::kMatriculas, "T02Matriculas", "IDMatriculaT02"};
const TTableOf kCentres{DataObjects::kCentros, "T20Centros", "IDCentroT20"};

class RecordRulesTest : public SchoolFixture {
protected:
  // Registered strings give ccExeTranslate the text of the student deletion question; the
  // destructor empties them again so later tests start without them.
  RecordRulesTest() { RegisterExeStrings(ExeStringsTable()); }
  ~RecordRulesTest() override { RegisterExeStrings({}); }

  // The first arg call fills %1 and %2 with the two strings, and the second fills %3 with the key.
  std::unique_ptr<TQuerySQL> Open(const TTableOf& of, int key) {
    return OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                         .arg(QString::fromUtf8(of.table), QString::fromUtf8(of.key))
                         .arg(key),
                     of.id);
  }
  // What an operation raised: "" when it went through, "abort" for a silent abort.
  static QString Outcome(const std::function<void()>& operation) {
    // EAbort is caught before Exception, so a silent abort is reported as abort rather than by a
    // message.
    try {
      operation();
    } catch (const EAbort&) {
      return QStringLiteral("abort");
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }
  QString Delete(const TTableOf& of, int key) {
    auto query = Open(of, key);
    return Outcome([&] { query->DataSet()->Delete(); });
  }
  QString Edit(const TTableOf& of, int key, const QVariantMap& values) {
    auto query = Open(of, key);
    TSQLDataSet& dataSet = *query->DataSet();
    // Values are set in QVariantMap key order, and the post's outcome is returned whatever it was.
    dataSet.Edit();
    for (auto it = values.begin(); it != values.end(); ++it)
      dataSet.FieldByName(it.key()).SetValue(it.value());
    return Outcome([&] { dataSet.Post(); });
  }
  bool Exists(const TTableOf& of, int key) {
    // True when exactly one row has the key.
    return Count(QString::fromUtf8(of.table),
                 QStringLiteral("%1=%2").arg(QString::fromUtf8(of.key)).arg(key)) == 1;
  }
  // The rows of every table a cascade touches, to see that nothing moved.
  QString Snapshot() {
    QString all;
    for (const char* table : {"T01Alumnos", "T02Matriculas", "T03Cursos", "T04Profesores", "T05Grupos",
                              "T11Incidencias", "T14ConceptosMatricula", "T15FacturasCab", "T20Centros"})
      all += QString::number(Count(QString::fromUtf8(table))) + QLatin1Char(' ');
    // The invoice's student is added because a student deletion clears it instead of removing the
    // invoice, which the counts alone would miss.
    return all + Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IDAlumnoT15"),
                       QStringLiteral("IDFacturaCabT15"), invoice)
                     .toString();
  }

  // Members initialise in declaration order, so the dialogs scope exists before any record, and
  // each record is built on those before it.
  ScriptedDialogs::Scope dialogs;
  int centre = Centre(), course = Course(centre), group = Group(centre, course);
  int teacher = Teacher(centre), student = Student(centre);
  int enrolment = Enrolment(centre, group, student);
  int invoice = Invoice(centre, student, 1);
};

// Every one of these rules refuses to write outside a transaction, before it asks or
// changes anything.
TEST_F(RecordRulesTest, TheRulesThatWriteRequireATransactionFirst) {
  struct Case {
    TDataSetEvent event;
    TTableOf of;
    int key;
  };
  const Case cases[] = {
      {TDataSetEvent::BeforePost, kStudents, student},
      {TDataSetEvent::BeforePost, kTeachers, teacher},
      {TDataSetEvent::BeforePost, kCourses, course},
      {TDataSetEvent::BeforePost, kGroups, group},
      {TDataSetEvent::BeforePost, kEnrolments, enrolment},
      {TDataSetEvent::AfterPost, kEnrolments, enrolment},
      {TDataSetEvent::BeforeDelete, kStudents, student},
      {TDataSetEvent::BeforeDelete, kTeachers, teacher},
      {TDataSetEvent::BeforeDelete, kCourses, course},
      {TDataSetEvent::BeforeDelete, kGroups, group},
      {TDataSetEvent::BeforeDelete, kEnrolments, enrolment},
      {TDataSetEvent::BeforeDelete, kCentres, centre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 on %2").arg(static_cast<int>(c.event)).arg(c.of.id).toStdString());
    auto query = Open(c.of, c.key);
    // Only the first registered rule for each event is called, directly and outside any
    // transaction, and it must raise the transaction message.
    const auto rules = EventRules::Rules(c.event, c.of.id);
    ASSERT_FALSE(rules.empty());
    EXPECT_TRUE(Outcome([&] { rules.front()(*query->DataSet(), c.of.id); }).startsWith(kNeedsTransaction));
  }
  // No case reached a question, so the transaction check comes before asking.
  EXPECT_TRUE(dialogs->questions.empty());
}

// Yes deletes the record and what depends on it; No (the default button) keeps all.
TEST_F(RecordRulesTest, DeletionQuestionsDefaultToNoAndNoKeepsEverything) {
  struct Case {
    TTableOf of;
    int key;
    QString question;  // its beginning
    std::function<bool()> cascaded;
  };
  // For a student the invoice survives with its student cleared; for a centre its courses and
  // groups are removed.
  const Case cases[] = {
      {kEnrolments, enrolment, QStringLiteral("ATENCIÓN:\n\nSi BORRA una Matrícula"), [] { return true; }},
      {kTeachers, teacher, QStringLiteral("Si Borra el profesor"), [] { return true; }},
      {kStudents, student, ccExeTranslate(10107),
       [this] {
         return Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IDAlumnoT15"),
                      QStringLiteral("IDFacturaCabT15"), invoice)
             .isNull();
       }},
      {kCentres, centre, QStringLiteral("ATENCIÓN:\n\nSi BORRA un centro"),
       [this] { return Count(QStringLiteral("T03Cursos")) == 0 && Count(QStringLiteral("T05Grupos")) == 0; }},
  };
  // Guards against an empty lookup, which would make startsWith match any text.
  ASSERT_FALSE(ccExeTranslate(10107).isEmpty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.of.table);
    dialogs->questions.clear();
    const QString before = Snapshot();
    // No is tried first, so the same record is still there for the Yes attempt.
    dialogs->Answer(dbNo);
    EXPECT_EQ(Delete(c.of, c.key), QStringLiteral("abort"));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    const ScriptedDialogs::Question& asked = dialogs->questions.front();
    EXPECT_TRUE(asked.text.startsWith(c.question)) << asked.text.toStdString();
    EXPECT_EQ(asked.defaultButton, dbNo);
    // Only Yes and No are offered.
    EXPECT_EQ(asked.buttons, dbYes | dbNo);
    EXPECT_EQ(asked.icon, TDialogIcon::Warning);

    dialogs->Answer(dbYes);
    EXPECT_EQ(Delete(c.of, c.key), QString());
    EXPECT_FALSE(Exists(c.of, c.key));
    EXPECT_TRUE(c.cascaded());
  }
}

// A course or a group is deleted the way the plugged choice says; without a plug,
// or with an option that does not exist, nothing is deleted.
TEST_F(RecordRulesTest, CourseAndGroupDeletionFollowTheChosenOption) {
  // Without a plugged choice the deletion is refused with a message naming DeletionChoice, and the
  // group stays.
  EXPECT_TRUE(Delete(kGroups, group).contains(QStringLiteral("DeletionChoice")));
  EXPECT_TRUE(Exists(kGroups, group));

  struct Case {
    TTableOf of;
    int option;
    const char* outcome;
    bool enrolmentKept;
    bool groupKept;
  };
  // Option 0 aborts and 3 is rejected, keeping all. For a group, 1 deletes it with its enrolment
  // and 2 deletes it but keeps the enrolment. For a course, 1 deletes it and its group and keeps
  // the enrolment, while 2 deletes only the course.
  const Case cases[] = {
      {kGroups, 0, "abort", true, true},  {kGroups, 3, "Opción de borrado no válida: 3", true, true},
      {kGroups, 1, "", false, false},     {kGroups, 2, "", true, false},
      {kCourses, 0, "abort", true, true}, {kCourses, 1, "", true, false},
      {kCourses, 2, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 option %2").arg(QString::fromUtf8(c.of.table)).arg(c.option).toStdString());
    // A fresh course, group and enrolment for each case, since the accepted options delete them.
    const int cu = Course(centre), g = Group(centre, cu), e = Enrolment(centre, g, Student(centre));
    const int key = c.of.id == kCourses.id ? cu : g;
    TDeletionTarget asked{};
    int askedKey = 0;
    Seam<TDeletionChoice>::Scoped choice{DeletionChoiceSeam(), [&](TDeletionTarget target, int k) {
                                           asked = target;
                                           askedKey = k;
                                           return c.option;
                                         }};
    EXPECT_EQ(Delete(c.of, key), QString::fromUtf8(c.outcome));
    EXPECT_EQ(asked, c.of.id == kCourses.id ? TDeletionTarget::Course : TDeletionTarget::Group);
    EXPECT_EQ(askedKey, key);
    // The target row is gone exactly when the outcome is empty.
    EXPECT_EQ(Exists(c.of, key), QString::fromUtf8(c.outcome) != QString());
    EXPECT_EQ(Exists(kEnrolments, e), c.enrolmentKept);
    EXPECT_EQ(Exists(kGroups, g), c.groupKept);
  }
  // Course and group deletions never fall back to a yes/no question.
  EXPECT_TRUE(dialogs->questions.empty());
}

TEST_F(RecordRulesTest, AGroupPostChecksItsCourse) {
  const int otherCentre = Centre(QStringLiteral("C2"));
  const QString courseField = QStringLiteral("IDCursoT05");
  // Checked on separate posts: a course of another centre is refused, then an inactive course of
  // the same centre.
  EXPECT_EQ(Edit(kGroups, group, {{courseField, Course(otherCentre)}}),
            QStringLiteral("El Curso del grupo corresponde a un CENTRO DISTINTO"));
  EXPECT_EQ(Edit(kGroups, group, {{courseField, Course(centre, QStringLiteral("CU2"), false)}}),
            QStringLiteral("El curso no está Activo, no puede realizar cambios"));
  // A change that keeps the course posts without any question.
  EXPECT_EQ(Edit(kGroups, group, {{QStringLiteral("NombreT05"), QStringLiteral("Otro nombre")}}), QString());
  EXPECT_TRUE(dialogs->questions.empty());
}

// Moving a group to another course asks first; Yes moves its enrolments' concepts
// to the new course's.
TEST_F(RecordRulesTest, AGroupsCourseChangeIsAskedAndItsEnrolmentsFollow) {
  const int oldConcept = Concept(centre, course, 0, 0);
  // After this the enrolment holds one copy of the old course's concept, as the assert checks.
  ConceptInheritance::AplicaConceptos(db, course, group);
  const int newCourse = Course(centre, QStringLiteral("CU2"));
  const int newConcept = Concept(centre, newCourse, 0, 0);
  const QString copies = QStringLiteral("IDMatriculaT14=%1 AND IDConcMatrPadreT14=").arg(enrolment);
  ASSERT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(oldConcept)), 1);

  dialogs->Answer(dbNo);
  // No aborts the post, and the stored course stays the old one.
  EXPECT_EQ(Edit(kGroups, group, {{QStringLiteral("IDCursoT05"), newCourse}}), QStringLiteral("abort"));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].text.startsWith(
      QStringLiteral("ATENCIÓN:\n\nHa modificado el CURSO del grupo.")));
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
  EXPECT_EQ(
      Field(QStringLiteral("T05Grupos"), QStringLiteral("IDCursoT05"), QStringLiteral("IDGrupoT05"), group),
      QVariant(course));

  dialogs->Answer(dbYes);
  EXPECT_EQ(Edit(kGroups, group, {{QStringLiteral("IDCursoT05"), newCourse}}), QString());
  // Yes replaces the copy of the old course's concept with one of the new course's.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(oldConcept)), 0);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(newConcept)), 1);
}

TEST_F(RecordRulesTest, AnEnrolmentPostChecksItsCentreAndGroup) {
  const int otherCentre = Centre(QStringLiteral("C2"));
  // The student is in C2 while the group is in C1, so the message names both centres.
  EXPECT_EQ(
      Edit(kEnrolments, enrolment, {{QStringLiteral("IDAlumnoT02"), Student(otherCentre)}}),
      QStringLiteral("El alumno es del centro (C2) Centro C2 y el grupo es del centro (C1) Centro C1.\n\n"
                     "No se puede matricular a un alumno en un grupo de otro centro."));
  // The enrolment's own centre is checked too.
  EXPECT_EQ(Edit(kEnrolments, enrolment, {{QStringLiteral("IDCentroT02"), otherCentre}}),
            QStringLiteral("El Alumno o el grupo no corresponden al mismo centro que la Matrícula"));
  // An inactive group of the same centre and course is refused on post.
  EXPECT_EQ(Edit(kEnrolments, enrolment,
                 {{QStringLiteral("IDGrupoT02"), Group(centre, course, QStringLiteral("G2"), false)}}),
            QStringLiteral("El grupo no está Activo, no puede realizar cambios"));
  EXPECT_TRUE(dialogs->questions.empty());
}

// Only a group of another course asks; No keeps the enrolment as it was, Yes moves
// its concepts to the new course's.
TEST_F(RecordRulesTest, AnEnrolmentsCourseChangeIsAskedOnlyForAnotherCourse) {
  const int sameCourseGroup = Group(centre, course, QStringLiteral("G2"));
  const int newCourse = Course(centre, QStringLiteral("CU2"));
  const int otherCourseGroup = Group(centre, newCourse, QStringLiteral("G3"));
  const int oldConcept = Concept(centre, course, 0, 0), newConcept = Concept(centre, newCourse, 0, 0);
  // After this call with group 0 the enrolment starts with one copy of the old course's concept,
  // as the first count below shows.
  ConceptInheritance::AplicaConceptos(db, course, 0);
  const QString copies = QStringLiteral("IDMatriculaT14=%1 AND IDConcMatrPadreT14=").arg(enrolment);
  const QString groupField = QStringLiteral("IDGrupoT02");

  // A group in the same course asks nothing and leaves the concepts as they were.
  EXPECT_EQ(Edit(kEnrolments, enrolment, {{groupField, sameCourseGroup}}), QString());
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(oldConcept)), 1);

  dialogs->Answer(dbNo);
  EXPECT_EQ(Edit(kEnrolments, enrolment, {{groupField, otherCourseGroup}}), QStringLiteral("abort"));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].text.startsWith(
      QStringLiteral("ATENCIÓN:\n\nHa modificado el CURSO de la matrícula.")));
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
  // The stored group is still the same-course one from the first edit.
  EXPECT_EQ(Field(QStringLiteral("T02Matriculas"), groupField, QStringLiteral("IDMatriculaT02"), enrolment),
            QVariant(sameCourseGroup));

  dialogs->Answer(dbYes);
  EXPECT_EQ(Edit(kEnrolments, enrolment, {{groupField, otherCourseGroup}}), QString());
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(oldConcept)), 0);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), copies + QString::number(newConcept)), 1);
}

// A new enrolment takes its course's and group's concepts; an inactive one none.
TEST_F(RecordRulesTest, ANewEnrolmentTakesItsConceptsWhenActive) {
  // One concept on the course and one on the group, so an active enrolment gets two copies.
  Concept(centre, course, 0, 0);
  Concept(centre, 0, group, 0);
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    // Opened with a WHERE on key 0 to get a data set of the enrolment object to append into.
    auto query =
        OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas WHERE IDMatriculaT02=0"), kEnrolments.id);
    TSQLDataSet& enrolments = *query->DataSet();
    enrolments.Append();
    const QVariantMap values{{QStringLiteral("IDCentroT02"), centre},
                             {QStringLiteral("IDGrupoT02"), group},
                             {QStringLiteral("IDAlumnoT02"), Student(centre)},
                             {QStringLiteral("ActivaT02"), active}};
    for (auto it = values.begin(); it != values.end(); ++it)
      enrolments.FieldByName(it.key()).SetValue(it.value());
    ASSERT_EQ(Outcome([&] { enrolments.Post(); }), QString());
    // The new key is read back from the data set after the post, to count its concept copies.
    const int key = enrolments.FieldByName(QString::fromUtf8(kEnrolments.key)).AsInteger();
    EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14=%1").arg(key)),
              active ? 2 : 0);
  }
}

}  // namespace
