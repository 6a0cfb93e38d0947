// Billing concepts saved and deleted through their form's dataset: a record of a
// course or group reaches the active enrolments as inherited copies that follow it,
// enrolments moved elsewhere lose what no longer belongs, and the checks that keep
// a record from being saved or deleted.
#include <gtest/gtest.h>

#include "domain/concepts/ConceptInheritance.h"
#include "domain/concepts/VatRates.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/ConceptsFixture.h"

namespace {

// Each test builds its own data on the fixture's centre through SetUpSchool or the fixture's
// helpers, then checks the rows left in the concept, grade and invoice tables.
class ConceptRulesTest : public ConceptsFixture {
protected:
  // Course A (active) with an active and an inactive group; course B inactive.
  void SetUpSchool() {
    courseA = Course(centre, QStringLiteral("A"));
    courseB = Course(centre, QStringLiteral("B"), false);
    groupA1 = Group(centre, courseA, QStringLiteral("A1"));
    groupA2 = Group(centre, courseA, QStringLiteral("A2"), false);
    groupB = Group(centre, courseB, QStringLiteral("B1"));
  }
  // Enrols a new student from Student(centre) in the given group. Passing false makes the
  // enrolment inactive, which the inheritance cases expect to be skipped.
  int Enrol(int group, bool active = true) { return Enrolment(centre, group, Student(centre), active); }
  // The group id is pasted into the SQL as text, so a caller can pass "NULL" to leave the
  // enrolment without a group. The row is changed directly, so nothing adds or removes copies
  // until the test calls ConceptInheritance itself.
  void MoveEnrolment(int enrolment, const QString& group) {
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET IDGrupoT02=") + group +
                  QStringLiteral(" WHERE IDMatriculaT02=") + QString::number(enrolment));
  }

  // Ids filled by SetUpSchool. They stay zero until it runs, so any test that uses them must call
  // it first.
  int courseA = 0, courseB = 0, groupA1 = 0, groupA2 = 0, groupB = 0;
};

// One enrolment per case is made before the concepts are posted, so the copies counted come from
// posting and from the extra AplicaConceptos call.
TEST_F(ConceptRulesTest, ACourseOrGroupConceptReachesEachActiveEnrolmentOnce) {
  SetUpSchool();
  struct Case {
    const char* what;
    int group;
    bool active;
    int courseCopies;
    int groupCopies;
  };
  // Only the first case is an active enrolment in an active group of course A. Each other case
  // differs in one respect: the enrolment is inactive, the group is inactive, or the group belongs
  // to course B.
  const Case cases[] = {
      {"active enrolment of an active group", groupA1, true, 1, 1},
      {"inactive enrolment", groupA1, false, 0, 0},
      {"enrolment of an inactive group", groupA2, true, 0, 0},
      {"enrolment of another course", groupB, true, 0, 0},
  };
  std::vector<int> enrolments;
  // enrolments[i] belongs to cases[i], and the check loop below relies on this order.
  for (const Case& c : cases) enrolments.push_back(Enrol(c.group, c.active));

  // A course-level record and a group-level record. The first enrolment, in group A1 of course A,
  // is expected to receive both.
  const int courseConcept = PostConcept({{"IDCursoT14", courseA}, {"ImporteBaseT14", MoneyValue("40")}});
  const int groupConcept = PostConcept({{"IDGrupoT14", groupA1}, {"ImporteBaseT14", MoneyValue("15")}});
  // Applying again adds no second copy.
  ConceptInheritance::AplicaConceptos(db, courseA, groupA1);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(CopiesOf(courseConcept, enrolments[i]), cases[i].courseCopies);
    EXPECT_EQ(CopiesOf(groupConcept, enrolments[i]), cases[i].groupCopies);
  }
  // Finds the course concept's copy by its parent link. The counts above show there is exactly
  // one, so the single scalar is that copy.
  const int copy = Scalar(QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula WHERE "
                                         "IDConcMatrPadreT14=%1")
                              .arg(courseConcept))
                       .toInt();
  // 48.4 is 40 × 1.21, so the copy carries the worked-out total as well as the base.
  EXPECT_EQ(Amount(ConceptField(copy, "ImporteIvaIncluidoT14")), QStringLiteral("48.4"));
  EXPECT_TRUE(ConceptField(copy, "ActivoT14").toBool());
}

