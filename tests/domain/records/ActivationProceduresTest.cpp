// The activation buttons' procedures around the cascades, and the controls of the
// data forms that follow a record's active flag.

#include <sqlite3.h>

#include <QStringList>
#include <map>
#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "domain/records/ActivationControls.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/NativeHandle.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Fixture on SchoolFixture that runs the activation procedures against a fresh school, with
// scripted dialog answers and a registered calling query.
class ActivationProceduresTest : public SchoolFixture {
protected:
  ActivationProceduresTest() {
    // The title set here is what the first question's title is compared with; the destructor sets
    // it back to empty for later tests.
    Dialogs::SetAppTitle(QStringLiteral("Luma Pro"));
    NewSchool();
  }
  ~ActivationProceduresTest() override { Dialogs::SetAppTitle(QString()); }

  // A centre with a course, a group with its teacher, a student enrolled in it, and
  // concepts of the course and of the enrolment.
  void NewSchool() {
    centre = Centre();
    course = Course(centre);
    ReportCard(course);
    teacher = Teacher(centre);
    group = Group(centre, course);
    // The UPDATE has no WHERE, so when NewSchool runs again every existing group, older ones
    // included, points to the newest teacher.
    db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET IDProfesorT05=%1").arg(teacher));
    student = Student(centre);
    enrolment = Enrolment(centre, group, student);
    Concept(centre, course, 0, 0);
    Concept(centre, 0, 0, enrolment);
  }

  // The calling query of a procedure, on one record.
  TSQLDataSet& Calling(const QString& table, const QString& key, int id, int dataObject) {
    // The query is kept in a member so the dataset returned below outlives this call; a later
    // Calling replaces it and ends that reference.
    query = OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE %2=%3").arg(table, key).arg(id), dataObject);
    // Registered as the PRM::TQuerySQL parameter; the tests then check that the procedure acted on
    // this record and reran this query.
    Parametres().SetObject(PRM::TQuerySQL, query.get());
    return *query->DataSet();
  }

