// lumatool record add/set/delete/activate/deactivate: the record goes through its
// table's data form with every rule of the form (numbering, names, questions,
// cascades), questions are answered from the command line, and a refusal or a No
// leaves the file as it was.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// SetUp builds a master file with one centre, course, group, student and enrolment, all active and
// each key 1 in its fresh table. The cases below name them by that key.
class RecordFormCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    Exec(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ActivoT20) VALUES "
                       "('N1', 'Academia Norte', TRUE)"));
    Exec(QStringLiteral("INSERT INTO T03Cursos (IDCentroT03, CodigoT03, ActivoT03) VALUES (1, 'C1', TRUE)"));
    Exec(
        QStringLiteral("INSERT INTO T05Grupos (IDCentroT05, IDCursoT05, CodigoT05, NombreT05, ActivoT05) "
                       "VALUES (1, 1, 'G1', 'Grupo 1', TRUE)"));
    Exec(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, ActivoT01) "
                       "VALUES (1, 7, 'Luis', 'Gil', TRUE)"));
    Exec(
        QStringLiteral("INSERT INTO T02Matriculas (IDCentroT02, IDGrupoT02, IDAlumnoT02, NMatriculaT02, "
                       "ActivaT02) VALUES (1, 1, 1, '7', TRUE)"));
  }

  // Writes through a TDataBaseZUL that exists only inside this call, separate from any lumatool
  // run.
  void Exec(const QString& sql) {
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(sql);
  }

  // Returns the second output line, the first row after the header, with its columns
  // tab-separated. It is empty when the query gives no rows.
  QString Value(const QString& sql) {
    const ToolResult r = RunLumatool({QStringLiteral("sql"), file, sql});
    return r.out.section(QLatin1Char('\n'), 1, 1);  // the first row after the header
  }

  // Turns a list such as add TABLE fields into record add FILE TABLE fields, with the file
  // inserted right after the subcommand.
  ToolResult Record(QStringList args) {
    args.insert(1, file);
    args.prepend(QStringLiteral("record"));
    return RunLumatool(args);
  }

  // Joins the sql output of every table the cases could touch, the parameters table included, so
  // any change to them makes two dumps differ.
  QString Dump() {
    QString text;
    for (const char* table : {"T01Alumnos", "T02Matriculas", "T03Cursos", "T05Grupos", "T11Incidencias",
                              "T14ConceptosMatricula", "T99ParametrosAplicacion"})
      text += RunLumatool(
                  {QStringLiteral("sql"), file, QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table)})
                  .out;
    return text;
  }

  TempDir dir;
  QString file;
};

TEST_F(RecordFormCommandsTest, AddAndSetRunTheFormsRules) {
  // Choosing N1 first makes it the current centre. Without that, add is refused, as the first
  // refusal case shows.
  ASSERT_EQ(RunLumatool({QStringLiteral("centre"), file, QStringLiteral("N1")}).status, 0);
  const ToolResult added =
      Record({QStringLiteral("add"), QStringLiteral("T01Alumnos"), QStringLiteral("IDCentroT01=1"),
              QStringLiteral("NombreT01=Ana"), QString::fromUtf8("ApellidosT01=Pérez"),
              QStringLiteral("FechaNacT01=03/04/2010")});
  ASSERT_EQ(added.status, 0) << added.err.toStdString();
  // add prints only the new record's key, which the later queries use.
  const QString key = added.out.trimmed();
  // The test sets neither NombreCompletoT01 nor CodigoT01. The form fills in surname, comma, name,
  // and gives code 1 even though the existing student has 7.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT NombreCompletoT01, CodigoT01 FROM T01Alumnos WHERE IDAlumnoT01=") + key),
      QString::fromUtf8("Pérez, Ana\t1"));

  // Changing only the name must still make the form recompute the full name.
  const ToolResult set =
      Record({QStringLiteral("set"), QStringLiteral("T01Alumnos"), key, QStringLiteral("NombreT01=Eva")});
  ASSERT_EQ(set.status, 0) << set.err.toStdString();
  EXPECT_EQ(Value(QStringLiteral("SELECT NombreCompletoT01 FROM T01Alumnos WHERE IDAlumnoT01=") + key),
            QString::fromUtf8("Pérez, Eva"));
}

