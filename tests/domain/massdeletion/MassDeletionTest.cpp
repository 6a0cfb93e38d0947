// BorraDatosCentro on a school of two centres: each kind deletes what it names in the
// current centre and nothing of the other, except the teachers, common to both; the
// summary question commits only on Yes.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "domain/dispatch/RulesEdition.h"
#include "domain/massdeletion/MassDeletion.h"
#include "platform/zul/TTransaction.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using K = TMassDeletionKind;
using TCounts = std::map<QString, int>;

// Builds two centres, A and B, each with one record of every kind. For each centre it keeps named
// SQL fragments whose counts show what a deletion removed, and the tests compare those counts
// before and after.
class MassDeletionTest : public SchoolFixture {
protected:
  struct TSchool {
    // The key of the centre that Build created.
    int centre = 0;
    std::vector<std::pair<QString, QString>> items;  // a name and the SQL that counts it
  };

  void SetUp() override {
    TTransaction building(db);  // one write to disk instead of one per record
    // 1 and 2 become each centre's invoice and settlement numbers, so the two centres differ in
    // both.
    first = Build(QStringLiteral("A"), 1);
    second = Build(QStringLiteral("B"), 2);
    building.Commit();
  }

  // Runs UPDATE table SET set WHERE keyField = id with set pasted as given, so callers write the
  // whole assignment themselves.
  void Set(const QString& table, const QString& set, const QString& keyField, int id) {
    db.ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4").arg(table, set, keyField).arg(id));
  }

