// The lite edition's rules against the full edition's, on the same school: what the
// lite edition leaves out (incidents, report cards, grades, absences, settlements)
// it neither writes nor deletes, and no rule answers the events of its absent data.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/invoices/InvoiceActions.h"
#include "domain/records/ActivationCascades.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/DeletionCascades.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "domain/registration/ProcessCatalogue.h"
#include "domain/registration/RegisterLibrary.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/core/DayDate.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"

namespace {

// The fixture is built once per edition: GetParam() true runs every case under the lite rules and
// false under the full ones, and each expectation picks its column from the same flag.
class LiteEditionTest : public SchoolFixture, public ::testing::WithParamInterface<bool> {
protected:
  // SetLite runs before REGISTER_LIBRARY so that this second registration reads the edition the
  // test runs for; if the order were swapped, the registration would follow whatever edition was
  // set last.
  LiteEditionTest() {
    // Registered again as the lite program would, after the full registration of the
    // fixture: the full edition's rules must not stay behind.
    RulesEdition::SetLite(GetParam());
    REGISTER_LIBRARY(app.Procedures());
    // This first centre is the current one and takes the name C0, so the centres from NextCentre
    // start at C1 and never share its name.
    Centre(QStringLiteral("C0"));  // the current centre
  }
  // Counts the rows of table whose field equals id; for example, Of("T11Incidencias",
  // "IDAlumnoT11", 5) counts with the condition "IDAlumnoT11=5".
  int Of(const char* table, const char* field, int id) {
    return Count(QString::fromLatin1(table), QStringLiteral("%1=%2").arg(QLatin1String(field)).arg(id));
  }
  // Pre-increments the counter, so the first call names "C1", the next "C2", and so on; the value
  // Centre returns is what the cases use as the centre's id.
  int NextCentre() { return Centre(QStringLiteral("C%1").arg(++m_centres)); }

private:
  // gtest builds a new fixture for every test, so the centre names start again from C1 in each
  // test.
  int m_centres = 0;
};

// Each case builds its own centre, acts, and counts what it is about.
struct Case {
  // Passed to SCOPED_TRACE so that a failure names the case it came from.
  const char* what;
  // Builds the case's own rows, performs the action, and returns the one count the case is about.
  std::function<int()> run;
  // The count expected when the fixture runs with the full edition's rules.
  int full;
  // The count expected when the fixture runs with the lite edition's rules.
  int lite;
};

// Every case counts only rows keyed by ids it made itself, so running the cases one after another
// in one test does not mix their counts.
TEST_P(LiteEditionTest, TheRulesLeaveTheFullEditionsDataAlone) {
  using namespace DeletionCascades;
  const Case cases[] = {
      {"deactivating a student writes no incident",
       [this] {
         // The student is set inactive; the full edition records this as one incident (1), while
         // the lite edition records none (0).
         const int c = NextCentre(), student = Student(c);
         Activation::CambiaActivoAlumno(db, student, false);
         return Of("T11Incidencias", "IDAlumnoT11", student);
       },
       1, 0},
      {"detaching the enrolments of a deleted group writes no incident",
       [this] {
         const int c = NextCentre(), g = Group(c, Course(c));
         const int e = Enrolment(c, g, Student(c));
         EliminaGrupo(db, g, false, true);
         // The incident is looked up by the enrolment id, so the count shows whether deleting the
         // group wrote an incident about detaching that enrolment.
         return Of("T11Incidencias", "IDMatriculaT11", e);
       },
       1, 0},
      {"deleting a centre leaves its settlements and incidents",
       [this] {
         const int c = NextCentre();
         Settlement(c, 3);
         Incident(c, QStringLiteral("IDCentroT11"), c);
         EliminaCentro(db, c, true);
         // The centre's own row is counted too, so the full edition's 0 means the centre went
         // together with its settlements and incidents; the T28 rows are counted across the whole
         // table, not by centre.
         return Of("T27LiquidacionesCab", "IDCentroT27", c) + Count(QStringLiteral("T28LiquidacionesCue")) +
                Of("T11Incidencias", "IDCentroT11", c) + Of("T20Centros", "IDCentroT20", c);
       },
       0, 3},
      {"deleting a student, teacher or invoice leaves their incidents",
       [this] {
         const int c = NextCentre(), student = Student(c), teacher = Teacher(c);
         const int invoice = Invoice(c, 0, 7);
         Incident(c, QStringLiteral("IDAlumnoT11"), student);
         Incident(c, QStringLiteral("IDProfesorT11"), teacher);
         Incident(c, QStringLiteral("IDFacturaCabT11"), invoice);
         EliminaAlumno(db, student, true);
         EliminaProfesor(db, teacher, true);
         EliminaFactura(db, invoice, true, false);
         // All three incidents are counted by centre, so the lite edition's 3 is every one of them
         // left behind, and the full edition's 0 is each one deleted with its owner.
         return Of("T11Incidencias", "IDCentroT11", c);
       },
       0, 3},
      {"deleting an enrolment leaves its absences and grades",
       [this] {
         const int c = NextCentre(), course = Course(c), g = Group(c, course);
         const int e = Enrolment(c, g, Student(c));
         Absence(e);
         Grade(ReportCard(course), e);
         EliminaMatricula(db, e, true);
         // The enrolment row is part of the sum, so the full edition's 0 shows that the enrolment,
         // its absences and its grades were all removed together.
         return Of("T26FaltasAsistencia", "IDMatriculaT26", e) + Of("T25NotasBoletin", "IDMatriculaT25", e) +
                Of("T02Matriculas", "IDMatriculaT02", e);
       },
       0, 2},
      {"deleting a course leaves its report cards",
       [this] {
         const int c = NextCentre(), course = Course(c);
         ReportCard(course);
         EliminaCurso(db, course, true, true);
         return Of("T24BoletinesNotas", "IDCursoT24", course);
       },
       0, 1},
      {"deactivating a course locks no report card",
       [this] {
         const int c = NextCentre(), course = Course(c);
         const int card = ReportCard(course);
         Activation::CambiaActivoCurso(db, course, false);
         // A card counts only while its lock flag is set: deactivating the course locks the card
         // in the full edition (1) and leaves it unlocked in the lite one (0).
         return Count(QStringLiteral("T24BoletinesNotas"),
                      QStringLiteral("BloqueadoT24 AND IDBoletinNotasT24=%1").arg(card));
       },
       1, 0},
      {"applying a course's concepts creates no grade rows",
       [this] {
         const int c = NextCentre(), course = Course(c), g = Group(c, course);
         const int e = Enrolment(c, g, Student(c));
         const int conceptKey = Concept(c, course, 0, 0);
         ReportCard(course);
         ConceptInheritance::AplicaConceptos(db, course, 0);
         // The inherited concept reaches the enrolment in both editions.
         EXPECT_EQ(
             Count(QStringLiteral("T14ConceptosMatricula"),
                   QStringLiteral("IDConcMatrPadreT14=%1 AND IDMatriculaT14=%2").arg(conceptKey).arg(e)),
             1);
         // The full edition adds one grade row for the enrolment on the course's card when the
         // concepts are applied; the lite edition adds none.
         return Of("T25NotasBoletin", "IDMatriculaT25", e);
       },
       1, 0},
      {"grade rows of another course are not cleaned up",
       [this] {
         // The enrolment belongs to `course`, but its grade row sits on a card of `other`, so the
         // grade row does not match its enrolment's course.
         const int c = NextCentre(), course = Course(c), other = Course(c, QStringLiteral("CU2"));
         const int e = Enrolment(c, Group(c, course), Student(c));
         Grade(ReportCard(other), e);
         // The full edition's clean-up deletes that mismatched grade row (0); in the lite edition
         // the row stays (1).
         ConceptInheritance::EliminaHeredadosIncorrectos(db);
         return Of("T25NotasBoletin", "IDMatriculaT25", e);
       },
       0, 1},
      {"a returned invoice's copy takes none of its incidents",
       [this] {
         const int c = NextCentre();
         const int invoice = Invoice(c, Student(c), 9);
         // The invoice is marked as collected before it is returned, so the return is made on a
         // collected invoice.
         db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET CobradaT15=TRUE WHERE IDFacturaCabT15=%1")
                           .arg(invoice));
         Incident(c, QStringLiteral("IDFacturaCabT11"), invoice);
         const int copy =
             InvoiceActions::DevuelveFactura(db, invoice, QString(), DayDate::Encode(2025, 4, 5));
         // The full edition copies the incident and records the return on the copy.
         return Of("T11Incidencias", "IDFacturaCabT11", copy);
       },
       2, 0},
      {"an incident of another centre does not count",
       [this] {
         const int c = NextCentre(), other = NextCentre();
         const int incident = Incident(other, QStringLiteral("IDCentroT11"), other);
         // The incident id is passed on its own among zero ids; the full edition finds the
         // incident in another centre and answers false (0), while in the lite edition the
         // incident does not count against the check, which passes (1).
         return CentreLookups::MismoCentro(db, c, 0, 0, incident, 0, 0, 0) ? 1 : 0;
       },
       0, 1},
      {"an absence posted without a date is not refused",
       [this] {
         const int c = NextCentre();
         const int e = Enrolment(c, Group(c, Course(c)), Student(c));
         // The query is opened with the absences data object so that the rules tied to that object
         // run when Post is called.
         auto query =
             OpenQuery(QStringLiteral("SELECT * FROM T26FaltasAsistencia WHERE IDMatriculaT26=%1").arg(e),
                       DataObjects::kFaltasAsistencia);
         TSQLDataSet& row = *query->DataSet();
         row.Insert();
         row.FieldByName(QStringLiteral("IDMatriculaT26")).SetValue(e);
         row.FieldByName(QStringLiteral("FechaFaltaT26")).SetValue(QVariant());
         // MessageOf catches a refusal, so the case carries on; the count afterwards tells whether
         // the dated-less row was stored: the full edition refuses it (0) and the lite edition
         // stores it (1).
         MessageOf([&] { row.Post(); });
         return Of("T26FaltasAsistencia", "IDMatriculaT26", e);
       },
       0, 1},
      {"the attendance form's day picker is not set up",
       [this] {
         LoadApplicationFile();
         const std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kFaltasAsistencia));
         TZULControl* picker =
             form ? form->FindControl(QStringLiteral("ZULdtpFechaAsignacionFaltas")) : nullptr;
         // A missing form, a missing picker or an empty picker value all give 0; only a picker
         // that was given a value gives 1.
         return picker != nullptr && !Var::IsNullOrEmpty(picker->Value()) ? 1 : 0;
       },
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case's result is compared with the column for the edition this instance runs under.
    EXPECT_EQ(c.run(), GetParam() ? c.lite : c.full);
  }
}