// Editing the parent updates its copies; a copy keeps its own discount, its base
// rounded to cents by the database.
TEST_F(ConceptRulesTest, EditingTheParentUpdatesItsCopiesKeepingTheirDiscount) {
  SetUpSchool();
  const int plain = Enrol(groupA1);
  const int discounted = Enrol(groupA1);
  const int parent = PostConcept({{"IDCursoT14", courseA}, {"ImporteBaseT14", MoneyValue("10")}});
  // The discount is set by SQL behind the dataset, so the later edit of the parent must keep it
  // rather than overwrite it.
  db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET TPCDtoT14=10 WHERE IDMatriculaT14=") +
                QString::number(discounted));

  // Edit and Post on the parent's dataset are what carry the new base, units and text out to the
  // copies.
  auto query = OpenConcept(parent);
  TSQLDataSet& record = *query->DataSet();
  record.Edit();
  Set(record, {{"ImporteBaseT14", MoneyValue("33.33")},
               {"UnidadesT14", MoneyValue("3")},
               {"ConceptoT14", QStringLiteral("Mensualidad")}});
  record.Post();

  struct Case {
    int enrolment;
    const char* discount;
    const char* base;
    const char* total;
  };
  // 33.33 × 3 = 99.99 (120.99 with VAT); with 10 %: 89.991 → 89.99 (108.89 with VAT).
  for (const Case& c : {Case{plain, "0", "99.99", "120.99"}, Case{discounted, "10", "89.99", "108.89"}}) {
    SCOPED_TRACE(c.discount);
    // Each enrolment holds a single row here, its copy, so every scalar below reads that copy.
    const QString where =
        QStringLiteral(" FROM T14ConceptosMatricula WHERE IDMatriculaT14=%1").arg(c.enrolment);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ConceptoT14") + where).toString(), QStringLiteral("Mensualidad"));
    EXPECT_EQ(Amount(Scalar(QStringLiteral("SELECT UnidadesT14") + where)), QStringLiteral("3"));
    EXPECT_EQ(Amount(Scalar(QStringLiteral("SELECT TPCDtoT14") + where)), QString::fromLatin1(c.discount));
    EXPECT_EQ(Amount(Scalar(QStringLiteral("SELECT BaseImponibleT14") + where)), QString::fromLatin1(c.base));
    EXPECT_EQ(Amount(Scalar(QStringLiteral("SELECT ImporteIvaIncluidoT14") + where)),
              QString::fromLatin1(c.total));
  }
}