  // A centre with one record of every kind; an invoice line for each kind of concept.
  TSchool Build(const QString& code, int number) {
    TSchool s;
    const int c = s.centre = Centre(code);
    const int course = Course(c, QStringLiteral("CU") + code);
    const int group = Group(c, course, QStringLiteral("G") + code);
    const int teacher = Teacher(c);
    // Gives the group a teacher, so deleting teachers can be seen clearing the group's reference
    // through "grupo-profesor".
    Set(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05=%1").arg(teacher),
        QStringLiteral("IDGrupoT05"), group);
    const int student = Student(c);
    const int enrolment = Enrolment(c, group, student);
    // Two concepts hang off the course and the group themselves. Three belong to the enrolment,
    // and two of those are tied below as children of the first two.
    const int courseConcept = Concept(c, course, 0, 0), groupConcept = Concept(c, 0, group, 0);
    const int courseChild = Concept(c, 0, 0, enrolment), groupChild = Concept(c, 0, 0, enrolment);
    const int own = Concept(c, 0, 0, enrolment);
    const QString concepts = QStringLiteral("T14ConceptosMatricula"),
                  conceptKey = QStringLiteral("IDConceptoMatriculaT14");
    Set(concepts, QStringLiteral("IDConcMatrPadreT14=%1").arg(courseConcept), conceptKey, courseChild);
    Set(concepts, QStringLiteral("IDConcMatrPadreT14=%1").arg(groupConcept), conceptKey, groupChild);
    // Only the enrolment's own concept gets a tariff, and "concepto-tarifa" counts it.
    Set(concepts,
        QStringLiteral("IDTarifaPreciosT14=%1")
            .arg(Tariff(c, QStringLiteral("10"), QStringLiteral("21"), QStringLiteral("12.1"))),
        conceptKey, own);
    const int card = ReportCard(course);
    Grade(card, enrolment);
    Absence(enrolment);
    const int invoice = Invoice(c, student, number);
    // The remittance is created for the centre and then set on the invoice, so deleting invoices
    // can reach it.
    const int remittance = Insert(QStringLiteral("T30Remesas"), QStringLiteral("IDNorma19T30"),
                                  {QStringLiteral("IDCentroT30")}, {c});
    Set(QStringLiteral("T15FacturasCab"), QStringLiteral("IDNorma19T15=%1").arg(remittance),
        QStringLiteral("IDFacturaCabT15"), invoice);
    // One invoice line per enrolment concept, so each concept deletion can be traced to the line
    // it reaches.
    const int courseLine = InvoiceLine(invoice, enrolment, courseChild);
    const int groupLine = InvoiceLine(invoice, enrolment, groupChild);
    const int ownLine = InvoiceLine(invoice, enrolment, own);
    // One incident for each kind of record an incident can refer to; a loose incident with none of
    // them follows.
    for (const auto& [field, id] :
         {std::pair{"IDCursoT11", course}, std::pair{"IDGrupoT11", group}, std::pair{"IDAlumnoT11", student},
          std::pair{"IDMatriculaT11", enrolment}, std::pair{"IDProfesorT11", teacher},
          std::pair{"IDFacturaCabT11", invoice}})
      Incident(c, QString::fromLatin1(field), id);
    Insert(QStringLiteral("T11Incidencias"), QStringLiteral("IDIncidenciaT11"),
           {QStringLiteral("IDCentroT11"), QStringLiteral("IncidenciaT11")}, {c, QStringLiteral("Suelta")});
    Settlement(c, number);

    const QString cs = QString::number(c);
    // A line counts only while the named field is not NULL. A kind that clears a reference on the
    // line therefore shows as gone, just like one that deletes the line.
    const auto line = [](int key, const char* field) {
      return QStringLiteral("T16FacturasCue WHERE IDFacturaCueT16=%1 AND %2 IS NOT NULL")
          .arg(key)
          .arg(QString::fromLatin1(field));
    };
    // Incidents of the centre count by the field they refer to, under the same NULL rule.
    const auto incident = [&cs](const char* field) {
      return QStringLiteral("T11Incidencias WHERE IDCentroT11=%1 AND %2 IS NOT NULL")
          .arg(cs, QString::fromLatin1(field));
    };
    const auto conceptRow = [](int key) {
      return QStringLiteral("T14ConceptosMatricula WHERE IDConceptoMatriculaT14=") + QString::number(key);
    };
    const auto add = [&s](const char* name, const QString& sql) {
      s.items.emplace_back(QString::fromLatin1(name), sql);
    };
    // Each name is added once per centre, and with the records built above every count starts at
    // 1.
    add("cursos", QStringLiteral("T03Cursos WHERE IDCentroT03=") + cs);
    add("grupos", QStringLiteral("T05Grupos WHERE IDCentroT05=") + cs);
    add("grupo-profesor", QStringLiteral("T05Grupos WHERE IDProfesorT05 IS NOT NULL AND IDCentroT05=") + cs);
    add("profesores", QStringLiteral("T04Profesores WHERE IDCentroT04=") + cs);
    add("alumnos", QStringLiteral("T01Alumnos WHERE IDCentroT01=") + cs);
    add("matriculas", QStringLiteral("T02Matriculas WHERE IDCentroT02=") + cs);
    add("faltas", QStringLiteral("T26FaltasAsistencia WHERE IDMatriculaT26=") + QString::number(enrolment));
    add("boletines", QStringLiteral("T24BoletinesNotas WHERE IDCursoT24=") + QString::number(course));
    add("notas", QStringLiteral("T25NotasBoletin WHERE IDMatriculaT25=") + QString::number(enrolment));
    add("tarifas", QStringLiteral("T07TarifasPrecios WHERE IDCentroT07=") + cs);
    add("concepto-tarifa",
        QStringLiteral("T14ConceptosMatricula WHERE IDTarifaPreciosT14 IS NOT NULL AND IDCentroT14=") + cs);
    add("liquidaciones", QStringLiteral("T27LiquidacionesCab WHERE IDCentroT27=") + cs);
    add("liquidacion-lineas",
        QStringLiteral("T28LiquidacionesCue WHERE IDLiquidacionCabT28 IN (SELECT "
                       "IDLiquidacionCabT27 FROM T27LiquidacionesCab WHERE IDCentroT27=%1)")
            .arg(cs));
    add("facturas", QStringLiteral("T15FacturasCab WHERE IDCentroT15=") + cs);
    add("lineas", line(ownLine, "IDFacturaCueT16"));
    add("linea-matricula", line(ownLine, "IDMatriculaT16"));
    add("linea-hijo-curso", line(courseLine, "IDConceptoMatriculaT16"));
    add("linea-hijo-grupo", line(groupLine, "IDConceptoMatriculaT16"));
    add("linea-propia", line(ownLine, "IDConceptoMatriculaT16"));
    add("remesas", QStringLiteral("T30Remesas WHERE IDCentroT30=") + cs);
    add("conceptos-curso", conceptRow(courseConcept));
    add("conceptos-grupo", conceptRow(groupConcept));
    add("hijo-curso", conceptRow(courseChild));
    add("hijo-grupo", conceptRow(groupChild));
    add("concepto-propio", conceptRow(own));
    add("inc-cursos", incident("IDCursoT11"));
    add("inc-grupos", incident("IDGrupoT11"));
    add("inc-alumnos", incident("IDAlumnoT11"));
    add("inc-matriculas", incident("IDMatriculaT11"));
    add("inc-profesores", incident("IDProfesorT11"));
    add("inc-facturas", incident("IDFacturaCabT11"));
    add("inc-suelta", QStringLiteral("T11Incidencias WHERE IncidenciaT11='Suelta' AND IDCentroT11=") + cs);
    return s;
  }