TEST_P(LiteEditionTest, NoRuleAnswersTheEventsOfTheAbsentData) {
  for (const int id : RulesEdition::kFullOnlyDataObjects) {
    SCOPED_TRACE(id);
    // The data-change rules are checked first, then the rules for every TDataSetEvent value from 0
    // through StateChange.
    bool any = !EventRules::DataChangeRules(id).empty();
    for (int e = 0; e <= static_cast<int>(TDataSetEvent::StateChange); ++e)
      any = any || !EventRules::Rules(static_cast<TDataSetEvent>(e), id).empty();
    // Under the full edition each listed data object must have at least one rule; under the lite
    // edition none may have any.
    EXPECT_EQ(any, !GetParam());
  }
}

// The suffixes Full and Lite name the two instances in test output, in place of gtest's index
// numbers.
INSTANTIATE_TEST_SUITE_P(Editions, LiteEditionTest, ::testing::Values(false, true),
                         [](const auto& edition) { return edition.param ? "Lite" : "Full"; });

// The lite edition registers the full edition's names in the same order, less the
// five of report cards, attendance and settlements.
TEST(LiteEditionNamesTest, ThirtyEightNamesInTheFullEditionsOrder) {
  // Collects the registered names in the order of the registration table, so the comparison below
  // also checks that order.
  const auto names = [] {
    QStringList list;
    for (const TRegisteredProcedure& row : RegisteredProcedures()) list << row.name;
    return list;
  };
  RulesEdition::SetLite(false);
  QStringList expected = names();
  // The full edition registers 43 names.
  ASSERT_EQ(expected.size(), 43);
  // removeAll returns how many entries it removed, so a result of 1 shows that each full-only name
  // occurs exactly once among the full edition's names.
  for (const QLatin1StringView name : RulesEdition::kFullOnlyProcedures)
    EXPECT_EQ(expected.removeAll(name), 1);
  RulesEdition::SetLite(true);
  const QStringList lite = names();
  // The edition is global state, so it is set back to full before any expectation can stop the
  // test, leaving later tests running under the full edition.
  RulesEdition::SetLite(false);
  EXPECT_EQ(lite.size(), 38);
  // The lists are compared in order, so the lite edition must keep the full edition's order as
  // well as its names.
  EXPECT_EQ(lite, expected);
}

// The process cores of lumatool follow: the lite edition finds none of the five.
TEST(LiteEditionNamesTest, TheLiteEditionRunsNoProcessOfTheFiveNames) {
  // The cores are registered once and the edition is switched afterwards, so the lookups
  // themselves must follow the edition currently set.
  ProcessCatalogue::RegisterCores();
  for (const bool lite : {false, true}) {
    RulesEdition::SetLite(lite);
    const QStringList names = ProcessCores::Names();
    for (const QLatin1StringView name : RulesEdition::kFullOnlyProcedures) {
      SCOPED_TRACE(name.data());
      EXPECT_EQ(ProcessCores::Find(name) != nullptr, !lite);
      EXPECT_EQ(names.contains(name), !lite);
    }
    // DUPLICAR_CURSO is not one of the full-only names, so it must be found under both editions;
    // this shows the lite edition still finds the other cores.
    EXPECT_NE(ProcessCores::Find(SchoolProcesses::kDuplicarCurso), nullptr);
  }
  RulesEdition::SetLite(false);
  // The core registry is emptied so that later tests start without these registrations.
  ProcessCores::Clear();
}

}  // namespace