TEST_F(RecordFormCommandsTest, RefusalsLeaveTheFileAsItWas) {
  struct Case {
    QStringList args;
    QString error;
  };
  // Each case must exit 1 with its message. The impossible date has no expected text, so that case
  // checks only the status and the unchanged file. deactivate on a centre with no --yes or --no
  // fails because the form's question gets no answer.
  const std::vector<Case> cases = {
      // No current centre: a new student is refused.
      {{QStringLiteral("add"), QStringLiteral("T01Alumnos"), QStringLiteral("NombreT01=Ana")},
       QString::fromUtf8("No ha seleccionado ningún CENTRO")},
      {{QStringLiteral("set"), QStringLiteral("T01Alumnos"), QStringLiteral("99"),
        QStringLiteral("NombreT01=X")},
       QString::fromUtf8("No existe ningún registro con la clave 99")},
      {{QStringLiteral("set"), QStringLiteral("T01Alumnos"), QStringLiteral("1"),
        QStringLiteral("NoHayT01=X")},
       QString::fromUtf8("no tiene el campo «NoHayT01»")},
      {{QStringLiteral("set"), QStringLiteral("T01Alumnos"), QStringLiteral("1"),
        QStringLiteral("ActivoT01=quizá")},
       QString::fromUtf8("no es un valor de sí o no")},
      {{QStringLiteral("set"), QStringLiteral("T01Alumnos"), QStringLiteral("1"),
        QStringLiteral("FechaNacT01=31/02/2010")},
       QString()},
      {{QStringLiteral("activate"), QStringLiteral("T03Cursos"), QStringLiteral("1")},
       QString::fromUtf8("ya está activo")},
      {{QStringLiteral("deactivate"), QStringLiteral("T20Centros"), QStringLiteral("1")},
       QString::fromUtf8("No hay respuesta para la pregunta")},
      {{QStringLiteral("deactivate"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
        QStringLiteral("--no")},
       QString::fromUtf8("Operación cancelada")},
      {{QStringLiteral("delete"), QStringLiteral("T02Matriculas"), QStringLiteral("1"),
        QStringLiteral("--no")},
       QString::fromUtf8("Operación cancelada")},
  };
  // Dumped once, so every case is compared against the same state, and a case that wrote would
  // also make the cases after it fail.
  const QString before = Dump();
  for (const Case& c : cases) {
    const ToolResult r = Record(c.args);
    EXPECT_EQ(r.status, 1) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    EXPECT_EQ(Dump(), before) << c.args.join(QLatin1Char(' ')).toStdString();
  }
}

TEST_F(RecordFormCommandsTest, ActivationRunsTheCascadeOnYes) {
  const ToolResult off = Record({QStringLiteral("deactivate"), QStringLiteral("T03Cursos"),
                                 QStringLiteral("1"), QStringLiteral("--yes")});
  ASSERT_EQ(off.status, 0) << off.err.toStdString();
  // With --yes, deactivating the course also deactivates its group and enrolment. The cross join
  // of the three one-row tables reads all three in a single row.
  EXPECT_EQ(Value(QStringLiteral(
                "SELECT ActivoT03, ActivoT05, ActivaT02 FROM T03Cursos, T05Grupos, T02Matriculas")),
            QStringLiteral("False\tFalse\tFalse"));
  // Deactivated, then activated with both questions answered in order.
  const ToolResult on = Record({QStringLiteral("activate"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
                                QStringLiteral("--answers"), QStringLiteral("S,S")});
  ASSERT_EQ(on.status, 0) << on.err.toStdString();
  // Answering S,S brings the course back active while the group stays inactive.
  EXPECT_EQ(Value(QStringLiteral("SELECT ActivoT03, ActivoT05 FROM T03Cursos, T05Grupos")),
            QStringLiteral("True\tFalse"));
}

TEST_F(RecordFormCommandsTest, DeletingACourseTakesTheWindowsChoice) {
  const ToolResult none = Record(
      {QStringLiteral("delete"), QStringLiteral("T03Cursos"), QStringLiteral("1"), QStringLiteral("--yes")});
  // A course delete needs an --option for its groups. --yes alone is a usage error, 2, and the
  // message names the choice.
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(none.err.contains(QStringLiteral("Borrar también los grupos del curso")))
      << none.err.toStdString();

  // Option 2 deletes the course but keeps its group with no course, and the enrolment under that
  // group stays.
  const ToolResult keep = Record({QStringLiteral("delete"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
                                  QStringLiteral("--option"), QStringLiteral("2"), QStringLiteral("--yes")});
  ASSERT_EQ(keep.status, 0) << keep.err.toStdString();
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM T03Cursos")), QStringLiteral("0"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM T05Grupos WHERE IDCursoT05 IS NULL")),
            QStringLiteral("1"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM T02Matriculas")), QStringLiteral("1"));
}

TEST_F(RecordFormCommandsTest, MalformedCommandLinesAreUsageErrors) {
  // Malformed lines: no field, a field without =, set with no change, delete without a key,
  // --option on students, option 3 on groups, a bad answer, --yes together with --no, and an
  // unknown flag. Each must exit 2 with the record usage and change nothing.
  const std::vector<QStringList> cases = {
      {QStringLiteral("add"), QStringLiteral("T01Alumnos")},
      {QStringLiteral("add"), QStringLiteral("T01Alumnos"), QStringLiteral("NombreT01")},
      {QStringLiteral("set"), QStringLiteral("T01Alumnos"), QStringLiteral("1")},
      {QStringLiteral("delete"), QStringLiteral("T01Alumnos")},
      {QStringLiteral("delete"), QStringLiteral("T01Alumnos"), QStringLiteral("1"),
       QStringLiteral("--option"), QStringLiteral("1")},
      {QStringLiteral("delete"), QStringLiteral("T05Grupos"), QStringLiteral("1"), QStringLiteral("--option"),
       QStringLiteral("3")},
      {QStringLiteral("activate"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
       QStringLiteral("--answers"), QStringLiteral("S,quizá")},
      {QStringLiteral("deactivate"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
       QStringLiteral("--yes"), QStringLiteral("--no")},
      {QStringLiteral("activate"), QStringLiteral("T03Cursos"), QStringLiteral("1"),
       QStringLiteral("--force")},
  };
  const QString before = Dump();
  for (const QStringList& args : cases) {
    const ToolResult r = Record(args);
    EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("lumatool record add"))) << r.err.toStdString();
  }
  EXPECT_EQ(Dump(), before);
}

// A file made by the lite edition's program runs the lite rules: deactivating a
// student leaves no incident there.
TEST_F(RecordFormCommandsTest, TheFilesEditionChoosesTheRules) {
  // A second student, key 2, since the lite case deactivates key 1 and that student could not be
  // deactivated again.
  Exec(
      QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, ActivoT01) "
                     "VALUES (1, 8, 'Eva', 'Sanz', TRUE)"));
  const struct {
    const char* appName;
    const char* student;
    const char* incidents;
  } cases[] = {{"ZUL Lumaresca LITE", "1", "0"}, {"ZUL Lumaresca EXT", "2", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appName);
    // The edition is taken from TZULVersionInfo in the file, which is rewritten before each run.
    Exec(QStringLiteral("UPDATE TZULVersionInfo SET NombreAplicacion='%1'").arg(QLatin1String(c.appName)));
    const ToolResult off = Record({QStringLiteral("deactivate"), QStringLiteral("T01Alumnos"),
                                   QLatin1String(c.student), QStringLiteral("--yes")});
    ASSERT_EQ(off.status, 0) << off.err.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT ActivoT01 FROM T01Alumnos WHERE IDAlumnoT01=") +
                    QLatin1String(c.student)),
              QStringLiteral("False"));
    // The lite rules leave no incident for the deactivated student; the other edition leaves one.
    EXPECT_EQ(Value(QStringLiteral("SELECT Count(*) FROM T11Incidencias WHERE IDAlumnoT11=") +
                    QLatin1String(c.student)),
              QLatin1String(c.incidents));
  }
}

}  // namespace