  // Counts every item by running SELECT COUNT(*) FROM its fragment.
  TCounts Counts(const TSchool& s) {
    TCounts counts;
    for (const auto& [name, sql] : s.items)
      counts[name] = Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt();
    return counts;
  }

  TSchool first, second;
};

QStringList Split(const char* names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// at() throws on a name that is not an item, so a misspelt name in a case fails instead of adding
// a count.
TCounts Without(TCounts counts, const QStringList& gone) {
  for (const QString& name : gone) counts.at(name) = 0;
  return counts;
}

TEST_F(MassDeletionTest, EachKindDeletesItsRecordsOfTheCentreAndNothingOfTheOther) {
  // Both centres are counted once, and every case compares against these counts.
  const TCounts firstBefore = Counts(first), secondBefore = Counts(second);
  for (const TCounts& counts : {firstBefore, secondBefore}) {
    for (const auto& [name, count] : counts) ASSERT_EQ(count, 1) << name.toStdString();
  }
  const struct {
    K kind;
    const char* gone;
    const char* summary;
    const char* goneInOther;  // teachers are common to every centre
  } cases[] = {
      {K::IncidenciasCursos, "inc-cursos", "INCIDENCIAS DE LOS CURSOS", ""},
      {K::IncidenciasGrupos, "inc-grupos", "INCIDENCIAS DE LOS GRUPOS", ""},
      {K::IncidenciasAlumnos, "inc-alumnos", "INCIDENCIAS DE LOS ALUMNOS", ""},
      {K::IncidenciasMatriculas, "inc-matriculas", "INCIDENCIAS DE LAS MATRÍCULAS", ""},
      {K::IncidenciasProfesores, "inc-profesores", "INCIDENCIAS DE LOS PROFESORES", ""},
      {K::IncidenciasFacturas, "inc-facturas", "INCIDENCIAS DE LAS FACTURAS", ""},
      {K::Incidencias,
       "inc-cursos inc-grupos inc-alumnos inc-matriculas inc-profesores inc-facturas inc-suelta", "", ""},
      {K::Profesores, "profesores grupo-profesor", "PROFESORES", "profesores grupo-profesor"},
      {K::NotasBoletines, "notas", "NOTAS DE LOS BOLETINES", ""},
      {K::BoletinesNotas, "boletines", "BOLETINES DE NOTAS", ""},
      {K::TarifasPrecios, "tarifas concepto-tarifa", "TARIFAS DE PRECIOS", ""},
      {K::FaltasAsistencia, "faltas", "FALTAS DE ASISTENCIA", ""},
      {K::Liquidaciones, "liquidaciones liquidacion-lineas", "LIQUIDACIONES", ""},
      {K::ConceptosCobroMatriculas,
       "hijo-curso hijo-grupo concepto-propio concepto-tarifa linea-hijo-curso linea-hijo-grupo linea-propia",
       "CONCEPTOS DE COBRO DE LAS MATRÍCULAS", ""},
      {K::ConceptosCobroCursos, "conceptos-curso hijo-curso linea-hijo-curso",
       "CONCEPTOS DE COBRO DE LOS CURSOS", ""},
      {K::ConceptosCobroGrupos, "conceptos-grupo hijo-grupo linea-hijo-grupo",
       "CONCEPTOS DE COBRO DE LOS GRUPOS", ""},
      {K::ConceptosCobro,
       "conceptos-curso conceptos-grupo hijo-curso hijo-grupo concepto-propio concepto-tarifa", "", ""},
      {K::Facturas, "facturas lineas linea-matricula linea-hijo-curso linea-hijo-grupo linea-propia remesas",
       "FACTURAS Y ARCHIVOS NORMA 19", ""},
      {K::Matriculas, "matriculas linea-matricula", "MATRÍCULAS", ""},
      {K::Alumnos, "alumnos", "ALUMNOS", ""},
      {K::Grupos, "grupos grupo-profesor", "GRUPOS", ""},
      {K::Cursos, "cursos", "CURSOS", ""},
  };
  // The table must hold one case per kind, no more and no fewer.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kMassDeletionKinds));
  for (const auto& c : cases) {
    SCOPED_TRACE(MassDeletionKinds::Info(c.kind).name);
    TTransaction scratch(db);  // undone after the case
    ScriptedDialogs::Scope dialogs;
    // Yes answers the summary question, so the deletion goes ahead inside the scratch transaction.
    dialogs->Answer(dbYes);
    // Summary lines are joined with bars. Incidencias and ConceptosCobro expect no line of their
    // own.
    const QStringList summary = MassDeletion::BorraDatosCentro(db, first.centre, {c.kind});
    EXPECT_EQ(summary.join(QLatin1Char('|')), QString::fromUtf8(c.summary));
    // Without zeroes only the listed names, so any other count that changed fails the case; only
    // Profesores reaches the second centre.
    EXPECT_EQ(Counts(first), Without(firstBefore, Split(c.gone)));
    EXPECT_EQ(Counts(second), Without(secondBefore, Split(c.goneInOther)));
  }
}

TEST_F(MassDeletionTest, TeachersTakeTheIncidentsOfTeachersOfEveryCentre) {
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);
  MassDeletion::BorraDatosCentro(db, first.centre, {K::IncidenciasProfesores, K::Profesores});
  // Every teacher is gone, not only those of the first centre.
  EXPECT_EQ(Count(QStringLiteral("T04Profesores")), 0);
  EXPECT_EQ(Count(QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05 IS NOT NULL")), 0);
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias"), QStringLiteral("IDProfesorT11 IS NOT NULL")), 0);
  // Each centre built seven incidents; removing the two that refer to teachers leaves 14 − 2 = 12.
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 12);
}

// The lite edition has no steps for incidents, report cards, grades, absences or
// settlements: asking for them (all of them at once) touches nothing.
TEST_F(MassDeletionTest, TheLiteEditionDeletesNothingOfTheDataItDoesNotKeep) {
  const TCounts before = Counts(first);
  std::vector<K> missing;
  for (const auto& info : MassDeletionKinds::All()) {
    if (!MassDeletionKinds::IsOffered(info.kind, true)) missing.push_back(info.kind);
  }
  // 11 of the kinds are not offered in the lite edition.
  ASSERT_EQ(missing.size(), 11u);
  // The edition is set back right after the call, before any check can end the test.
  RulesEdition::SetLite(true);
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);
  const QStringList summary = MassDeletion::BorraDatosCentro(db, first.centre, missing);
  RulesEdition::SetLite(false);
  // Asking for the hidden kinds in the lite edition yields no summary line and changes no count.
  EXPECT_TRUE(summary.isEmpty()) << summary.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Counts(first), before);
}

