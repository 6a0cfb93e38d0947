// Duplicating courses and groups: what is copied under each option, what is left out
// (inactive groups and enrolments, inherited concepts), and the form's rule and flow.
#include <gtest/gtest.h>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/duplication/Duplication.h"
#include "domain/duplication/DuplicationForm.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class DuplicationTest : public SchoolFixture {
protected:
  // A course with a concept, an active group with a concept and two enrolments (the
  // second inactive), each with a concept of its own (the first's inactive) besides
  // the inherited ones, and an inactive group with a concept and an enrolment.
  DuplicationTest() {
    // Each test starts from this one set of records, built in the constructor, so tests can change
    // it freely.
    centre = Centre();
    course = Course(centre);
    group = Group(centre, course, QStringLiteral("G1"));
    inactiveGroup = Group(centre, course, QStringLiteral("G2"), false);
    Concept(centre, course, 0, 0);
    Concept(centre, 0, group, 0);
    Concept(centre, 0, inactiveGroup, 0);
    enrolment = Enrolment(centre, group, Student(centre));
    // The first enrolment's own concept is deactivated after it is created. A course copy must
    // leave this concept out.
    const int ownConcept = Concept(centre, 0, 0, enrolment, QStringLiteral("7"));
    db.ExecuteSQL(
        QStringLiteral("UPDATE T14ConceptosMatricula SET ActivoT14=False WHERE IDConceptoMatriculaT14=") +
        QString::number(ownConcept));
    Concept(centre, 0, 0, Enrolment(centre, group, Student(centre), false));
    Concept(centre, 0, 0, Enrolment(centre, inactiveGroup, Student(centre)));
    // After this step the active group's enrolments also hold concepts inherited from the course
    // and the group. The copy is later expected to have two of them.
    ConceptInheritance::AplicaConceptos(db, course, group);
  }

  // Own concepts have no parent concept and inherited ones have one. For example,
  // Concepts("IDMatriculaT14", 5, false) counts rows where "IDMatriculaT14=5 AND
  // IDConcMatrPadreT14 IS NOT NULL".
  int Concepts(const QString& owner, int key, bool own) {
    return Count(QStringLiteral("T14ConceptosMatricula"),
                 owner + QStringLiteral("=%1 AND IDConcMatrPadreT14 IS %2NULL")
                             .arg(key)
                             .arg(own ? QString() : QStringLiteral("NOT ")));
  }
  QList<int> Keys(const QString& sql) {
    QList<int> keys;
    auto rows = db.GetTSQLDataSet(sql);
    rows->Open();
    // Only the first column of each row is read, as an integer.
    for (rows->First(); !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsInteger();
    return keys;
  }
  QList<int> GroupsOf(int c) {
    // Ordering by key puts groups in creation order, and the group-copy test relies on that order.
    return Keys(
        QStringLiteral("SELECT IDGrupoT05 FROM T05Grupos WHERE IDCursoT05=%1 ORDER BY IDGrupoT05").arg(c));
  }
  QList<int> EnrolmentsOf(int g) {
    // There is no ORDER BY here, because callers only look at the count or at a single row.
    return Keys(QStringLiteral("SELECT IDMatriculaT02 FROM T02Matriculas WHERE IDGrupoT02=%1").arg(g));
  }

  int centre = 0, course = 0, group = 0, inactiveGroup = 0, enrolment = 0;
};

