// The procedures that open process windows from data forms.

#include "domain/attendance/AttendanceCores.h"
#include "domain/records/ProcessWindows.h"
#include "domain/records/RuleSeams.h"
#include "domain/registration/Launchers.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/RulesFixture.h"

namespace {

// What the fake windows saw.
struct WindowLog {
  int built = 0;
  int shown = 0;
  int freed = 0;
  // Holds only the last launch handed to the factory, so each build overwrites it; tests read it
  // after the run that matters.
  TProcessLaunch launch;
};

// Stands in for a process window: it counts its showings and its destruction in a log shared with
// the test, and `ShowModal` returns the answer fixed at construction, which lets a test choose
// between the OK and cancel paths.
class FakeWindow : public TProcessWindow {
public:
  FakeWindow(WindowLog& log, bool ok) : m_log(log), m_ok(ok) {}
  ~FakeWindow() override { ++m_log.freed; }
  bool ShowModal() override {
    ++m_log.shown;
    // With one window per run, the earlier windows are all freed and this one is not yet, so
    // `freed` must be one less than `shown`; on a second showing that is 1 == 2 - 1.
    EXPECT_EQ(m_log.freed, m_log.shown - 1);  // shown before it is freed
    return m_ok;
  }

private:
  WindowLog& m_log;
  bool m_ok;
};

// Gives the message of the `Exception` the call throws, or an empty string when it returns
// normally, so comparing against an expected message fails both on silence and on a different
// error; other exception types pass through.
QString Message(const std::function<void()>& run) {
  try {
    run();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

class LaunchersTest : public RulesFixture {
protected:
  // The query is registered as the `TQuerySQL` parameter, so procedures see it as the calling
  // query; the grid over its dataset is not registered here, and each test sets `PRM::DBGrid` as
  // it needs.
  LaunchersTest() {
    AddStudent(QStringLiteral("Ana"));
    query = OpenQuery(QStringLiteral("SELECT * FROM T01Alumnos"), 3);
    grid = std::make_unique<TDBGrid>(query->DataSet());
    Parametres().SetObject(PRM::TQuerySQL, query.get());
  }

  void AddStudent(const QString& name) {
    Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"), {QStringLiteral("NombreT01")},
           {name});
  }
  void Factory(const QString& procedure, bool ok) {
    // Each launch builds a fresh `FakeWindow` writing to the fixture's `log`, and `ok` decides
    // what its `ShowModal` returns.
    ProcessWindows::Register(procedure, [this, ok](const TProcessLaunch& launch) {
      ++log.built;
      log.launch = launch;
      return std::make_unique<FakeWindow>(log, ok);
    });
  }
  void SetCentre(int centre) { Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), centre); }

  std::unique_ptr<TQuerySQL> query;
  std::unique_ptr<TDBGrid> grid;
  WindowLog log;
};

const QString kNoCentre = QStringLiteral(
    "No ha seleccionado ningún centro\n\nPara poder realizar esta acción necesita un centro predeterminado");

TEST_F(LaunchersTest, AutofacturarWithoutACurrentCentreRaisesBeforeLookingAtTheGrid) {
  Factory(QStringLiteral("AUTOFACTURAR"), true);
  // Covers a missing parameter, zero and a negative centre; the missing case comes first because
  // once `SetCentre` runs the parameter stays set.
  for (QVariant centre : {QVariant(), QVariant(0), QVariant(-1)}) {
    if (centre.isValid()) SetCentre(centre.toInt());
    Parametres().DeleteParam(PRM::DBGrid);
    // The same message with and without a grid shows the centre is checked before the grid is
    // looked at.
    EXPECT_EQ(Message([&] { Run(QStringLiteral("AUTOFACTURAR")); }), kNoCentre);
    Parametres().SetObject(PRM::DBGrid, grid.get());
    EXPECT_EQ(Message([&] { Run(QStringLiteral("AUTOFACTURAR")); }), kNoCentre);
  }
  EXPECT_EQ(log.built, 0);

  // A plugged check takes the place of the parameter test.
  int checks = 0;
  // The plugged check does not throw, so the run goes on with centre -1 and the grid left set by
  // the last pass, and builds a window.
  RuleSeams::SetCurrentCentreCheck([&] { ++checks; });
  Run(QStringLiteral("AUTOFACTURAR"));
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(log.built, 1);
}

