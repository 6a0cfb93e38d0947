// Enabling a form's data controls, on the students and centres forms of the built-in
// application.

#include <QSet>
#include <memory>

#include "domain/dispatch/FormControls.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/RulesFixture.h"

namespace {

// Every test here opens forms of the built-in application, so the constructor loads it before any
// test body runs.
class FormControlsTest : public RulesFixture {
protected:
  FormControlsTest() { app.LoadBuiltInApp(); }

  // The unique_ptr takes ownership of the form that ObreComponent returns, so each test's form is
  // destroyed when the test ends.
  std::unique_ptr<TZULForm> Open(int node) { return std::unique_ptr<TZULForm>(app.ObreComponent(node)); }

  // The names of the form's disabled controls.
  static QSet<QString> Disabled(const TZULForm& form) {
    // A set is returned so that comparisons with the expected names ignore the order in which
    // Controls() lists them.
    QSet<QString> names;
    for (TZULControl* control : form.Controls()) {
      if (!control->Enabled()) names.insert(control->Name());
    }
    return names;
  }

  // Each call under test runs after this reset, so Disabled() then shows only what that one call
  // turned off.
  static void EnableAll(const TZULForm& form) {
    for (TZULControl* control : form.Controls()) control->SetEnabled(true);
  }
};

// These are the nine data controls of the students form (node 11780). An empty field name is
// expected to disable exactly this set, and the exclusive call in a later test disables this set
// minus the listed ones.
const QSet<QString> kStudentDataControls = {
    QStringLiteral("ZULebCodigo"),    QStringLiteral("ZULebNombre"),
    QStringLiteral("ZULebApellidos"), QStringLiteral("ZULebNombreCompleto"),
    QStringLiteral("ZULdtFechaNac"),  QStringLiteral("ZULrgSexo"),
    QStringLiteral("ZULlkCentro"),    QStringLiteral("ZULcbActivo"),
    QStringLiteral("ZULmComentarios")};

TEST_F(FormControlsTest, DataControlsOfTheContainerOnlyOrOnlyThoseOfOneField) {
  const auto form = Open(11780);
  TZULControl* panel = FormControls::DataPanel(*form);
  // The cases below pass this panel unchecked, so a missing panel stops the test here instead of
  // crashing.
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* field;
    QSet<QString> disabled;
  };
  // Three field values are tested: an empty name covers the whole panel, a known field covers only
  // its own control, and an unknown field disables nothing and raises no error. This all-lowercase
  // spelling and the all-uppercase "NOMBRET01" in a later test both reach ZULebNombre.
  const Case cases[] = {
      {"", kStudentDataControls},
      {"nombret01", {QStringLiteral("ZULebNombre")}},
      {"NoExiste", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Without this reset, a control left disabled by the previous case would appear in this case's
    // set.
    EnableAll(*form);
    FormControls::HabilitaControlesDatos(panel, QString::fromUtf8(c.field), false);
    EXPECT_EQ(Disabled(*form), c.disabled);
    FormControls::HabilitaControlesDatos(panel, QString::fromUtf8(c.field), true);
    // Calling again with true must bring back every control the false call disabled, for each
    // case.
    EXPECT_TRUE(Disabled(*form).isEmpty());
  }
}

TEST_F(FormControlsTest, LabelsAndButtonsOutsideTheDataKeepTheirState) {
  const auto form = Open(11342);
  EnableAll(*form);
  // On the centres form the result of DataPanel is passed straight in. Only the four data controls
  // may change, while labels and buttons stay enabled.
  FormControls::HabilitaControlesDatos(FormControls::DataPanel(*form), QString(), false);
  EXPECT_EQ(Disabled(*form),
            (QSet<QString>{QStringLiteral("ZULebCodigoCentro"), QStringLiteral("ZULebNombreCentro"),
                           QStringLiteral("ZULcbActivo"), QStringLiteral("ZULmComentarios")}));
}

TEST_F(FormControlsTest, FieldsListedOnTheCallingFormsPanelAndTheRestWhenExclusive) {
  const auto form = Open(11780);
  // HabilitaCampos is given no form below. It works on the panel of the form published here as the
  // calling form.
  TProcedureContext{form.get(), form->Query(), nullptr, nullptr}.Publish();
  // The blank and null entries are skipped, since only the two named fields' controls show up in
  // the results.
  const QStringList fields = {QStringLiteral("NOMBRET01"), QStringLiteral(" "), QString(),
                              QStringLiteral("ApellidosT01")};
  const QSet<QString> listed = {QStringLiteral("ZULebNombre"), QStringLiteral("ZULebApellidos")};

  EnableAll(*form);
  // With false, false only the listed fields' controls are disabled and the rest are left as they
  // were.
  FormControls::HabilitaCampos(nullptr, fields, false, false);
  EXPECT_EQ(Disabled(*form), listed);

  EnableAll(*form);
  // With true, true the listed controls stay enabled and every other data control gets the
  // opposite state, so it is disabled.
  FormControls::HabilitaCampos(nullptr, fields, true, true);
  EXPECT_EQ(Disabled(*form), kStudentDataControls - listed);

  // Without a calling form there is no panel to work on.
  TProcedureContext{}.Publish();
  EnableAll(*form);
  FormControls::HabilitaCampos(nullptr, fields, true, false);
  EXPECT_TRUE(Disabled(*form).isEmpty());
}

TEST_F(FormControlsTest, TheFormOfAQueryItsDataSetAndAControl) {
  const auto form = Open(11780);
  // FormOf finds the same form from its data set, its query or one of its controls, and a null
  // argument gives null.
  EXPECT_EQ(FormControls::FormOf(form->DataSet()), form.get());
  EXPECT_EQ(FormControls::FormOf(form->Query()), form.get());
  EXPECT_EQ(FormControls::FormOf(form->FindControl(QStringLiteral("ZULebNombre"))), form.get());
  EXPECT_EQ(FormControls::FormOf(nullptr), nullptr);
}

}  // namespace
