// The current centre: loading, the reload from the application parameter, the
// requirement, the procedure behind the centre label and the reload after deleting.
#include <gtest/gtest.h>

#include <functional>

#include "domain/dispatch/DataObjects.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/RuleSeams.h"
#include "domain/registration/RegisterLibrary.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/RulesFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class CurrentCentreTest : public RulesFixture {
protected:
  CurrentCentreTest() {
    norte = Insert(QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"),
                   {QStringLiteral("CodigoCentroT20"), QStringLiteral("NombreCentroT20")},
                   {QStringLiteral("N1"), QStringLiteral("Academia Norte")});
    sur = Insert(QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"),
                 {QStringLiteral("CodigoCentroT20"), QStringLiteral("NombreCentroT20")},
                 {QStringLiteral("S1"), QStringLiteral("Academia Sur")});
    CurrentCentre::SetChangeNotification([this] { ++notified; });
  }
  // Deletes a centre through its form, answering Yes to the deletion question.
  void DeleteCentre(int id) {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(dbYes);
    OpenQuery(QStringLiteral("SELECT * FROM T20Centros WHERE IDCentroT20=") + QString::number(id),
              DataObjects::kCentros)
        ->DataSet()
        ->Delete();
  }
  int norte = 0;
  int sur = 0;
  int notified = 0;
};

TEST_F(CurrentCentreTest, LoadingKeepsTheChoiceAndAMissingCentreClearsIt) {
  EXPECT_EQ(CurrentCentre::CentroActual(), 0);
  EXPECT_THROW(RuleSeams::RequireCurrentCentre(), Exception);

  CurrentCentre::CargaCentroActual(db, sur);
  EXPECT_EQ(CurrentCentre::CentroActual(), sur);
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMCodigoCentroActual")), QStringLiteral("S1"));
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMNombreCentroActual")), QStringLiteral("Academia Sur"));
  EXPECT_FALSE(Parametres().IsWritable(QStringLiteral("PRMIDCentroActual")));
  EXPECT_EQ(ParametrosApp(db).GetInteger(QStringLiteral("PRMIDCentroActual"), -1), sur);
  EXPECT_EQ(notified, 1);
  EXPECT_NO_THROW(RuleSeams::RequireCurrentCentre());

  // Another run of the program: the framework parameters are gone, the choice stays.
  Parametres().Clear();
  CurrentCentre::RecargaCentroActual(db);
  EXPECT_EQ(CurrentCentre::CentroActual(), sur);

  CurrentCentre::CargaCentroActual(db, 9999);
  EXPECT_EQ(CurrentCentre::CentroActual(), 0);
  EXPECT_TRUE(Parametres().AsString(QStringLiteral("PRMNombreCentroActual")).isEmpty());
  EXPECT_TRUE(ParametrosApp(db).GetValue(QStringLiteral("PRMIDCentroActual")).isNull());
  EXPECT_EQ(notified, 3);
}

// The shell's commands and the rules ask the same requirement, each with its message.
TEST_F(CurrentCentreTest, TheRequirementRaisesTheMessageAskedForUntilACentreIsChosen) {
  const QString shell = QStringLiteral("Necesita seleccionar un CENTRO como predeterminado");
  struct Case {
    std::function<void()> require;
    QString message;
  };
  const Case cases[] = {{[] { RuleSeams::RequireCurrentCentre(); }, RuleSeams::NoCurrentCentreMessage()},
                        {[&] { RuleSeams::RequireCurrentCentre(shell); }, shell}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    CurrentCentre::CargaCentroActual(db, QVariant());
    try {
      c.require();
      ADD_FAILURE() << "no error without a current centre";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    CurrentCentre::CargaCentroActual(db, norte);
    EXPECT_NO_THROW(c.require());
  }
}

TEST_F(CurrentCentreTest, TheLabelProcedureStoresTheChosenCentreAndDeletingReloads) {
  Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), norte, true);
  Run(QStringLiteral("MUESTRA_CENTRO_ACTUAL"));
  EXPECT_EQ(ParametrosApp(db).GetInteger(QStringLiteral("PRMIDCentroActual"), -1), norte);
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMNombreCentroActual")), QStringLiteral("Academia Norte"));

  // Deleting the current centre through its form leaves no current centre.
  DeleteCentre(norte);
  EXPECT_EQ(CurrentCentre::CentroActual(), 0);
  EXPECT_TRUE(Parametres().AsString(QStringLiteral("PRMCodigoCentroActual")).isEmpty());
}

// A second start registers the program's rules again: deleting a centre still
// reloads the current centre once.
TEST_F(CurrentCentreTest, RegisteringTheRulesAgainKeepsOneReloadAfterDeleting) {
  REGISTER_LIBRARY(app.Procedures());
  CurrentCentre::CargaCentroActual(db, norte);
  notified = 0;
  DeleteCentre(sur);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(CurrentCentre::CentroActual(), norte);
}

}  // namespace

// Without a current centre a new record of a table with a centre field is refused,
// a new centre is not; once a centre is chosen the course can be added.
TEST_F(CurrentCentreTest, NewRecordsNeedACurrentCentreButCentresDoNot) {
  auto courses = OpenQuery(QStringLiteral("SELECT * FROM T03Cursos"), DataObjects::kCursos);
  try {
    courses->DataSet()->Append();
    ADD_FAILURE() << "a course was started without a current centre";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QString::fromUtf8("No ha seleccionado ningún CENTRO\n\nPara poder añadir datos, es "
                                "necesario trabajar con\nun centro predeterminado"));
  }
  auto centres = OpenQuery(QStringLiteral("SELECT * FROM T20Centros"), DataObjects::kCentros);
  EXPECT_NO_THROW(centres->DataSet()->Append());
  centres->DataSet()->Cancel();

  CurrentCentre::CargaCentroActual(db, norte);
  EXPECT_NO_THROW(courses->DataSet()->Append());
}