TEST_F(DuplicationTest, ACourseComesWithItsActiveGroupsEnrolmentsAndTheirOwnConcepts) {
  // All five options are on, so the course is copied with its concepts, its active groups, their
  // concepts, the enrolments and the enrolments' concepts.
  const int copy = Duplication::DuplicaCurso(db, course, true, true, true, true, true);
  // The copy keeps the original's description with an "X" in front, as the copied group's name
  // shows too.
  EXPECT_EQ(
      Field(QStringLiteral("T03Cursos"), QStringLiteral("DescripcionT03"), QStringLiteral("IDCursoT03"), copy)
          .toString(),
      QStringLiteral("XCurso CU1"));
  EXPECT_EQ(Concepts(QStringLiteral("IDCursoT14"), copy, true), 1);
  const QList<int> groups = GroupsOf(copy);
  ASSERT_EQ(groups.size(), 1);  // the inactive group is left out
  EXPECT_EQ(Field(QStringLiteral("T05Grupos"), QStringLiteral("NombreT05"), QStringLiteral("IDGrupoT05"),
                  groups.front())
                .toString(),
            QStringLiteral("XGrupo G1"));
  EXPECT_EQ(Concepts(QStringLiteral("IDGrupoT14"), groups.front(), true), 1);
  const QList<int> enrolments = EnrolmentsOf(groups.front());
  ASSERT_EQ(enrolments.size(), 1);  // the inactive enrolment is left out, with its concept
  const int copied = enrolments.front();
  // A copied enrolment points to the same student as the enrolment it came from.
  EXPECT_EQ(Field(QStringLiteral("T02Matriculas"), QStringLiteral("IDAlumnoT02"),
                  QStringLiteral("IDMatriculaT02"), copied),
            Field(QStringLiteral("T02Matriculas"), QStringLiteral("IDAlumnoT02"),
                  QStringLiteral("IDMatriculaT02"), enrolment));
  EXPECT_EQ(Concepts(QStringLiteral("IDMatriculaT14"), copied, true), 1);
  // No inactive concept reaches the copy, so the deactivated own concept of the original was not
  // copied.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"),
                  QStringLiteral("IDMatriculaT14=%1 AND ActivoT14=False").arg(copied)),
            0);
  // The inherited concepts come back from the new course's and group's concepts.
  EXPECT_EQ(Concepts(QStringLiteral("IDMatriculaT14"), copied, false), 2);
  EXPECT_EQ(
      Count(QStringLiteral("T14ConceptosMatricula"),
            QStringLiteral("IDMatriculaT14=%1 AND IDConcMatrPadreT14 IN (SELECT IDConceptoMatriculaT14 FROM "
                           "T14ConceptosMatricula WHERE IDCursoT14=%2 OR IDGrupoT14=%3)")
                .arg(copied)
                .arg(copy)
                .arg(groups.front())),
      2);
  // Nothing was attached to the originals.
  EXPECT_EQ(Concepts(QStringLiteral("IDMatriculaT14"), enrolment, true), 1);
  // The inactive group's enrolment was not moved or removed by the copy.
  EXPECT_EQ(EnrolmentsOf(inactiveGroup).size(), 1);
}

TEST_F(DuplicationTest, EachOptionCopiesItsPartOnly) {
  struct Case {
    const char* what;
    TDuplicationOptions options;
    int groups, enrolments, courseConcepts, groupConcepts, enrolmentConcepts;
  };
  // The option values read in the order courseConcepts, groups, enrolments, enrolmentConcepts,
  // groupConcepts, as the checks in the options test line them up. Without groups, the later flags
  // copy nothing.
  const Case cases[] = {
      {"the course alone", {false, false, true, true, true}, 0, 0, 0, 0, 0},
      {"the course's concepts", {true, false, false, false, false}, 0, 0, 1, 0, 0},
      {"groups without enrolments", {false, true, false, false, true}, 1, 0, 0, 1, 0},
      {"enrolments without their concepts", {false, true, true, false, false}, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form is used for each case, so options from one case do not carry over to the next.
    TDuplicationForm form(db, TDuplicationMode::Course, course);
    form.SetOptions(c.options);
    const int copy = form.Duplicate();
    EXPECT_EQ(Concepts(QStringLiteral("IDCursoT14"), copy, true), c.courseConcepts);
    const QList<int> groups = GroupsOf(copy);
    ASSERT_EQ(groups.size(), c.groups);
    // A case with no copied groups has nothing more to check.
    if (groups.isEmpty()) continue;
    EXPECT_EQ(Concepts(QStringLiteral("IDGrupoT14"), groups.front(), true), c.groupConcepts);
    const QList<int> enrolments = EnrolmentsOf(groups.front());
    ASSERT_EQ(enrolments.size(), c.enrolments);
    if (!enrolments.isEmpty()) {
      EXPECT_EQ(Concepts(QStringLiteral("IDMatriculaT14"), enrolments.front(), true), c.enrolmentConcepts);
    }
  }
}

TEST_F(DuplicationTest, AGroupIsCopiedIntoItsCourseAndAnInactiveOneIsRefused) {
  TDuplicationForm form(db, TDuplicationMode::Group, group);
  const int copy = form.Duplicate();
  // The copied group lands in the same course, after the two existing groups.
  EXPECT_EQ(GroupsOf(course), (QList<int>{group, inactiveGroup, copy}));
  // Only the active enrolment of the group is copied.
  EXPECT_EQ(EnrolmentsOf(copy).size(), 1);

  const int groups = Count(QStringLiteral("T05Grupos"));
  const int concepts = Count(QStringLiteral("T14ConceptosMatricula"));
  TDuplicationForm inactive(db, TDuplicationMode::Group, inactiveGroup);
  // Duplicating an inactive group raises the form's own message, and the unchanged counts show
  // nothing was written before the refusal.
  EXPECT_EQ(MessageOf([&] { inactive.Duplicate(); }), TDuplicationForm::InactiveGroupMessage());
  EXPECT_EQ(Count(QStringLiteral("T05Grupos")), groups);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), concepts);
}

