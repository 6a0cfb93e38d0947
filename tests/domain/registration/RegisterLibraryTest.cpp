// The registration table: what holds for every row (unique names, the names the
// application file and the framework call, a launch spec behind every process-window
// row, which registry gets each row), the rows that carry a description, and the
// procedures whose bodies come later raise until they are plugged in.

#include <QSet>
#include <QStringList>
#include <functional>

#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/RulesApp.h"
#include "domain/registration/Launchers.h"
#include "domain/registration/RegisterLibrary.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULAppFile.h"
#include "tests/domain/RulesFixture.h"

namespace {

// The rows that carry a description, and whether they go to the registry passed in;
// every other row has none and goes to the application's registry.
struct Described {
  const char* name;
  const char* description;
  // Checked against the row's own flag, and also used to tell which registry the description
  // should land in.
  bool direct;
};

// The texts are compared character for character, including line breaks and accented letters, so
// any change to a registered description must be made here too.
const Described kDescribed[] = {
    {"ControlActiuNomesQuanNoModifiqui",
     "El control passat estara ENABLED si el DataSet no està modificant.\nPRME01 : TWinControl\nPRME02 : "
     "TDataSet",
     true},
    {"DUPLICAR_GRUPO", "Permite duplicar un grupo", false},
    {"DUPLICAR_CURSO", "Permite duplicar un curso", false},
    {"FILTRO_MES_FACTURAR",
     "Abre Formulario para poder seleccionar MES/AÑO a facturar:\n0PRMS01: Campo de la base de datos del mes "
     "\nPRMS02: Texto para indicar al filtro\nPRMS03: Mes en número\nPRMS04: Año\nPRMS05: Si existe la "
     "protección para evitar duplicados en opciones, valor TRUE, sinó un 0\nPRMS06: SQL del filtro en "
     "función "
     "del PRMS05, para si se quiere aplicar directamente",
     false},
    {"FACTURAR_MES",
     "Factura el mes a los alumnos del centro actual: pide el mes y el año, deja en la lista de alumnos los "
     "que "
     "tienen conceptos a facturar ese mes y abre la ventana de facturación sobre todos ellos (o sobre los "
     "seleccionados)",
     false},
    {"FormularioEnviarSMS",
     "PRME01 : Nom de la taula que conté els telèfons\nPRME02 : Nom del camp \"ID\" de la taula\nPRME03 : "
     "Nom "
     "del camp \"Nom\" de la taula\nPRME04 : Nom del camp \"Telèfon\" a on enviar els missatges\nPRME05 : "
     "Camps "
     "addicionals per extreure informació (posats com un select: \"campt01, (a+b) AS camp2, ...\")",
     true},
    {"GeneraDatosMandato",
     "PRME01 : Nom del camp que conté la referencia del mandato\nPRME02 : Nom del camp que conté la fecha "
     "del "
     "mandato",
     true},
    {"BuscarCodigoBIC",
     "PRME01 : Nom del camp que conté el IBAN\nPRME02 : Nom del camp que contindrà el codi BIC", true},
};

// The registered names whose bodies later rules plug in.
const char* const kPluggable[] = {
    "FILTRO_MES_FACTURAR",
    "FACTURAR_MES",
};

// Registered names whose bodies REGISTER_LIBRARY plugs in itself.
const char* const kPluggedAtRegistration[] = {
    "GeneraDatosMandato",   "BuscarCodigoBIC",     "MUESTRA_CENTRO_ACTUAL",   "CAMBIO_ACTIVO_CENTRO",
    "CAMBIO_ACTIVO_CURSO",  "CAMBIO_ACTIVA_CLASE", "CAMBIO_ACTIVA_MATRICULA", "CAMBIO_ACTIVO_PROFESOR",
    "CAMBIO_ACTIVO_ALUMNO", "MATRICULAR_ALUMNO"};

// Searches linearly and ignores case; it returns the first matching row, or nullptr if none
// matches. The pointer refers into rows, so it is valid only while that vector lives.
const TRegisteredProcedure* FindRow(const std::vector<TRegisteredProcedure>& rows, const QString& name) {
  for (const TRegisteredProcedure& row : rows) {
    if (row.name.compare(name, Qt::CaseInsensitive) == 0) return &row;
  }
  return nullptr;
}

// Keeps the table's order and filters on the direct flag, so it can be compared with a registry's
// Names() list in order.
QStringList Names(const std::vector<TRegisteredProcedure>& rows, bool direct) {
  QStringList names;
  for (const TRegisteredProcedure& row : rows) {
    if (row.direct == direct) names << row.name;
  }
  return names;
}

// Visits the controls depth-first, each parent before its nested controls, so that procedures
// named on controls at any depth are found.
void ForEachControl(const std::vector<TZULControlDef>& controls,
                    const std::function<void(const TZULControlDef&)>& visit) {
  for (const TZULControlDef& c : controls) {
    visit(c);
    ForEachControl(c.controls, visit);
  }
}

class RegisterLibraryTest : public RulesFixture {
protected:
  // The table is read once, when the fixture is built, and every test compares against that
  // snapshot.
  const std::vector<TRegisteredProcedure> rows = RegisteredProcedures();
};

TEST_F(RegisterLibraryTest, NamesAreUniqueWithoutRegardToCaseAndRegisteredInTheTablesOrder) {
  QSet<QString> seen;
  for (const TRegisteredProcedure& row : rows) {
    EXPECT_FALSE(row.name.isEmpty());
    // Upper-case keys make two names that differ only in case fail as duplicates.
    EXPECT_FALSE(seen.contains(row.name.toUpper())) << "twice: " << row.name.toStdString();
    seen.insert(row.name.toUpper());
  }
  // The fixture passed the application's own registry: every row lands there, in order.
  QStringList all;
  for (const TRegisteredProcedure& row : rows) all << row.name;
  EXPECT_EQ(app.Procedures().Names(), all);
  // After registration, RulesApp points at the fixture's application object.
  EXPECT_EQ(RulesApp::Get(), &app);
}

TEST_F(RegisterLibraryTest, EveryProcedureTheApplicationFileOrTheFrameworkCallsIsRegistered) {
  LoadApplicationFile();
  QSet<QString> used;
  for (const TZULFormDef& form : app.AppFile().Forms()) {
    ForEachControl(form.controls, [&](const TZULControlDef& c) {
      // Only controls that name a procedure are collected; a procedure used on several controls is
      // counted once, because used is a set.
      if (!c.procedure.isEmpty()) used.insert(c.procedure);
    });
  }
  // If the application file had not been read, used would be empty and the loop below would pass
  // without checking anything.
  ASSERT_TRUE(used.contains(QStringLiteral("AUTOFACTURAR"))) << "the program's application file was read";
  for (const QString& name : used) {
    EXPECT_NE(FindRow(rows, name), nullptr) << name.toStdString();
    // Each name must be both a row of the table and present in the application's registry.
    EXPECT_TRUE(app.Procedures().Exists(name)) << name.toStdString();
  }

  // The events the framework raises by name go to the application's registry.
  QStringList events{QStringLiteral("ProcedureZULDataChangeEvent_DATACHANGE"),
                     QStringLiteral("ProcedureZULFormEvent_CREATE"),
                     QStringLiteral("ProcedureZULFormEvent_DESTROY")};
  for (int e = 0; e <= static_cast<int>(TDataSetEvent::StateChange); ++e) {
    // Each dataset event is mapped to the procedure name the framework calls for it.
    events << DataSetEventProcedure(static_cast<TDataSetEvent>(e));
  }
  for (const QString& name : events) {
    const TRegisteredProcedure* row = FindRow(rows, name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    // These events are raised through the application's registry, so their rows must not be
    // direct.
    EXPECT_FALSE(row->direct) << name.toStdString();
  }
}

TEST_F(RegisterLibraryTest, EveryProcessWindowRowHasALaunchSpecAndEverySpecARow) {
  int windows = 0;
  for (const TRegisteredProcedure& row : rows) {
    if (!row.processWindow) continue;
    ++windows;
    EXPECT_NE(Launchers::Find(row.name), nullptr) << row.name.toStdString();
  }
  // Together with the name uniqueness checked above, the equal counts and the lookups in both
  // directions make process-window rows and launch specs match one to one.
  EXPECT_EQ(windows, static_cast<int>(Launchers::Specs().size()));
  for (const TProcessWindowSpec& spec : Launchers::Specs()) {
    const TRegisteredProcedure* row = FindRow(rows, spec.procedure);
    ASSERT_NE(row, nullptr) << spec.procedure.toStdString();
    EXPECT_TRUE(row->processWindow) << spec.procedure.toStdString();
  }
}

TEST_F(RegisterLibraryTest, TheDescribedRowsKeepTheirTextsAndTheirRegistryAndTheRestHaveNone) {
  QSet<QString> described;
  for (const Described& d : kDescribed) {
    const QString name = QString::fromUtf8(d.name);
    SCOPED_TRACE(d.name);
    described.insert(name);
    const TRegisteredProcedure* row = FindRow(rows, name);
    ASSERT_NE(row, nullptr);
    // FindRow ignores case, so this check makes the row's spelling match the listed spelling
    // exactly.
    EXPECT_EQ(row->name, name);
    EXPECT_EQ(row->direct, d.direct);
    // In this fixture every row landed in the application's registry, so direct rows' descriptions
    // are read from there too.
    EXPECT_EQ(app.Procedures().Description(name), QString::fromUtf8(d.description));
  }
  for (const TRegisteredProcedure& row : rows) {
    // Any row not listed in kDescribed must have an empty description and must go to the
    // application's registry.
    if (described.contains(row.name)) continue;
    EXPECT_TRUE(row.description.isEmpty()) << row.name.toStdString();
    EXPECT_FALSE(row.direct) << row.name.toStdString();
  }
}

TEST_F(RegisterLibraryTest, DirectNamesGoToThePassedRegistryTheOthersToTheApplications) {
  // Clearing the application's registry first leaves in it only what this single registration
  // adds.
  app.Procedures().Clear();
  TProcedureZUL passed;
  REGISTER_LIBRARY(passed);
  // Direct rows go to the registry passed in and the others to the application's; both lists keep
  // the table's order.
  EXPECT_EQ(passed.Names(), Names(rows, true));
  EXPECT_EQ(app.Procedures().Names(), Names(rows, false));
}

TEST_F(RegisterLibraryTest, WithoutAnApplicationObjectEverythingGoesToThePassedRegistry) {
  // With no main application object, there is no application registry to split the rows into.
  TZULApp::SetMain(nullptr);
  TProcedureZUL passed;
  REGISTER_LIBRARY(&passed);  // the plain exported entry
  // Every row, direct or not, lands in the registry passed in.
  EXPECT_EQ(passed.Names().size(), static_cast<qsizetype>(rows.size()));
  EXPECT_EQ(RulesApp::Get(), nullptr);
  // Uses EXPECT rather than ASSERT above, so this line is always reached and the main application
  // is restored for later tests.
  TZULApp::SetMain(&app);
}

TEST_F(RegisterLibraryTest, LaterBodiesRaiseANamedErrorUntilPluggedIn) {
  for (const char* name : kPluggable) {
    const QString procedure = QString::fromUtf8(name);
    SCOPED_TRACE(name);
    try {
      // Run is called before any body is plugged in, so it must throw; if it returns normally, the
      // case fails.
      Run(procedure);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("La función «%1» todavía no está disponible").arg(procedure));
    }
    QVariantList received;
    // Plugging replaces the placeholder body; this body records the arguments it was called with.
    ActionBodies::Plug(procedure, [&](QObject*, const QVariantList& args) { received = args; });
    Run(procedure, {7});
    // The plugged body receives the arguments exactly as they were passed to Run.
    EXPECT_EQ(received, QVariantList{7});
  }
}

TEST_F(RegisterLibraryTest, BodiesOfTheRulesArePluggedAtRegistration) {
  for (const char* name : kPluggedAtRegistration) {
    EXPECT_TRUE(ActionBodies::IsPlugged(QString::fromUtf8(name))) << name;
  }
}

}  // namespace
