// The deletion cascades: what each one deletes, what it only unlinks or detaches,
// and that the record itself goes only when asked.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/records/DeletionCascades.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/progress/TSplash.h"
#include "shell/progress/TSplashView.h"
#include "tests/domain/SchoolFixture.h"

namespace {

using namespace DeletionCascades;

// Title of the automatic incident left on each detached enrolment; the group test compares it
// verbatim inside a SQL string literal, so it must match the stored text exactly.
const QString kDetachedTitle = QStringLiteral("25-El grupo al que pertenecía la matrícula se ha eliminado");

// Thin helpers over the fixture's Count and database that build WHERE clauses from a field name
// and an integer id. Formatting the id as a number means no quoting is needed.
class DeletionCascadesTest : public SchoolFixture {
protected:
  // Counts the rows whose field equals the id. For example, Of("T25NotasBoletin",
  // "IDMatriculaT25", 7) counts the rows matching "IDMatriculaT25=7".
  int Of(const QString& table, const QString& field, int id) {
    return Count(table, field + QLatin1Char('=') + QString::number(id));
  }
  // True only when exactly one row matches. No row and duplicate rows both give false, so it is
  // used with key fields.
  bool Exists(const QString& table, const QString& keyField, int id) { return Of(table, keyField, id) == 1; }
  // The multi-argument arg fills %1 to %3 in one pass, then the second arg fills %4 with the id.
  // For example, Set("T05Grupos", "IDProfesorT05=3", "IDGrupoT05", 8) runs "UPDATE T05Grupos SET
  // IDProfesorT05=3 WHERE IDGrupoT05=8".
  void Set(const QString& table, const QString& set, const QString& keyField, int id) {
    db.ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4").arg(table, set, keyField).arg(id));
  }
};

TEST_F(DeletionCascadesTest, AnEnrolmentTakesItsHistoryAndLeavesItsInvoiceLinesUnlinked) {
  // Both modes build their own centre and records. The assertions use the ids of the current pass,
  // so rows left by the false pass do not disturb the true pass.
  for (const bool borrarFila : {false, true}) {
    SCOPED_TRACE(borrarFila);
    const int c = Centre(), course = Course(c), g = Group(c, course);
    const int student = Student(c);
    // The second enrolment in the same group is the control: its grade, absence and incident must
    // survive the cascade.
    const int e = Enrolment(c, g, student), other = Enrolment(c, g, Student(c));
    const int conceptKey = Concept(c, 0, 0, e);
    const int card = ReportCard(course);
    for (const int enrolment : {e, other}) {
      Grade(card, enrolment);
      Absence(enrolment);
      Incident(c, QStringLiteral("IDMatriculaT11"), enrolment);
    }
    // The invoice line points at both the enrolment and its concept. The cascade keeps the line
    // and only nulls those two links.
    const int line = InvoiceLine(Invoice(c, student, 1), e, conceptKey);

    EliminaMatricula(db, e, borrarFila);

    // With borrarFila false, the enrolment row is left for the form to delete. The history still
    // goes in both modes.
    EXPECT_EQ(Exists(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"), e), !borrarFila);
    EXPECT_TRUE(Exists(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"), line));
    EXPECT_TRUE(Field(QStringLiteral("T16FacturasCue"), QStringLiteral("IDMatriculaT16"),
                      QStringLiteral("IDFacturaCueT16"), line)
                    .isNull());
    EXPECT_TRUE(Field(QStringLiteral("T16FacturasCue"), QStringLiteral("IDConceptoMatriculaT16"),
                      QStringLiteral("IDFacturaCueT16"), line)
                    .isNull());
    // Each history table paired with its enrolment field. None may keep a row for the deleted
    // enrolment.
    for (const auto& [table, field] :
         {std::pair{"T25NotasBoletin", "IDMatriculaT25"}, std::pair{"T26FaltasAsistencia", "IDMatriculaT26"},
          std::pair{"T11Incidencias", "IDMatriculaT11"},
          std::pair{"T14ConceptosMatricula", "IDMatriculaT14"}}) {
      SCOPED_TRACE(table);
      EXPECT_EQ(Of(QString::fromUtf8(table), QString::fromUtf8(field), e), 0);
    }
    // Exactly one row each for the control enrolment shows that the cascade filters by enrolment
    // and not by group or centre.
    EXPECT_EQ(Of(QStringLiteral("T25NotasBoletin"), QStringLiteral("IDMatriculaT25"), other), 1);
    EXPECT_EQ(Of(QStringLiteral("T26FaltasAsistencia"), QStringLiteral("IDMatriculaT26"), other), 1);
    EXPECT_EQ(Of(QStringLiteral("T11Incidencias"), QStringLiteral("IDMatriculaT11"), other), 1);
  }
}

TEST_F(DeletionCascadesTest, AStudentKeepsItsInvoicesWithoutStudentAndLosesItsEnrolments) {
  const int c = Centre(), course = Course(c), g = Group(c, course);
  const int student = Student(c), related = Student(c), other = Student(c);
  // The related student points back at the one deleted. The link is nulled and the related student
  // stays.
  Set(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoRelacionadoT01=") + QString::number(student),
      QStringLiteral("IDAlumnoT01"), related);
  // Two enrolments in different groups check that every enrolment of the student goes, not only
  // the first.
  const int e1 = Enrolment(c, g, student), e2 = Enrolment(c, Group(c, course, QStringLiteral("G2")), student);
  // Another student's enrolment in the same group must survive.
  const int kept = Enrolment(c, g, other);
  Grade(ReportCard(course), e1);
  Absence(e2);
  Concept(c, 0, 0, e1);
  Incident(c, QStringLiteral("IDAlumnoT11"), student);
  const int invoice = Invoice(c, student, 7);
  const int line = InvoiceLine(invoice, e1, 0);

  EliminaAlumno(db, student, true);

  EXPECT_FALSE(Exists(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"), student));
  EXPECT_TRUE(Field(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoRelacionadoT01"),
                    QStringLiteral("IDAlumnoT01"), related)
                  .isNull());
  EXPECT_EQ(Of(QStringLiteral("T02Matriculas"), QStringLiteral("IDAlumnoT02"), student), 0);
  EXPECT_TRUE(Exists(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"), kept));
  // Whole-table counts of zero are valid here because every grade, absence, concept and incident
  // created belongs to the deleted student or its enrolments.
  EXPECT_EQ(Count(QStringLiteral("T25NotasBoletin")), 0);
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 0);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 0);
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 0);
  // ASSERT stops the test before Field reads a header that is gone.
  ASSERT_TRUE(Exists(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"), invoice));
  EXPECT_TRUE(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IDAlumnoT15"),
                    QStringLiteral("IDFacturaCabT15"), invoice)
                  .isNull());
  EXPECT_TRUE(Exists(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"), line));
  EXPECT_TRUE(Field(QStringLiteral("T16FacturasCue"), QStringLiteral("IDMatriculaT16"),
                    QStringLiteral("IDFacturaCueT16"), line)
                  .isNull());
}

TEST_F(DeletionCascadesTest, ATeachersGroupsStayWithoutTeacher) {
  const int c = Centre(), teacher = Teacher(c), g = Group(c, Course(c));
  // Makes the teacher the group's teacher, so the cascade has a link to null.
  Set(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05=") + QString::number(teacher),
      QStringLiteral("IDGrupoT05"), g);
  Incident(c, QStringLiteral("IDProfesorT11"), teacher);

  EliminaProfesor(db, teacher, true);

  EXPECT_FALSE(Exists(QStringLiteral("T04Profesores"), QStringLiteral("IDProfesorT04"), teacher));
  // The group survives with a null teacher link, while the teacher's incidents are deleted.
  EXPECT_TRUE(Exists(QStringLiteral("T05Grupos"), QStringLiteral("IDGrupoT05"), g));
  EXPECT_TRUE(
      Field(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05"), QStringLiteral("IDGrupoT05"), g)
          .isNull());
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 0);
}

// Detached enrolments stay, inactive and without group, each with one automatic
// incident naming the group; deleted ones go. Either way the group's concepts and
// their copies go, and other groups keep theirs.
TEST_F(DeletionCascadesTest, AGroupDeletesOrDetachesItsEnrolments) {
  for (const bool borrarMatriculas : {false, true}) {
    SCOPED_TRACE(borrarMatriculas);
    const int c = Centre(), course = Course(c);
    // The code G7 reappears in the expected incident text. G8 is the untouched group.
    const int g = Group(c, course, QStringLiteral("G7")), g2 = Group(c, course, QStringLiteral("G8"));
    const int e1 = Enrolment(c, g, Student(c)), e2 = Enrolment(c, g, Student(c)),
              e3 = Enrolment(c, g2, Student(c));
    // A course concept, a concept of the deleted group and a concept of the other group. Only the
    // first two are copied into g's enrolments.
    const int courseConcept = Concept(c, course, 0, 0), groupConcept = Concept(c, 0, g, 0);
    Concept(c, 0, g2, 0);
    // Copies the course and group concepts down to each enrolment. The ASSERT shows e1 ends with
    // two copies, one for each concept.
    ConceptInheritance::AplicaConceptos(db, course, g);
    ConceptInheritance::AplicaConceptos(db, course, g2);
    ASSERT_EQ(Of(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14"), e1), 2);
    // This incident on the group itself must go in both modes.
    Incident(c, QStringLiteral("IDGrupoT11"), g);

    // The last argument deletes the group row itself, so the Exists check below can expect it
    // gone.
    EliminaGrupo(db, g, borrarMatriculas, true);

    for (const int e : {e1, e2}) {
      SCOPED_TRACE(e);
      const QString enrolment = QStringLiteral("IDMatriculaT02=") + QString::number(e);
      if (borrarMatriculas) {
        EXPECT_EQ(Count(QStringLiteral("T02Matriculas"), enrolment), 0);
      } else {
        EXPECT_EQ(Count(QStringLiteral("T02Matriculas"),
                        enrolment + QStringLiteral(" AND IDGrupoT02 IS NULL AND NOT ActivaT02")),
                  1);
        // One automatic incident per detached enrolment, with the fixed title and a text naming
        // the group's code and name.
        EXPECT_EQ(Count(QStringLiteral("T11Incidencias"),
                        QStringLiteral("IDMatriculaT11=%1 AND AutomaticaT11 AND TituloT11='%2' AND "
                                       "IncidenciaT11='Se ha eliminado el grupo: (G7) Grupo G7'")
                            .arg(e)
                            .arg(kDetachedTitle)),
                  1);
      }
      // The copies on the group's enrolments go in both modes.
      EXPECT_EQ(Of(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14"), e), 0);
    }
    // In the detach mode only the two automatic incidents remain, because the group's own incident
    // was deleted. When deleting enrolments, none remain.
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), borrarMatriculas ? 0 : 2);
    EXPECT_FALSE(Exists(QStringLiteral("T05Grupos"), QStringLiteral("IDGrupoT05"), g));
    EXPECT_FALSE(Exists(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14"),
                        groupConcept));
    // The course concept itself stays; only its copies in the deleted group's enrolments go.
    EXPECT_TRUE(Exists(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConceptoMatriculaT14"),
                       courseConcept));
    // The other group's enrolment keeps both copies: the course concept's copy and its own group's
    // copy.
    EXPECT_EQ(Of(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14"), e3), 2);
    // Empties the incidents so the next pass's whole-table count starts from zero.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T11Incidencias"));
  }
}

// Its groups go with their enrolments detached, or stay without course.
TEST_F(DeletionCascadesTest, ACourseDeletesOrKeepsItsGroups) {
  for (const bool borrarGrupos : {false, true}) {
    SCOPED_TRACE(borrarGrupos);
    const int c = Centre(), course = Course(c), g = Group(c, course);
    const int e = Enrolment(c, g, Student(c));
    const int card = ReportCard(course);
    Grade(card, e);
    const int conceptKey = Concept(c, course, 0, 0);
    // Group 0 here. The ASSERT shows that the course concept got exactly one copy, whose parent
    // field names it.
    ConceptInheritance::AplicaConceptos(db, course, 0);
    ASSERT_EQ(Of(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDConcMatrPadreT14"), conceptKey),
              1);
    Incident(c, QStringLiteral("IDCursoT11"), course);

    EliminaCurso(db, course, borrarGrupos, true);

    EXPECT_FALSE(Exists(QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"), course));
    EXPECT_FALSE(Exists(QStringLiteral("T24BoletinesNotas"), QStringLiteral("IDBoletinNotasT24"), card));
    EXPECT_EQ(Count(QStringLiteral("T25NotasBoletin")), 0);
    // Zero overall: the course concept and its copy both go in either mode.
    EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 0);
    EXPECT_EQ(Of(QStringLiteral("T11Incidencias"), QStringLiteral("IDCursoT11"), course), 0);
    EXPECT_EQ(Exists(QStringLiteral("T05Grupos"), QStringLiteral("IDGrupoT05"), g), !borrarGrupos);
    if (!borrarGrupos) {
      EXPECT_TRUE(
          Field(QStringLiteral("T05Grupos"), QStringLiteral("IDCursoT05"), QStringLiteral("IDGrupoT05"), g)
              .isNull());
    }
    // The enrolment stays active only when the groups are kept. Deleting the groups detaches it,
    // and the detached enrolment gets the one automatic incident counted below.
    EXPECT_EQ(Field(QStringLiteral("T02Matriculas"), QStringLiteral("ActivaT02"),
                    QStringLiteral("IDMatriculaT02"), e)
                  .toBool(),
              !borrarGrupos);
    EXPECT_EQ(Of(QStringLiteral("T11Incidencias"), QStringLiteral("IDMatriculaT11"), e),
              borrarGrupos ? 1 : 0);
  }
}

// The progress window's rows, every text shown.
class TextLog : public TSplashView {
public:
  // Holds a reference to the caller's list, so the list must outlive every view the factory makes.
  explicit TextLog(QStringList& texts) : m_texts(texts) {}
  void SetVisible(bool) override {}
  // Records each visible row's text once, in the order it is first shown. Hidden rows and repeated
  // updates add nothing, so later contains checks do not depend on how many times the window
  // redraws.
  void Update(const TSplashDisplay& display, bool) override {
    for (const TSplashRow& row : display.rows)
      if (row.visible && !m_texts.contains(row.text)) m_texts << row.text;
  }
  // Never reports Escape, so the cascade always runs to the end.
  bool TakeEscape() override { return false; }

private:
  QStringList& m_texts;
};

TEST_F(DeletionCascadesTest, ACentreTakesEverythingButItsTeachers) {
  // Progress texts are looked up in the registered string table. Registering the empty table at
  // the end keeps it from leaking into later tests.
  RegisterExeStrings(ExeStringsTable());
  QStringList shown;
  // For the scope of this test, each progress window the cascade creates writes its rows into
  // shown.
  Seam<TSplash::TViewFactory>::Scoped view{SplashViewSeam(),
                                           [&shown] { return std::make_unique<TextLog>(shown); }};
  // The second centre is the control: its student, enrolment and invoice must survive.
  const int c = Centre(), otherCentre = Centre(QStringLiteral("C2"));
  const int teacher = Teacher(c);
  // A group with no course, so its deletion is reported on its own in the "Grupo G9" text.
  const int course = Course(c), g = Group(c, course), loose = Group(c, 0, QStringLiteral("G9"));
  const int student = Student(c);
  const int e = Enrolment(c, g, student);
  Enrolment(c, loose, Student(c));
  const int tariff = Tariff(c, QStringLiteral("10"), QStringLiteral("21"), QStringLiteral("12.1"));
  const int conceptKey = Concept(c, 0, 0, e);
  // Links the enrolment concept to the tariff, so both the tariff and the concept have to go with
  // the centre.
  Set(QStringLiteral("T14ConceptosMatricula"),
      QStringLiteral("IDTarifaPreciosT14=") + QString::number(tariff),
      QStringLiteral("IDConceptoMatriculaT14"), conceptKey);
  InvoiceLine(Invoice(c, student, 41), e, conceptKey);
  Incident(c, QStringLiteral("IDAlumnoT11"), student);
  Incident(c, QStringLiteral("IDProfesorT11"), teacher);
  // Settlement number 3; the number reappears in the expected progress text.
  Settlement(c, 3);
  const int otherStudent = Student(otherCentre);
  Enrolment(otherCentre, Group(otherCentre, Course(otherCentre)), otherStudent);
  const int otherInvoice = Invoice(otherCentre, otherStudent, 42);

  // The last argument deletes the centre row too.
  EliminaCentro(db, c, true);

  EXPECT_FALSE(Exists(QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"), c));
  for (const auto& [table, field] :
       {std::pair{"T15FacturasCab", "IDCentroT15"}, std::pair{"T01Alumnos", "IDCentroT01"},
        std::pair{"T03Cursos", "IDCentroT03"}, std::pair{"T05Grupos", "IDCentroT05"},
        std::pair{"T02Matriculas", "IDCentroT02"}, std::pair{"T07TarifasPrecios", "IDCentroT07"},
        std::pair{"T14ConceptosMatricula", "IDCentroT14"}, std::pair{"T11Incidencias", "IDCentroT11"},
        std::pair{"T27LiquidacionesCab", "IDCentroT27"}}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Of(QString::fromUtf8(table), QString::fromUtf8(field), c), 0);
  }
  // Whole-table zeros hold because only the deleted centre had invoice lines or settlement lines.
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue")), 0);
  EXPECT_EQ(Count(QStringLiteral("T28LiquidacionesCue")), 0);
  // The teacher survives the centre's deletion even though its incident went.
  EXPECT_TRUE(Exists(QStringLiteral("T04Profesores"), QStringLiteral("IDProfesorT04"), teacher));
  EXPECT_EQ(Of(QStringLiteral("T01Alumnos"), QStringLiteral("IDCentroT01"), otherCentre), 1);
  EXPECT_EQ(Of(QStringLiteral("T02Matriculas"), QStringLiteral("IDCentroT02"), otherCentre), 1);
  EXPECT_TRUE(Exists(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"), otherInvoice));
  // Each text must have appeared in a visible row at some point during the cascade.
  for (const char* text :
       {"Eliminando las facturas", "Eliminando la factura nº: 41", "Eliminando los alumnos...",
        "Eliminando el curso: Curso CU1", "Eliminando el grupo: Grupo G9", "Eliminando la tarifa: Tarifa",
        "Eliminando la liquidación nº: 3"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  RegisterExeStrings({});
}

// Each cascade leaves its own record to the form unless told to delete it, and the
// invoice's concepts become active again only when asked.
TEST_F(DeletionCascadesTest, TheRecordGoesOnlyWithBorrarFila) {
  struct Case {
    const char* table;
    const char* key;
    std::function<int(int centre)> make;
    // The signature every cascade shares. Cascades with extra flags are wrapped in lambdas that
    // fix those flags.
    std::function<void(TDataBaseZUL& on, int id, bool borrarFila)> remove;
  };
  const Case cases[] = {
      {"T02Matriculas", "IDMatriculaT02", [this](int c) { return Enrolment(c, 0, Student(c)); },
       EliminaMatricula},
      {"T01Alumnos", "IDAlumnoT01", [this](int c) { return Student(c); }, EliminaAlumno},
      {"T04Profesores", "IDProfesorT04", [this](int c) { return Teacher(c); }, EliminaProfesor},
      {"T05Grupos", "IDGrupoT05", [this](int c) { return Group(c, 0); },
       [](TDataBaseZUL& on, int id, bool borrar) { EliminaGrupo(on, id, true, borrar); }},
      {"T03Cursos", "IDCursoT03", [this](int c) { return Course(c); },
       [](TDataBaseZUL& on, int id, bool borrar) { EliminaCurso(on, id, true, borrar); }},
      {"T20Centros", "IDCentroT20", [this](int) { return Centre(QStringLiteral("C9")); }, EliminaCentro},
      {"T24BoletinesNotas", "IDBoletinNotasT24", [this](int c) { return ReportCard(Course(c)); },
       EliminaBoletin},
      {"T11Incidencias", "IDIncidenciaT11",
       [this](int c) { return Incident(c, QStringLiteral("IDCentroT11"), c); }, EliminaIncidencia},
      {"T27LiquidacionesCab", "IDLiquidacionCabT27", [this](int c) { return Settlement(c, 1); },
       EliminaLiquidacion},
      {"T15FacturasCab", "IDFacturaCabT15", [this](int c) { return Invoice(c, 0, 1); },
       [](TDataBaseZUL& on, int id, bool borrar) { EliminaFactura(on, id, borrar, false); }},
  };
  // One centre is shared by all cases, and every case and mode makes a fresh record to delete.
  const int c = Centre();
  for (const Case& test : cases) {
    for (const bool borrarFila : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(test.table)).arg(borrarFila).toStdString());
      const int id = test.make(c);
      test.remove(db, id, borrarFila);
      // The record is still there only when borrarFila is false, left for the form to delete.
      EXPECT_EQ(Exists(QString::fromUtf8(test.table), QString::fromUtf8(test.key), id), !borrarFila);
    }
  }
}

TEST_F(DeletionCascadesTest, AnInvoiceGoesWithItsLinesAndIncidentsAndMayReactivateItsConcepts) {
  for (const bool reactivar : {false, true}) {
    SCOPED_TRACE(reactivar);
    const int c = Centre();
    const int e = Enrolment(c, 0, Student(c));
    const int billed = Concept(c, 0, 0, e), notBilled = Concept(c, 0, 0, e);
    // No WHERE clause: every concept is made inactive, including the previous pass's, so any
    // reactivation is visible.
    db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET ActivoT14=False"));
    const int invoice = Invoice(c, 0, 5);
    // The billed concept is also on invoice 6. That invoice's line is the single line that must
    // remain.
    InvoiceLine(invoice, e, billed);
    InvoiceLine(Invoice(c, 0, 6), e, billed);
    Incident(c, QStringLiteral("IDFacturaCabT11"), invoice);

    // Deletes the invoice row and, depending on the pass, reactivates the concepts of its lines.
    EliminaFactura(db, invoice, true, reactivar);

    EXPECT_EQ(Of(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCabT16"), invoice), 0);
    EXPECT_EQ(Count(QStringLiteral("T16FacturasCue")), 1);
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 0);
    // The billed concept's active flag follows reactivar. The concept not on the invoice stays
    // inactive in both passes.
    EXPECT_EQ(Field(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"),
                    QStringLiteral("IDConceptoMatriculaT14"), billed)
                  .toBool(),
              reactivar);
    EXPECT_FALSE(Field(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"),
                       QStringLiteral("IDConceptoMatriculaT14"), notBilled)
                     .toBool());
    // Removes the surviving line so the next pass's count of one line holds.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
  }
}

}  // namespace