TEST_F(DuplicationTest, AFailureOnTheWayLeavesNothingBehind) {
  const int courses = Count(QStringLiteral("T03Cursos"));
  const int groups = Count(QStringLiteral("T05Grupos"));
  const int concepts = Count(QStringLiteral("T14ConceptosMatricula"));
  // The temporary trigger aborts every insert into T02Matriculas, so a course copy fails partway
  // through. The unchanged counts show that everything written before the failure was undone.
  db.ExecuteNativeSQL(
      QStringLiteral("CREATE TEMP TRIGGER NoEnrolments BEFORE INSERT ON T02Matriculas "
                     "BEGIN SELECT RAISE(ABORT, 'sin matrículas'); END"));
  TDuplicationForm form(db, TDuplicationMode::Course, course);
  EXPECT_FALSE(MessageOf([&] { form.Duplicate(); }).isEmpty());
  EXPECT_EQ(Count(QStringLiteral("T03Cursos")), courses);
  EXPECT_EQ(Count(QStringLiteral("T05Grupos")), groups);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), concepts);
}

TEST_F(DuplicationTest, DuplicatingAsksFirstAndSaysWhatItDid) {
  ScriptedDialogs::Scope dialogs;
  TDuplicationForm form(db, TDuplicationMode::Course, course);
  // The scripted dialogs answer the confirmation in advance. A No makes Aceptar return false and
  // leaves the single course alone.
  dialogs->Answer(dbNo);
  EXPECT_FALSE(form.Aceptar());
  EXPECT_EQ(Count(QStringLiteral("T03Cursos")), 1);
  dialogs->Answer(dbYes);
  EXPECT_TRUE(form.Aceptar());
  EXPECT_EQ(Count(QStringLiteral("T03Cursos")), 2);
  ASSERT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(dialogs->questions[0].text, TDuplicationForm::Question());
  // The question is asked twice, once per Aceptar, and No is the default button. Only the accepted
  // copy gives a notice.
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
  EXPECT_EQ(dialogs->notices,
            QStringList{QStringLiteral("El curso se ha duplicado según las opciones indicadas")});
}

TEST_F(DuplicationTest, OptionsThatLoseWhatTheyNeedAreCleared) {
  struct Case {
    TDuplicationOptions in, out;
  };
  // Turning groups off clears enrolments, enrolment concepts and group concepts. Turning
  // enrolments off clears only enrolment concepts and keeps group concepts.
  const Case cases[] = {
      {{true, true, true, true, true}, {true, true, true, true, true}},
      {{true, false, true, true, true}, {true, false, false, false, false}},
      {{false, true, false, true, true}, {false, true, false, false, true}},
  };
  for (const Case& c : cases) {
    TDuplicationForm form(db, TDuplicationMode::Course, course);
    form.SetOptions(c.in);
    const TDuplicationOptions& o = form.Options();
    EXPECT_EQ(
        (std::vector<bool>{o.courseConcepts, o.groups, o.enrolments, o.enrolmentConcepts, o.groupConcepts}),
        (std::vector<bool>{c.out.courseConcepts, c.out.groups, c.out.enrolments, c.out.enrolmentConcepts,
                           c.out.groupConcepts}));
  }
}

TEST_F(DuplicationTest, AConceptCopyNeedsExactlyOneOwner) {
  // A concept copy needs exactly one owner among course, group and enrolment. None and two are
  // refused with different messages.
  EXPECT_EQ(MessageOf([&] { Duplication::DuplicaConceptos(db, 0, 0, 0, 5); }),
            QStringLiteral("Error al duplicar conceptos: Falta un idcurso, idgrupo o idmatricula"));
  EXPECT_EQ(
      MessageOf([&] { Duplication::DuplicaConceptos(db, group, course, 0, 5); }),
      QStringLiteral(
          "Error al duplicar conceptos: Solamente puede tener valor un idcurso, idgrupo o idmatricula"));
  // Copying enrolments without a source group is refused.
  EXPECT_EQ(MessageOf([&] { Duplication::DuplicaMatriculas(db, 0, 3, true); }),
            QStringLiteral("Falta idgrupo O newidgrupo al duplicar las matrículas"));
}

}  // namespace