TEST_F(LaunchersTest, EachProcessWindowIsARegisteredProcedureAndItsFactoryAnswersToTheNameInAnyCase) {
  // Each spec must name an existing procedure and have a caption, and a lower-case lookup must
  // return the very same spec object.
  ASSERT_EQ(Launchers::Specs().size(), 12u);
  for (const TProcessWindowSpec& spec : Launchers::Specs()) {
    EXPECT_TRUE(app.Procedures().Exists(spec.procedure)) << spec.procedure.toStdString();
    EXPECT_FALSE(spec.caption.isEmpty()) << spec.procedure.toStdString();
    EXPECT_EQ(Launchers::Find(spec.procedure.toLower()), &spec);
  }
  EXPECT_EQ(Launchers::Find(QStringLiteral("NO_EXISTE")), nullptr);
  EXPECT_EQ(Message([] { Launchers::Launch(QStringLiteral("NO_EXISTE")); }),
            QStringLiteral("No existe la ventana del proceso «NO_EXISTE»"));

  // The `DataSet` parameter holds the grid itself, yet the launch context must carry the dataset
  // the grid shows.
  Parametres().SetObject(PRM::DBGrid, grid.get());
  Parametres().SetObject(PRM::DataSet, grid.get());
  // Registered in lower case, the name is listed in upper case and answers to any case, down to
  // `Unregister` with mixed case.
  Factory(QStringLiteral("funciones_facturas"), false);
  EXPECT_TRUE(ProcessWindows::IsRegistered(QStringLiteral("FUNCIONES_FACTURAS")));
  EXPECT_EQ(ProcessWindows::Registered(), QStringList{QStringLiteral("FUNCIONES_FACTURAS")});
  Run(QStringLiteral("FUNCIONES_FACTURAS"));
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(log.launch.context.dataSet, query->DataSet()) << "what the grid shows";
  EXPECT_TRUE(log.launch.arguments.isEmpty());
  ProcessWindows::Unregister(QStringLiteral("Funciones_Facturas"));
  EXPECT_FALSE(ProcessWindows::IsRegistered(QStringLiteral("FUNCIONES_FACTURAS")));
}

struct GridCase {
  const char* procedure;
  const char* unavailable;
};

const GridCase kGridLaunchers[] = {
    {"AUTOFACTURAR", "La ventana «Generar Facturas» (AUTOFACTURAR) todavía no está disponible"},
    {"FUNCIONES_FACTURAS", "La ventana «Facturas» (FUNCIONES_FACTURAS) todavía no está disponible"},
    {"GENERAR_LIQUIDACIONES",
     "La ventana «Generador de liquidaciones» (GENERAR_LIQUIDACIONES) todavía no está disponible"},
};