TEST_F(MassDeletionTest, TheSummaryIsAskedBeforeCommittingAndNoLeavesEverythingAsItWas) {
  const TCounts firstBefore = Counts(first), secondBefore = Counts(second);
  WorkInCentre(first.centre);
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);  // the teachers
  TMassDeletionBoxes boxes{};
  // Checking boxes through Pulsa also locks what depends on them. Checking profesores asks the
  // teachers question, which the Yes above answers.
  for (const K kind : {K::Cursos, K::Alumnos, K::Facturas, K::Profesores, K::Incidencias, K::TarifasPrecios,
                       K::Liquidaciones})
    boxes = MassDeletion::Pulsa(boxes, kind, true);
  // The No now answers the summary: Borrar reports "Operación abortada", and neither centre's
  // counts change.
  dialogs->Answer(dbNo);
  EXPECT_EQ(MessageOf([&] { MassDeletion::Borrar(db, boxes, false); }),
            QString::fromUtf8("Operación abortada"));
  // Two questions: the teachers question first, the summary last.
  ASSERT_EQ(dialogs->questions.size(), 2u);
  const ScriptedDialogs::Question& question = dialogs->questions.back();
  EXPECT_EQ(question.text,
            QString::fromUtf8("¡Proceso Realizado!\nSE HAN BORRADO TODOS LOS DATOS SELECCIONADOS:\n\n"
                              "INCIDENCIAS DE LOS CURSOS\nINCIDENCIAS DE LOS GRUPOS\n"
                              "INCIDENCIAS DE LOS ALUMNOS\nINCIDENCIAS DE LAS MATRÍCULAS\n"
                              "INCIDENCIAS DE LOS PROFESORES\nINCIDENCIAS DE LAS FACTURAS\n"
                              "PROFESORES\nNOTAS DE LOS BOLETINES\nBOLETINES DE NOTAS\n"
                              "TARIFAS DE PRECIOS\nFALTAS DE ASISTENCIA\nLIQUIDACIONES\n"
                              "CONCEPTOS DE COBRO DE LAS MATRÍCULAS\n"
                              "CONCEPTOS DE COBRO DE LOS CURSOS\nCONCEPTOS DE COBRO DE LOS GRUPOS\n"
                              "FACTURAS Y ARCHIVOS NORMA 19\nMATRÍCULAS\nALUMNOS\nGRUPOS\nCURSOS\n"
                              "\n\n\n¿Aceptar el proceso?"));
  EXPECT_EQ(question.defaultButton, dbNo);
  EXPECT_EQ(Counts(first), firstBefore);
  EXPECT_EQ(Counts(second), secondBefore);

  // Yes: the centre is empty of every kind; the other keeps all but its teachers.
  dialogs->Answer(dbYes);
  // 20 lines, as listed in the summary above, which has no line for the two kinds that group
  // others.
  EXPECT_EQ(MassDeletion::Borrar(db, boxes, false).size(), 20);
  for (const auto& [name, count] : Counts(first)) EXPECT_EQ(count, 0) << name.toStdString();
  // The second centre loses only its teachers, its group's teacher reference and the incident that
  // refers to a teacher.
  EXPECT_EQ(Counts(second), Without(secondBefore, Split("profesores grupo-profesor inc-profesores")));
}