  // Every row of every table, as text.
  QStringList Dump() {
    QStringList rows;
    // The dump goes through the raw SQLite handle, outside the db layer, so it captures exactly
    // what was committed.
    sqlite3* handle = NativeHandle(db);
    QStringList tables;
    sqlite3_stmt* statement = nullptr;
    // Table names are read in name order and the statement finalized before the same statement
    // variable is reused for each table's rows.
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
      tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    for (const QString& table : tables) {
      sqlite3_prepare_v2(handle, QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8().constData(), -1,
                         &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        QString row = table;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
          // NULL is written as "<null>" so it cannot compare equal to an empty text.
          row += QLatin1Char('|') + (text != nullptr ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        rows << row;
      }
      sqlite3_finalize(statement);
    }
    return rows;
  }

  // Runs the procedure with no caller and no arguments; the check passes only if an Exception with
  // exactly this message is thrown, and a normal return adds a failure.
  void RunExpectingError(const QString& procedure, const QString& message) {
    try {
      app.Procedures().ExecuteProcedure(procedure, nullptr, {});
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }

  // Answers are queued with Answer and consumed in order, one per question; questions records each
  // question asked, with its text, title, icon, buttons and default.
  ScriptedDialogs::Scope dialogs;
  std::unique_ptr<TQuerySQL> query;
  // All ids stay 0 until the constructor's NewSchool fills them.
  int centre = 0, course = 0, teacher = 0, group = 0, student = 0, enrolment = 0;
};

struct TProcedureCase {
  const char* procedure;
  const char* table;
  const char* key;
  const char* flag;
  int dataObject;
  const char* question;  // the last line of the deactivation question
};

// One row per activation procedure, each with the table, key and flag it changes, the data object
// of its calling query, and the closing line of its warning.
const TProcedureCase kProcedures[] = {
    {"CAMBIO_ACTIVO_CENTRO", "T20Centros", "IDCentroT20", "ActivoT20", DataObjects::kCentros,
     "¿Desea continuar y DESACTIVAR el centro?"},
    {"CAMBIO_ACTIVO_CURSO", "T03Cursos", "IDCursoT03", "ActivoT03", DataObjects::kCursos,
     "¿Desea continuar y DESACTIVAR el curso?"},
    {"CAMBIO_ACTIVA_CLASE", "T05Grupos", "IDGrupoT05", "ActivoT05", DataObjects::kGrupos,
     "¿Desea continuar y DESACTIVAR el grupo?"},
    {"CAMBIO_ACTIVA_MATRICULA", "T02Matriculas", "IDMatriculaT02", "ActivaT02", DataObjects::kMatriculas,
     "¿Desea continuar y DESACTIVAR la matrícula?"},
    {"CAMBIO_ACTIVO_PROFESOR", "T04Profesores", "IDProfesorT04", "ActivoT04", DataObjects::kProfesores,
     "¿Desea continuar y DESACTIVAR el profesor?"},
    {"CAMBIO_ACTIVO_ALUMNO", "T01Alumnos", "IDAlumnoT01", "ActivoT01", DataObjects::kAlumnos,
     "¿Desea continuar y DESACTIVAR el Alumno?"},
};

// Three runs per procedure: No to the warning changes nothing; Yes then No to the confirmation
// aborts with everything rolled back; Yes twice keeps the deactivation.
TEST_F(ActivationProceduresTest, NoToEitherQuestionLeavesTheDatabaseAsItWasAndYesToBothKeepsTheChange) {
  for (const TProcedureCase& c : kProcedures) {
    SCOPED_TRACE(c.procedure);
    NewSchool();
    // Picks the id of this case's record from the data object; .at throws if a data object were
    // missing from the map.
    const int id =
        std::map<int, int>{{DataObjects::kCentros, centre},     {DataObjects::kCursos, course},
                           {DataObjects::kGrupos, group},       {DataObjects::kMatriculas, enrolment},
                           {DataObjects::kProfesores, teacher}, {DataObjects::kAlumnos, student}}
            .at(c.dataObject);
    const QString procedure = QString::fromUtf8(c.procedure);
    const QString flag = QString::fromUtf8(c.flag);
    TSQLDataSet& record = Calling(QString::fromUtf8(c.table), QString::fromUtf8(c.key), id, c.dataObject);
    // The snapshot is taken after NewSchool and Calling, so it already includes this iteration's
    // new school.
    const QStringList before = Dump();

    dialogs->questions.clear();
    dialogs->Answer(dbNo);
    Run(procedure);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    const ScriptedDialogs::Question& first = dialogs->questions[0];
    // The warning starts with "ATENCIÓN:" and ends with the case's question, carries the
    // application title and a warning icon, and offers Yes and No with No as default.
    EXPECT_TRUE(first.text.startsWith(QStringLiteral("ATENCIÓN:\n\n"))) << first.text.toStdString();
    EXPECT_TRUE(first.text.endsWith(QString::fromUtf8(c.question))) << first.text.toStdString();
    EXPECT_EQ(first.title, QStringLiteral("Luma Pro"));
    EXPECT_EQ(first.icon, TDialogIcon::Warning);
    EXPECT_EQ(first.buttons, dbYes | dbNo);
    EXPECT_EQ(first.defaultButton, dbNo);
    EXPECT_EQ(Dump(), before);

    dialogs->questions.clear();
    dialogs->Answer(dbYes);
    dialogs->Answer(dbNo);
    // Called directly instead of through Run because declining the confirmation ends the procedure
    // with EAbort and no message.
    EXPECT_THROW(app.Procedures().ExecuteProcedure(procedure, nullptr, {}), EAbort);  // silent
    ASSERT_EQ(dialogs->questions.size(), 2u);
    const ScriptedDialogs::Question& last = dialogs->questions[1];
    // The confirmation comes after the work ran, carries no title and an information icon.
    EXPECT_EQ(last.text, QStringLiteral("El proceso ha finalizado correctamente\n\n¿Aceptar el proceso?"));
    EXPECT_EQ(last.title, QString());
    EXPECT_EQ(last.icon, TDialogIcon::Information);
    EXPECT_EQ(last.buttons, dbYes | dbNo);
    EXPECT_EQ(Dump(), before);
    // An equal dump together with a depth of 0 shows the work ran inside a transaction that was
    // rolled back and closed.
    EXPECT_EQ(db.TransactionDepth(), 0);

    dialogs->Answer(dbYes);
    dialogs->Answer(dbYes);
    Run(procedure);
    EXPECT_NE(Dump(), before);
    // The calling query was run again.
    EXPECT_FALSE(record.FieldByName(flag).AsBoolean());
    EXPECT_FALSE(Field(QString::fromUtf8(c.table), flag, QString::fromUtf8(c.key), id).toBool());
  }
}

TEST_F(ActivationProceduresTest, TheFlagCannotChangeWhileTheRecordIsBeingEdited) {
  TSQLDataSet& record =
      Calling(QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03"), course, DataObjects::kCursos);
  // Putting the calling dataset in edit mode is enough for the procedure to refuse before it asks
  // any question.
  record.Edit();
  RunExpectingError(
      QStringLiteral("CAMBIO_ACTIVO_CURSO"),
      QStringLiteral("No puede modificar el estado de activo si está modificando el registro\n\n"
                     "Primero debe aceptar o cancelar las modificaciones"));
  EXPECT_TRUE(dialogs->questions.empty());
}

// Every enrolment is made inactive first, so the procedure asks to ACTIVATE; after the Yes the
// parent check throws and the database stays as it was.
TEST_F(ActivationProceduresTest, AnEnrolmentUnderAnInactiveGroupOrStudentIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* setup;
    QString message;
  };
  const Case cases[] = {
      {"group", "UPDATE T05Grupos SET ActivoT05=0",
       QStringLiteral("El grupo no está Activo, no puede realizar cambios")},
      {"student", "UPDATE T01Alumnos SET ActivoT01=0",
       QStringLiteral("El alumno no está Activo, no puede realizar cambios")},
  };
  db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET ActivaT02=0"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both parents are set active again at the start of each case, so exactly one of them is
    // inactive when the procedure runs.
    db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET ActivoT05=1"));
    db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET ActivoT01=1"));
    db.ExecuteSQL(QString::fromUtf8(c.setup));
    Calling(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"), enrolment,
            DataObjects::kMatriculas);
    const QStringList before = Dump();
    dialogs->questions.clear();
    // Only one answer is queued: the error is thrown before a second question would be asked.
    dialogs->Answer(dbYes);
    RunExpectingError(QStringLiteral("CAMBIO_ACTIVA_MATRICULA"), c.message);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_TRUE(
        dialogs->questions[0].text.endsWith(QStringLiteral("¿Desea continuar y ACTIVAR la matrícula?")));
    EXPECT_EQ(Dump(), before);
  }
}

// --- The controls of the forms ---

class ActivationControlsTest : public SchoolFixture {
protected:
  // Loads the application file, which Open needs to build forms by node.
  ActivationControlsTest() { LoadApplicationFile(); }