TEST_F(LaunchersTest, GridLaunchersShowTheWindowModallyFreeItAndRefreshOnOk) {
  SetCentre(1);
  for (const GridCase& c : kGridLaunchers) {
    SCOPED_TRACE(c.procedure);
    const QString procedure = QString::fromUtf8(c.procedure);
    // Emptying the registry first makes the missing-window message below reachable for each
    // procedure.
    ProcessWindows::Clear();

    // Without a grid: nothing, even without a window.
    Parametres().DeleteParam(PRM::DBGrid);
    // Without a grid, the run is expected to return quietly even though no window is registered.
    Run(procedure);
    Parametres().SetObject(PRM::DBGrid, grid.get());
    EXPECT_EQ(Message([&] { Run(procedure); }), QString::fromUtf8(c.unavailable));

    for (bool ok : {false, true}) {
      log = WindowLog();
      // Taken before a student is added and the query is left unrefreshed, so the count grows by
      // one only if the launcher re-runs the query, which is expected only when the window answers
      // OK.
      const int rowsBefore = query->DataSet()->RecordCount();
      AddStudent(QStringLiteral("Nuevo"));
      Factory(procedure, ok);
      Run(procedure);
      EXPECT_EQ(log.built, 1);
      EXPECT_EQ(log.shown, 1);
      EXPECT_EQ(log.freed, 1);
      EXPECT_EQ(log.launch.procedure, procedure);
      EXPECT_EQ(log.launch.context.grid, grid.get());
      EXPECT_EQ(log.launch.context.query, query.get());
      EXPECT_EQ(query->DataSet()->RecordCount(), ok ? rowsBefore + 1 : rowsBefore) << "ok=" << ok;
      // Brings the query up to date, so the next pass counts from the student just added.
      query->RefrescaSQL();
    }
  }
}

// The SMS window gets the procedure's arguments: table, ID, name, phone, further fields.
TEST_F(LaunchersTest, TheSmsWindowGetsTheProceduresArguments) {
  Parametres().SetObject(PRM::DBGrid, grid.get());
  const QStringList values{QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
                           QStringLiteral("NombreCompletoT01"), QStringLiteral("Telf1T01"),
                           QStringLiteral("CodigoT01, NIFT01")};
  // `PRM::Argument(1)` to `PRM::Argument(5)` must reach the window under the same keys, unchanged.
  for (int n = 1; n <= 5; ++n) Parametres().AddParam(PRM::Argument(n), values[n - 1]);
  Factory(QStringLiteral("FormularioEnviarSMS"), false);
  Run(QStringLiteral("FormularioEnviarSMS"));
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(log.launch.context.grid, grid.get());
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(log.launch.arguments.value(PRM::Argument(n)).toString(), values[n - 1]);
}

struct AttendanceCase {
  const char* procedure;
  bool removing;
  const char* empty;
};

const AttendanceCase kAttendance[] = {
    {"FALTAS_NUEVA_FALTA", false, "No existe ningún grupo para poder asignar la falta"},
    {"FALTAS_BORRA_FALTA", true, "No existe ningún grupo para poder quitar la falta"},
};

TEST_F(LaunchersTest, AttendanceLaunchersOpenTheWindowOnTheCallingEnrolment) {
  auto enrolments = OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas"), 186);
  Parametres().SetObject(PRM::TQuerySQL, enrolments.get());
  for (const AttendanceCase& c : kAttendance) {
    SCOPED_TRACE(c.procedure);
    const QString procedure = QString::fromUtf8(c.procedure);
    // With the table emptied and the query refreshed, the launcher refuses with the group message
    // and builds no window.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T02Matriculas"));
    enrolments->RefrescaSQL();
    Factory(procedure, false);
    EXPECT_EQ(Message([&] { Run(procedure); }), QString::fromUtf8(c.empty));
    EXPECT_EQ(log.built, 0);

    const int enrolment = Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                                 {QStringLiteral("NMatriculaT02")}, {QStringLiteral("M-7")});
    enrolments->RefrescaSQL();
    const TDateTime day = DayDate::Encode(2024, 3, 11);
    Parametres().AddParam(QStringLiteral("PRMFechaIntroduccionFaltas"), day);
    // M-8 is inserted after this count without a refresh, so the enrolment passed must be M-7, the
    // only row the query holds at launch.
    const int rowsBefore = enrolments->DataSet()->RecordCount();
    Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
           {QStringLiteral("NMatriculaT02")}, {QStringLiteral("M-8")});
    Run(procedure);
    EXPECT_EQ(log.built, 1);
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(log.launch.arguments.value(AttendanceCores::kEnrolmentArgument).toInt(), enrolment);
    EXPECT_EQ(log.launch.arguments.value(AttendanceCores::kDateArgument).toDouble(), day);
    EXPECT_EQ(log.launch.arguments.value(AttendanceCores::kRemovingArgument).toBool(), c.removing);
    EXPECT_EQ(log.launch.context.query, enrolments.get());
    // Re-run even though the window closed without OK.
    EXPECT_EQ(enrolments->DataSet()->RecordCount(), rowsBefore + 1);

    // Without the date parameter: now.
    Parametres().DeleteParam(QStringLiteral("PRMFechaIntroduccionFaltas"));
    const TDateTime before = DayDate::Now();
    Run(procedure);
    const double date = log.launch.arguments.value(AttendanceCores::kDateArgument).toDouble();
    // The date must fall between the times read just before and just after the run.
    EXPECT_GE(date, before);
    EXPECT_LE(date, DayDate::Now());

    ProcessWindows::Clear();
    log = WindowLog();
    EXPECT_EQ(
        Message([&] { Run(procedure); }),
        QStringLiteral("La ventana «Faltas de Asistencia» (%1) todavía no está disponible").arg(procedure));
  }
  Parametres().DeleteParam(PRM::TQuerySQL);
  // With no calling query the procedure neither throws nor needs a window, since the registry was
  // just cleared.
  Run(QStringLiteral("FALTAS_NUEVA_FALTA"));  // no calling query: nothing
}