// An enrolment moved to a group of another course loses the first course's copies
// and grade rows and gets the new course's; moved to no group it loses them all.
TEST_F(ConceptRulesTest, AMovedEnrolmentKeepsOnlyWhatBelongsToItsNewPlace) {
  SetUpSchool();
  const int courseC = Course(centre, QStringLiteral("C"));
  const int groupC = Group(centre, courseC, QStringLiteral("C1"));
  // ReportCard makes a grade sheet for a course. The ASSERT below shows that enrolling in group A1
  // produced a grade row on course A's sheet.
  const int cardA = ReportCard(courseA);
  const int cardC = ReportCard(courseC);
  const int moved = Enrol(groupA1);
  const int stays = Enrol(groupA1);
  const int conceptA = PostConcept({{"IDCursoT14", courseA}});
  const int conceptA1 = PostConcept({{"IDGrupoT14", groupA1}});
  const int conceptC = PostConcept({{"IDCursoT14", courseC}});
  // Counts the grade rows that link one sheet to one enrolment.
  auto grades = [this](int card, int enrolment) {
    return Count(QStringLiteral("T25NotasBoletin"),
                 QStringLiteral("IDBoletinNotasT25=%1 AND IDMatriculaT25=%2").arg(card).arg(enrolment));
  };
  // Stops the test if the row that the moves must remove was never there.
  ASSERT_EQ(grades(cardA, moved), 1);

  struct Case {
    const char* what;
    const char* group;  // nullptr: the group of course C
    int copiesOfC;
    int gradesOfC;
  };
  // The cases run in order on the same enrolment. It first moves from A1 to C1, then from C1 to no
  // group, so the second case also checks that course C's copy and grade row go away.
  const Case cases[] = {{"to a group of another course", nullptr, 1, 1}, {"to no group", "NULL", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null group stands for groupC's id, which is only known at run time. "NULL" is pasted into
    // the SQL as it stands.
    MoveEnrolment(moved, c.group ? QString::fromLatin1(c.group) : QString::number(groupC));
    // Stale copies are removed before course C's concepts are applied. In the no-group case,
    // applying C reaches nothing, because the moved enrolment is no longer in C1.
    ConceptInheritance::EliminaHeredadosIncorrectos(db);
    ConceptInheritance::AplicaConceptos(db, courseC, groupC);
    EXPECT_EQ(CopiesOf(conceptA, moved), 0);
    EXPECT_EQ(CopiesOf(conceptA1, moved), 0);
    EXPECT_EQ(grades(cardA, moved), 0);
    EXPECT_EQ(CopiesOf(conceptC, moved), c.copiesOfC);
    EXPECT_EQ(grades(cardC, moved), c.gradesOfC);
    // The enrolment that stayed keeps everything.
    EXPECT_EQ(CopiesOf(conceptA, stays), 1);
    EXPECT_EQ(CopiesOf(conceptA1, stays), 1);
    EXPECT_EQ(grades(cardA, stays), 1);
  }
}

TEST_F(ConceptRulesTest, DeletingAParentDeletesItsCopiesAndUnlinksTheirInvoiceLines) {
  SetUpSchool();
  const int enrolment = Enrol(groupA1);
  const int parent = PostConcept({{"IDCursoT14", courseA}});
  // The copy that posting the course concept made on the enrolment.
  const int copy = Scalar(QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula WHERE "
                                         "IDMatriculaT14=%1")
                              .arg(enrolment))
                       .toInt();
  // An invoice line that points at the copy. It shows that deleting the parent keeps the line but
  // clears its link.
  const int line = Insert(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"),
                          {QStringLiteral("IDConceptoMatriculaT16"), QStringLiteral("DescConceptoT16")},
                          {copy, QStringLiteral("Cuota")});

  // The copy itself cannot be deleted.
  auto copyQuery = OpenConcept(copy);
  // Reaching FAIL() means the delete went through. The expected path throws Exception with the
  // fixed message below.
  try {
    copyQuery->DataSet()->Delete();
    FAIL() << "an inherited record was deleted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Este concepto es heredado y no se puede eliminar\n\nSi no desea "
                                          "aplicarlo, puede DESACTIVARLO o ACTIVARLO"));
  }
  // The refused delete left the copy in place.
  EXPECT_EQ(CopiesOf(parent), 1);

  auto parentQuery = OpenConcept(parent);
  parentQuery->DataSet()->Delete();
  // A count of zero shows that both the parent and its copy are gone, since they were the table's
  // only rows.
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 0);
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue")), 1);
  EXPECT_TRUE(Field(QStringLiteral("T16FacturasCue"), QStringLiteral("IDConceptoMatriculaT16"),
                    QStringLiteral("IDFacturaCueT16"), line)
                  .isNull());
}