TEST_F(MassDeletionTest, AStepThatFailsUndoesTheStepsBeforeIt) {
  const TCounts firstBefore = Counts(first);
  // Dropping the remittance table makes the invoices step fail. The remittance item is removed
  // from the list because its count could no longer run.
  db.ExecuteSQL(QStringLiteral("DROP TABLE T30Remesas"));
  first.items.erase(std::find_if(first.items.begin(), first.items.end(),
                                 [](const auto& item) { return item.first == QLatin1String("remesas"); }));
  ScriptedDialogs::Scope dialogs;
  EXPECT_FALSE(MessageOf([&] {
                 MassDeletion::BorraDatosCentro(db, first.centre, {K::Incidencias, K::Facturas, K::Alumnos});
               }).isEmpty());
  // The failure gives a message and no summary question, and the incidents deleted by the earlier
  // step are back.
  EXPECT_TRUE(dialogs->questions.empty());
  TCounts expected = firstBefore;
  expected.erase(QStringLiteral("remesas"));
  EXPECT_EQ(Counts(first), expected);
}

TEST_F(MassDeletionTest, NothingCheckedStillAsksAndNoCentreIsRefused) {
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);
  // An empty list of kinds still asks the summary question, with nothing listed in it.
  EXPECT_TRUE(MassDeletion::BorraDatosCentro(db, first.centre, {}).isEmpty());
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions.front().text.contains(QStringLiteral(":\n\n\n\n\n¿Aceptar")));
  // With no working centre, Borrar refuses with a message and asks no further question.
  WorkInCentre(0);
  EXPECT_FALSE(MessageOf([this] { MassDeletion::Borrar(db, {}, false); }).isEmpty());
  EXPECT_EQ(dialogs->questions.size(), 1u);
}

}  // namespace