struct DuplicationCase {
  const char* procedure;
  const char* table;
  const char* keyField;
  const char* codeField;
  const QString& argument;
  const char* empty;
};

const DuplicationCase kDuplication[] = {
    {"DUPLICAR_CURSO", "T03Cursos", "IDCursoT03", "CodigoT03", SchoolProcesses::kCourseArgument,
     "No hay ningún curso que duplicar"},
    {"DUPLICAR_GRUPO", "T05Grupos", "IDGrupoT05", "CodigoT05", SchoolProcesses::kGroupArgument,
     "No hay ningún grupo que duplicar"},
};

TEST_F(LaunchersTest, DuplicationOpensTheWindowOnTheCallingRecordAndRefreshesAfterADuplication) {
  for (const DuplicationCase& c : kDuplication) {
    SCOPED_TRACE(c.procedure);
    const QString procedure = QString::fromUtf8(c.procedure);
    const QString table = QString::fromLatin1(c.table);
    auto list = OpenQuery(QStringLiteral("SELECT * FROM ") + table, 0);
    Parametres().SetObject(PRM::TQuerySQL, list.get());
    Parametres().SetObject(PRM::DataSet, list->DataSet());
    log = WindowLog();
    Factory(procedure, false);
    // An empty list gives the message and builds no window.
    EXPECT_EQ(Message([&] { Run(procedure); }), QString::fromUtf8(c.empty));
    EXPECT_EQ(log.built, 0);

    const int key = Insert(table, QString::fromLatin1(c.keyField), {QString::fromLatin1(c.codeField)},
                           {QStringLiteral("A")});
    list->RefrescaSQL();
    for (bool ok : {false, true}) {
      log = WindowLog();
      Factory(procedure, ok);
      // A second row with the same code is added without refreshing, so the row count rises only
      // when OK makes the launcher refresh, and the argument must still be the key of the first
      // row.
      Insert(table, QString::fromLatin1(c.keyField), {QString::fromLatin1(c.codeField)},
             {QStringLiteral("A")});
      const int rowsBefore = list->DataSet()->RecordCount();
      Run(procedure);
      EXPECT_EQ(log.shown, 1);
      EXPECT_EQ(log.launch.arguments.value(c.argument).toInt(), key);
      EXPECT_EQ(list->DataSet()->RecordCount(), ok ? rowsBefore + 1 : rowsBefore) << "ok=" << ok;
      // Refreshes the list so the next pass counts the row just added.
      list->RefrescaSQL();
    }
  }
}

}  // namespace