TEST_F(ConceptRulesTest, AConceptThatCannotBeSavedIsRefusedWithItsMessage) {
  SetUpSchool();
  const int enrolment = Enrol(groupA1);
  // A second centre, whose tariff must be refused on a record of the first centre.
  const int otherCentre = Centre(QStringLiteral("C2"));
  const int foreignTariff =
      Tariff(otherCentre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  const int ownTariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  const int inactiveEnrolment = Enrol(groupA1, false);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, QVariant>> fields;
    const char* message;  // nullptr: saved
  };
  // Every month flag is false, and an enrolment is set so that only the no-month rule can refuse
  // the record.
  std::vector<std::pair<const char*, QVariant>> unticked;
  for (const char* month :
       {"CobrarEneroT14", "CobrarFebreroT14", "CobrarMarzoT14", "CobrarAbrilT14", "CobrarMayoT14",
        "CobrarJunioT14", "CobrarJulioT14", "CobrarAgostoT14", "CobrarSeptiembreT14", "CobrarOctubreT14",
        "CobrarNoviembreT14", "CobrarDiciembreT14"})
    unticked.emplace_back(month, false);
  unticked.emplace_back("IDMatriculaT14", enrolment);
  // The cases share one database and run in order. The two saving cases add rows before the
  // refused ones, so each refused case compares against a count taken just before it.
  const Case cases[] = {
      {"an enrolment's record", {{"IDMatriculaT14", enrolment}}, nullptr},
      {"a tariff of its centre", {{"IDMatriculaT14", enrolment}, {"IDTarifaPreciosT14", ownTariff}}, nullptr},
      {"no month ticked", unticked,
       "No ha marcado ningún mes de cobro.\n\nDebe marcar como mínimo un mes de cobro para este "
       "concepto,\nya que "
       "sinó no se podrá facturar automáticamente.\nSi desea que se pueda facturar siempre, marque TODOS los "
       "meses\nsi solamente se puede facturar en algunos meses concretos,\nmarque los oportunos.\n\nPara más "
       "información consulte en la ayuda."},
      {"a tariff of another centre",
       {{"IDMatriculaT14", enrolment}, {"IDTarifaPreciosT14", foreignTariff}},
       "La tarifa de precios no pertenece al mismo centro, no se puede seleccionar"},
      {"nobody to bill", {}, "Error: No ha seleccionado Plantilla, Curso, Grupo o Matrícula"},
      {"a VAT rate of no VAT type",
       {{"IDMatriculaT14", enrolment}, {"TPCIvaT14", MoneyValue("4")}},
       "Atención:\nEl TIPO DE IVA que ha indicado : 4\nno es válido, revise y coloque un valor válido."},
      {"an inactive enrolment",
       {{"IDMatriculaT14", inactiveEnrolment}},
       "La matrícula no está Activa, no puede realizar cambios"},
      {"an inactive group", {{"IDGrupoT14", groupA2}}, "El grupo no está Activo, no puede realizar cambios"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = Count(QStringLiteral("T14ConceptosMatricula"));
    if (c.message == nullptr) {
      // A saving case only needs a positive new id, and continue skips the count check.
      EXPECT_GT(PostConcept(c.fields), 0);
      continue;
    }
    try {
      PostConcept(c.fields);
      // ADD_FAILURE, unlike FAIL, lets the loop go on, so one wrongly saved case does not hide the
      // ones after it.
      ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    // A refused Post leaves the table as it was.
    EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), before);
  }
}

// A new record starts with one unit, no discount and the default VAT; without a
// tariff, a VAT left empty is the default one when saved.
TEST_F(ConceptRulesTest, ANewConceptTakesTheDefaults) {
  // The default VAT is set before the dataset opens, so Append can take 21 as the new record's
  // rate.
  Parametres().AddParam(QStringLiteral("PRMDefaultIVA"), QVariant::fromValue(Currency::FromInt(21)));
  const int enrolment = Enrol(Group(centre, Course(centre)));
  // With id 0 the dataset is used only to append a new record.
  auto query = OpenConcept(0);
  TSQLDataSet& record = *query->DataSet();
  record.Append();
  EXPECT_EQ(record.FieldByName(QStringLiteral("UnidadesT14")).AsCurrency(), Currency::FromInt(1));
  EXPECT_EQ(record.FieldByName(QStringLiteral("TPCDtoT14")).AsCurrency(), Currency());
  EXPECT_EQ(record.FieldByName(QStringLiteral("TPCIvaT14")).AsCurrency(), Currency::FromInt(21));
  EXPECT_EQ(IVAPorDefecto(), Currency::FromInt(21));
  Set(record, {{"IDCentroT14", centre}, {"IDMatriculaT14", enrolment}, {"CobrarMayoT14", true}});
  record.DisableControls();  // no amounts worked out: the rate stays empty
  // Clearing the rate while controls are disabled leaves it empty at Post. The 21 seen afterwards
  // therefore comes from the save rule, not from Append.
  record.FieldByName(QStringLiteral("TPCIvaT14")).SetValue(QVariant());
  record.EnableControls();
  record.Post();
  EXPECT_EQ(record.FieldByName(QStringLiteral("TPCIvaT14")).AsCurrency(), Currency::FromInt(21));
}

}  // namespace