  // ObreComponent returns a raw pointer; the unique_ptr makes each test own and destroy its form.
  std::unique_ptr<TZULForm> Open(int node) { return std::unique_ptr<TZULForm>(app.ObreComponent(node)); }
  static TZULControl* Control(TZULForm& form, const char* name) {
    TZULControl* control = form.FindControl(QString::fromUtf8(name));
    // A missing control is reported with its name as a non-fatal failure, and the null pointer is
    // still returned.
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
};

// Course A is created active and B inactive; the steps move the courses dataset through edit,
// cancel, navigation and insert and check the button caption, the button's enabling, and the
// enabling of a data control and of a nested one.
TEST_F(ActivationControlsTest, TheButtonOffersTheChangeAndTheDataOfAnInactiveRecordIsReadOnly) {
  const int centre = Centre();
  Course(centre, QStringLiteral("A"), true);
  Course(centre, QStringLiteral("B"), false);
  const auto form = Open(DataObjects::Node::kCursos);
  TSQLDataSet& courses = *form->DataSet();
  TZULControl* button = Control(*form, "ZULsbAltaBaja");
  TZULControl* description = Control(*form, "ZULdbeDescripcion");
  TZULControl* inner = Control(*form, "ZULdtInicioCurso");  // inside a panel of the data panel

  struct Step {
    const char* name;
    std::function<void()> action;
    const char* caption;
    bool buttonEnabled;
    bool dataEnabled;
  };
  // Steps are cumulative, each acting on the state the previous one left; "inactive" uses Next to
  // reach course B, which the expected caption shows is the inactive one.
  const Step steps[] = {
      {"active", [] {}, "Dar de Baja", true, true},
      {"active, edited", [&] { courses.Edit(); }, "Dar de Baja", false, true},
      {"active, cancelled", [&] { courses.Cancel(); }, "Dar de Baja", true, true},
      {"inactive", [&] { courses.Next(); }, "Dar de Alta", true, false},
      {"new", [&] { courses.Append(); }, "Dar de Baja", false, true},
      {"new, inactive",
       [&] {
         // Changing the flag on a new row is followed by an explicit Refresh call; the caption
         // then offers "Dar de Alta" while the data stays editable and the button disabled during
         // the insert.
         courses.FieldByName(QStringLiteral("ActivoT03")).SetValue(false);
         ActivationControls::Refresh(*form, courses, TEntidadActiva::Curso);
       },
       "Dar de Alta", false, true},
      {"back",
       [&] {
         // Cancel discards the new row and First returns to the active course, restoring the first
         // step's state.
         courses.Cancel();
         courses.First();
       },
       "Dar de Baja", true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.action();
    EXPECT_EQ(button->Caption(), QString::fromUtf8(s.caption));
    EXPECT_EQ(button->Enabled(), s.buttonEnabled);
    EXPECT_EQ(description->Enabled(), s.dataEnabled);
    EXPECT_EQ(inner->Enabled(), s.dataEnabled);
  }
}

// The student code control is enabled on a stored student, disabled while a new one is being
// appended, and enabled again after Cancel.
TEST_F(ActivationControlsTest, TheStudentCodeIsTypedOnlyOnStoredStudents) {
  Student(Centre());
  const auto form = Open(DataObjects::Node::kAlumnos);
  TZULControl* code = Control(*form, "ZULdbeCodigoAlumno");
  EXPECT_TRUE(code->Enabled());
  form->DataSet()->Append();
  EXPECT_FALSE(code->Enabled());
  form->DataSet()->Cancel();
  EXPECT_TRUE(code->Enabled());
}

// Two enrolments of the same student give the dataset a second record; for each tick state the box
// is set on the first record, the dataset moves on, and the panel's visibility must match the tick
// before returning with First.
TEST_F(ActivationControlsTest, TheEnrolmentsPaymentPanelFollowsItsBox) {
  const int centre = Centre();
  const int student = Student(centre);
  Enrolment(centre, 0, student);
  Enrolment(centre, 0, student);
  const auto form = Open(DataObjects::Node::kMatriculas);
  TZULControl* box = Control(*form, "ZULdbcbDatosCobroEnMatricula");
  TZULControl* panel = Control(*form, "ZULpnlDatosCobroMatricula");
  for (const bool ticked : {true, false}) {
    box->SetChecked(ticked);
    form->DataSet()->Next();
    EXPECT_EQ(panel->Visible(), ticked);
    form->DataSet()->First();
  }
}

}  // namespace
