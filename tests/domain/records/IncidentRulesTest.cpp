// Incidents: the centre check, the resolution stamp, automatic incidents deleted only
// after the question, and the controls an automatic incident leaves usable.
#include <gtest/gtest.h>

#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Exercises the incident rules through queries opened with the incidents' data object, using a
// school fixture that creates centres, students, courses and incidents. A post with a student from
// a second centre is refused, and it passes once a student of the same centre is set. Saving as
// resolved fills the resolution stamp only when it is empty, and saving as unresolved empties it.
// Automatic incidents, flagged by a direct UPDATE, ask a warning question with No as default
// before deletion, while manual ones are deleted silently. Finally the loaded incidents form is
// walked row by row to compare which controls are enabled.
class IncidentRulesTest : public SchoolFixture {
protected:
  IncidentRulesTest() { centre = Centre(); }
  std::unique_ptr<TQuerySQL> OpenIncident(int key) {
    return OpenQuery(
        QStringLiteral("SELECT * FROM T11Incidencias WHERE IDIncidenciaT11=") + QString::number(key),
        DataObjects::kIncidencias);
  }
  void Automatic(int key) {
    db.ExecuteSQL(QStringLiteral("UPDATE T11Incidencias SET AutomaticaT11=TRUE WHERE IDIncidenciaT11=") +
                  QString::number(key));
  }
  QVariant Stamp(int key) {
    return Field(QStringLiteral("T11Incidencias"), QStringLiteral("DiaHoraResolucionT11"),
                 QStringLiteral("IDIncidenciaT11"), key);
  }
  int centre = 0;
};

TEST_F(IncidentRulesTest, RecordsOfAnotherCentreAreRefused) {
  const int other = Centre(QStringLiteral("C2"));
  const int student = Student(other);
  // The incident is tied to a course of the default centre, so only the student's centre differs.
  const int incident = Incident(centre, QStringLiteral("IDCursoT11"), Course(centre));
  auto query = OpenIncident(incident);
  TSQLDataSet& row = *query->DataSet();
  row.Edit();
  row.FieldByName(QStringLiteral("IDAlumnoT11")).SetValue(student);
  // MessageOf gives the message of what the call raised, and empty when nothing was raised, as the
  // next check relies on.
  EXPECT_EQ(MessageOf([&] { row.Post(); }), QStringLiteral("Algunos valores pertenecen a CENTROS DISTINTOS"));
  row.FieldByName(QStringLiteral("IDAlumnoT11")).SetValue(Student(centre));
  EXPECT_EQ(MessageOf([&] { row.Post(); }), QString());
}

TEST_F(IncidentRulesTest, MarkingResolvedStampsOnceAndUnmarkingClears) {
  const int incident = Incident(centre, QStringLiteral("IDAlumnoT11"), Student(centre));
  auto query = OpenIncident(incident);
  TSQLDataSet& row = *query->DataSet();
  const auto save = [&](bool resolved) {
    row.Edit();
    row.FieldByName(QStringLiteral("ResueltaT11")).SetValue(resolved);
    row.Post();
  };
  // Taken before saving; the stamp is compared with one second of slack, 1/86400 of a day when
  // TDateTime counts days.
  const TDateTime before = DayDate::Now();
  save(true);
  const QVariant stamp = Stamp(incident);
  ASSERT_FALSE(Var::IsNullOrEmpty(stamp));
  EXPECT_GE(Var::ToDateTime(stamp), before - 1.0 / 86400);
  // Overwrites the stamp directly, then refreshes the data set so the next save sees the stored
  // value instead of the old one.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T11Incidencias SET DiaHoraResolucionT11=40000 WHERE IDIncidenciaT11=") +
      QString::number(incident));
  query->DataSet()->Refresh();
  save(true);
  EXPECT_EQ(Var::ToDateTime(Stamp(incident)), 40000);  // kept
  save(false);
  EXPECT_TRUE(Var::IsNullOrEmpty(Stamp(incident)));
}

TEST_F(IncidentRulesTest, AnAutomaticIncidentIsDeletedOnlyWhenConfirmed) {
  const int manual = Incident(centre, QStringLiteral("IDAlumnoT11"), Student(centre));
  const int automatic = Incident(centre, QStringLiteral("IDAlumnoT11"), Student(centre));
  Automatic(automatic);
  // The scope records dialog questions for this test, and Answer sets the reply they get.
  ScriptedDialogs::Scope dialogs;
  // The manual incident goes without any question, as the empty list checks.
  OpenIncident(manual)->DataSet()->Delete();
  EXPECT_TRUE(dialogs->questions.empty());
  auto query = OpenIncident(automatic);
  dialogs->Answer(dbNo);
  // MessageOf swallows whatever answering No raises, and the automatic row stays in place.
  MessageOf([&] { query->DataSet()->Delete(); });
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
  EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Warning);
  // Only the automatic incident is left, the manual one having been deleted above.
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 1);
  dialogs->Answer(dbYes);
  query->DataSet()->Delete();
  EXPECT_EQ(Count(QStringLiteral("T11Incidencias")), 0);
}

TEST_F(IncidentRulesTest, AnAutomaticIncidentLeavesOnlyItsTextTypeAndResolutionUsable) {
  LoadApplicationFile();
  Automatic(Incident(centre, QStringLiteral("IDAlumnoT11"), Student(centre)));
  // Dates every incident inserted so far, which is only the automatic one; the manual one inserted
  // next has no date and is listed last, so the form opens on the automatic row.
  db.ExecuteSQL(QStringLiteral("UPDATE T11Incidencias SET DiaHoraT11=1"));
  Incident(centre, QStringLiteral("IDAlumnoT11"), Student(centre));  // manual, undated: listed last
  // The form is only available after LoadApplicationFile above; a null result stops the test at
  // the assert.
  const std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kIncidencias));
  ASSERT_NE(form, nullptr);
  // A missing control is reported as a failure and counted as disabled.
  const auto enabled = [&](const char* name) {
    TZULControl* control = form->FindControl(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control != nullptr && control->Enabled();
  };
  struct Step {
    const char* name;
    bool title, text, resolved, type, automatic;
  };
  // On the automatic row the title is disabled; the automatic checkbox is disabled on both rows.
  const Step steps[] = {{"automatic", false, true, true, true, false},
                        {"manual", true, true, true, true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(enabled("ZULdbeTitulo"), s.title);
    EXPECT_EQ(enabled("ZULdbmIncidencia"), s.text);
    EXPECT_EQ(enabled("ZULdbcbResuelta"), s.resolved);
    EXPECT_EQ(enabled("ZULlkTipoIncidencia"), s.type);
    EXPECT_EQ(enabled("ZULdbcbAutomatica"), s.automatic);
    // Moves to the next row in list order for the following step.
    form->DataSet()->Next();
  }
}

}  // namespace
