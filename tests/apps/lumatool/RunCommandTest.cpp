// lumatool run: a process and a registered procedure run headless on a company file,
// the answers of the command line in place of the person, and the command lines it
// refuses.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "apps/lumatool/RunCommand.h"
#include "apps/lumatool/ToolDialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// The student's stored IBAN, with two spaces where its check digits go and no BIC; the bank-data
// check leaves it exactly so unless its question is answered yes.
const QString kBlankDigits = QStringLiteral("ES  21000418450200051332");
// What that IBAN becomes once the check applies its changes: the same account with the check
// digits filled in.
const QString kConverted = QStringLiteral("ES9121000418450200051332");
// The whole standard-error text, once trimmed, of a run whose question got no answer; it quotes
// the question and names the three options that could have answered it.
const QString kQuestion = QStringLiteral(
    "No hay respuesta para la pregunta «¿Procesar los cambios de los datos bancarios?» (indique --yes, --no "
    "o "
    "--answers)");

// Each test gets its own company file in a fresh temporary directory, holding one student (code 1)
// with the blank-digit IBAN and an empty BIC, and one centre 'N'.
class RunCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    WriteMasterFile(file);
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, NombreCompletoT01, IBANT01, BICT01) "
                                 "VALUES (1, 'Ana Ruiz', '%1', '')")
                      .arg(kBlankDigits));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N', 'Norte')"));
  }

  ToolResult Run(const QStringList& tail) {
    return RunLumatool(QStringList{QStringLiteral("run"), file} + tail);
  }

  // The student's bank data and whether the database is marked as converted.
  QString Stored() {
    TDataBaseZUL db;
    // Opened read-only so that reading the result back cannot itself change what is stored.
    db.Open(file, TOpenMode::ReadOnly);
    // The fixture stores a single student, so the first row is always that student.
    auto row = db.GetTSQLDataSet(QStringLiteral("SELECT IBANT01, BICT01 FROM T01Alumnos"));
    row->Open();
    TParametrosApp& params = ParametrosApp(db);
    // Yields "IBAN/BIC", plus " convertida" when the conversion flag is set; a missing flag counts
    // as false, so the untouched fixture reads as kBlankDigits followed by "/".
    return row->Fields(0).AsString() + QLatin1Char('/') + row->Fields(1).AsString() +
           (params.GetBoolean(QStringLiteral("ACTUALIZADA_V_BBDD_IBAN_1"), false)
                ? QStringLiteral(" convertida")
                : QString());
  }

  TempDir dir;
  QString file;
};

// The cases share one company file and run in order, so the only case that applies the changes
// must stay last; the earlier ones rely on finding the data still unchanged.
TEST_F(RunCommandTest, TheBankDataCheckListsOrAppliesAsTheAnswerSays) {
  const QString unchanged = kBlankDigits + QLatin1Char('/');
  const struct {
    QStringList options;
    int status;
    const char* error;
    QString stored;
  } cases[] = {
      {{}, 1, "question", unchanged},
      {{QStringLiteral("--no")}, 0, "", unchanged},
      {{QStringLiteral("--answers"), QStringLiteral("no")}, 0, "", unchanged},
      {{QStringLiteral("--answers"), QStringLiteral("Sí")},
       0,
       "",
       kConverted + QStringLiteral("/CAIXESBBXXX convertida")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
    // The process is named in lower case here and in upper case in the error cases below, so both
    // spellings must be accepted.
    const ToolResult r = Run(QStringList{QStringLiteral("comprobar_datos_sepa")} + c.options);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    // Standard error is empty on success and holds only the unanswered question on failure.
    EXPECT_EQ(r.err.trimmed(), c.status == 0 ? QString() : kQuestion);
    // The report comes first whatever the answer.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Procesados un total de 1 registros con 0 errores.")))
        << r.out.toStdString();
    // The confirmation line appears exactly when the stored data changed, that is only for the
    // answer "Sí".
    EXPECT_EQ(r.out.contains(QStringLiteral("Datos bancarios actualizados.")), c.stored != unchanged);
    EXPECT_EQ(Stored(), c.stored);
  }
}

// The text "1" must arrive as a number: it is read back with GetInteger, whose default of -1 shows
// up when the parameter was not stored.
TEST_F(RunCommandTest, ARegisteredProcedureReadsItsArgumentsAsTyped) {
  const ToolResult r = Run({QStringLiteral("MUESTRA_CENTRO_ACTUAL"), QStringLiteral("PRMIDCentroActual=1")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  TDataBaseZUL db;
  db.Open(file, TOpenMode::ReadOnly);
  TParametrosApp& params = ParametrosApp(db);
  EXPECT_EQ(params.GetInteger(QStringLiteral("PRMIDCentroActual"), -1), 1) << "kept as the current centre";
}

// The stored current centre is the one a settlement is made for; a duplicated course
// is reported by its new key.
TEST_F(RunCommandTest, SettlementsAndDuplicationsRunForTheStoredCentre) {
  {
    // A course priced 12.5 in centre 1, one group of it and one enrolment of the fixture's student
    // since September 2013 give the settlement something to charge.
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T03Cursos (IDCentroT03, CodigoT03, DescripcionT03, ImporteColabT03) "
                       "VALUES (1, 'CU', 'Inglés', 12.5)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T05Grupos (IDCentroT05, IDCursoT05, CodigoT05, NombreT05) VALUES "
                       "(1, 1, 'G', 'Grupo')"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T02Matriculas (IDCentroT02, IDGrupoT02, IDAlumnoT02, FechaAltaT02) "
                       "VALUES (1, 1, 1, #2013-09-01#)"));
  }
  const QStringList settlement{QStringLiteral("GENERAR_LIQUIDACIONES"), QStringLiteral("Fecha=15/03/2014"),
                               QStringLiteral("Año=2014"), QStringLiteral("Meses=2,1")};
  // No current centre is stored yet, so the settlement is refused as a failed run (status 1), not
  // as a wrong command line.
  ToolResult r = Run(settlement);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("No ha seleccionado ningún centro"))) << r.err.toStdString();
  // Storing centre 1 through the registered procedure is what lets the same settlement succeed
  // next.
  ASSERT_EQ(Run({QStringLiteral("MUESTRA_CENTRO_ACTUAL"), QStringLiteral("PRMIDCentroActual=1")}).status, 0);
  r = Run(settlement);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // One line per month, in the order typed ("2,1" gives February before January), each 12.5, so
  // the total is 2 × 12.5 = 25.
  EXPECT_EQ(r.out, QStringLiteral("Liquidación\t1\t1\nLínea\tCU\t2014/02 Inglés\t1\t12.5\t12.5\n"
                                  "Línea\tCU\t2014/01 Inglés\t1\t12.5\t12.5\nTotal\t25\n"));
  // Course 1 is the only one, so its copy gets key 2; Matriculas=0 asks for no enrolments to be
  // copied.
  r = Run({QStringLiteral("DUPLICAR_CURSO"), QStringLiteral("Curso=1"), QStringLiteral("Matriculas=0")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Curso nuevo\t2\nEl curso se ha duplicado según las opciones indicadas\n"));

  // The same cores through their own verbs, and wrong command lines.
  const auto tool = [&](const QStringList& args) { return RunLumatool(args); };
  // The period from 01/02/2014 to 28/02/2014 covers only February: a second settlement (key 2)
  // with a single 12.5 line.
  r = tool({QStringLiteral("settlements"), QStringLiteral("run"), file, QStringLiteral("--from"),
            QStringLiteral("01/02/2014"), QStringLiteral("--to"), QStringLiteral("28/02/2014"),
            QStringLiteral("--date"), QStringLiteral("01/03/2014")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Liquidación\t2\t"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.endsWith(QStringLiteral("Total\t12.5\n"))) << r.out.toStdString();
  // Duplicating course 1 again, now with its groups, yields key 3 after the copy made above.
  r = tool({QStringLiteral("duplicate"), QStringLiteral("course"), file, QStringLiteral("1"),
            QStringLiteral("--groups")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Curso nuevo\t3\nEl curso se ha duplicado según las opciones indicadas\n"));
  // Status 2 marks a command line refused before anything runs: no period, a year alone, an
  // unknown object "group", and a key that is not a number.
  for (const QStringList& wrong :
       {QStringList{QStringLiteral("settlements"), QStringLiteral("run"), file},
        QStringList{QStringLiteral("settlements"), QStringLiteral("run"), file, QStringLiteral("--year"),
                    QStringLiteral("2014")},
        QStringList{QStringLiteral("duplicate"), QStringLiteral("group"), file, QStringLiteral("1"),
                    QStringLiteral("--groups")},
        QStringList{QStringLiteral("duplicate"), QStringLiteral("course"), file, QStringLiteral("uno")}}) {
    EXPECT_EQ(tool(wrong).status, 2) << wrong.join(u' ').toStdString();
  }
}

// An absence is added with its span as typed (reversed here) and stored in order; an
// overlapping one is refused; deleting asks first.
TEST_F(RunCommandTest, AbsencesAreAddedAndDeleted) {
  {
    TDataBaseZUL db;
    db.Open(file);
    // An enrolment with only its centre and student; it gets key 1, the number the absences refer
    // to.
    db.ExecuteSQL(QStringLiteral("INSERT INTO T02Matriculas (IDCentroT02, IDAlumnoT02) VALUES (1, 1)"));
  }
  const QStringList day{QStringLiteral("Matricula=1"), QStringLiteral("Fecha=03/03/2014")};
  // The span is typed backwards (12:00 to 10:00) and is stored and reported from the earlier time
  // to the later.
  ToolResult r = Run(QStringList{QStringLiteral("FALTAS_NUEVA_FALTA")} + day +
                     QStringList{QStringLiteral("Desde=12:00"), QStringLiteral("Hasta=10:00")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Falta\t1\tDe las 10:00 a las 12:00 - NO Justificada\n"));
  // A second absence on the same day for the same enrolment is refused with status 1, whatever its
  // type.
  r = Run(QStringList{QStringLiteral("FALTAS_NUEVA_FALTA")} + day +
          QStringList{QStringLiteral("Tipo=Libre")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Esta matrícula ya tiene una falta de asistencia")))
      << r.err.toStdString();
  // With --yes the deletion's question is answered, and a successful delete prints nothing.
  r = Run(QStringList{QStringLiteral("FALTAS_BORRA_FALTA")} + day + QStringList{QStringLiteral("--yes")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QString());
  // Without an answer option a second delete ends with status 1.
  EXPECT_EQ(Run(QStringList{QStringLiteral("FALTAS_BORRA_FALTA")} + day).status, 1);
}

// The same cores from "lumatool absences": the times as typed, the question before
// deleting, and wrong command lines.
TEST_F(RunCommandTest, TheAbsencesCommandAddsAndDeletes) {
  {
    TDataBaseZUL db;
    db.Open(file);
    db.ExecuteSQL(QStringLiteral("INSERT INTO T02Matriculas (IDCentroT02, IDAlumnoT02) VALUES (1, 1)"));
  }
  // Runs the dedicated verb, whose arguments are positional: file, enrolment, date, then the from
  // and to times.
  const auto absences = [&](const QStringList& tail) {
    return RunLumatool(QStringList{QStringLiteral("absences")} + tail);
  };
  // Times may be typed without a leading zero and in either order: 9:30 and 8:00 come out as 08:00
  // to 09:30.
  ToolResult r = absences({QStringLiteral("add"), file, QStringLiteral("1"), QStringLiteral("03/03/2014"),
                           QStringLiteral("9:30"), QStringLiteral("8:00")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Falta\t1\tDe las 08:00 a las 09:30 - NO Justificada\n"));
  // Another absence on a day that already has one fails as a run (1), not as a command line (2).
  EXPECT_EQ(absences({QStringLiteral("add"), file, QStringLiteral("1"), QStringLiteral("03/03/2014")}).status,
            1);
  // An unknown --type value is a command-line error, so status 2.
  EXPECT_EQ(absences({QStringLiteral("add"), file, QStringLiteral("1"), QStringLiteral("03/03/2014"),
                      QStringLiteral("--type"), QStringLiteral("noche")})
                .status,
            2);
  // Deleting needs the date as well; leaving it out is a command-line error.
  EXPECT_EQ(absences({QStringLiteral("delete"), file, QStringLiteral("1")}).status, 2);
  // Answering no leaves the absence in place and lists it.
  r = absences({QStringLiteral("delete"), file, QStringLiteral("1"), QStringLiteral("03/03/2014"),
                QStringLiteral("--no")});
  EXPECT_EQ(r.out, QStringLiteral("Falta\t1\tDe las 08:00 a las 09:30 - NO Justificada\n"));
  // --absence picks the absence by its key and --yes confirms the deletion.
  r = absences({QStringLiteral("delete"), file, QStringLiteral("1"), QStringLiteral("03/03/2014"),
                QStringLiteral("--absence"), QStringLiteral("1"), QStringLiteral("--yes")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QString());
}

TEST_F(RunCommandTest, AReportCardIsLockedAndGetsAFormatByItsKey) {
  {
    TDataBaseZUL db;
    db.Open(file);
    // Report card 7 and format 3 are inserted with explicit keys so that the command lines below
    // can name them.
    db.ExecuteSQL(QStringLiteral("INSERT INTO T24BoletinesNotas (IDBoletinNotasT24) VALUES (7)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T23FormatosBoletinesNotas (IDFormatoBoletinT23, NombreConc1T23) "
                       "VALUES (3, 'Lengua')"));
  }
  ToolResult r = Run({QStringLiteral("IMPORTAR_FORMATO_BOLETIN"), QStringLiteral("Boletin=7"),
                      QStringLiteral("Formato=3"), QStringLiteral("--yes")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Boletín\t7\tformato 3 copiado\n"));
  // Locking the report card is what makes the repeated import below fail.
  r = Run({QStringLiteral("CAMBIO_BLOQUEADO_BOLETIN"), QStringLiteral("Boletin=7"), QStringLiteral("--yes")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Boletín\t7\tbloqueado\n"));
  // The same import that succeeded before is now refused because the card is locked, and the error
  // says so.
  r = Run({QStringLiteral("IMPORTAR_FORMATO_BOLETIN"), QStringLiteral("Boletin=7"),
           QStringLiteral("Formato=3"), QStringLiteral("--yes")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("BLOQUEADO"))) << r.err.toStdString();
}

TEST_F(RunCommandTest, WrongCommandLinesAndFailedRunsAreTold) {
  // A database that opens but has only an unrelated table, to be refused as not being a company
  // file.
  const QString notCompany = dir.File(QStringLiteral("otra.mdb"));
  {
    TDataBaseZUL other;
    other.Create(notCompany);
    other.ExecuteNativeSQL(QStringLiteral("CREATE TABLE Notas (Texto VARCHAR(20))"));
  }
  // Procedure "X" does not exist, yet those cases still end with 2, so option and argument checks
  // come before the procedure is looked up; the later cases that pass those checks fail at run
  // time with 1.
  const struct {
    QStringList args;
    int status;
    const char* message;
  } cases[] = {
      {{QStringLiteral("run"), file}, 2, "Faltan el archivo y el procedimiento"},
      {{QStringLiteral("run"), file, QStringLiteral("X"), QStringLiteral("--yes"), QStringLiteral("--no")},
       2,
       "Indique solo una de las opciones --yes, --no y --answers"},
      {{QStringLiteral("run"), file, QStringLiteral("X"), QStringLiteral("--answers"),
        QStringLiteral("si,quizá")},
       2,
       "Respuesta no válida «quizá» en --answers (sí, no, aceptar o cancelar)"},
      {{QStringLiteral("run"), file, QStringLiteral("X"), QStringLiteral("--answers")},
       2,
       "Falta la lista de respuestas de --answers"},
      {{QStringLiteral("run"), file, QStringLiteral("X"), QStringLiteral("MES")},
       2,
       "Se esperaba NOMBRE=VALOR en lugar de «MES»"},
      {{QStringLiteral("run"), file, QStringLiteral("X"), QStringLiteral("--todo")},
       2,
       "Opción desconocida «--todo»"},
      {{QStringLiteral("run"), file, QStringLiteral("COMPROBAR_DATOS_SEPA"), QStringLiteral("MES=3")},
       2,
       "El proceso «COMPROBAR_DATOS_SEPA» no admite el argumento «MES»"},
      {{QStringLiteral("run"), file, QStringLiteral("NO_EXISTE")},
       1,
       "No existe el procedimiento ni el proceso «NO_EXISTE»"},
      {{QStringLiteral("run"), notCompany, QStringLiteral("COMPROBAR_DATOS_SEPA")},
       1,
       "no es una base de datos de una empresa"},
      {{QStringLiteral("run"), file, QStringLiteral("MUESTRA_CENTRO_ACTUAL"),
        QStringLiteral("PRMIDCentroActual=31/02/2024")},
       1,
       "no es una fecha válida"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolResult r = RunLumatool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    // The usage line is printed for every status-2 refusal and never for a failed run.
    EXPECT_EQ(r.err.contains(QStringLiteral("lumatool run ARCHIVO PROCEDIMIENTO")), c.status == 2);
  }
  // None of the runs above may have changed the student's bank data.
  EXPECT_EQ(Stored(), kBlankDigits + QLatin1Char('/')) << "nothing written";
}

// Integers that do not fit in 32 bits become qlonglong, a comma is the decimal mark and a dot
// groups thousands, dates are day/month/year, an empty text is an empty QVariant, and anything
// else stays text.
TEST(RunArgumentsTest, ValuesAreReadAsAPersonTypesThemInAForm) {
  const struct {
    const char* typed;
    QVariant expected;
  } cases[] = {
      {"12", 12},
      {"-7", -7},
      {"9999999999", QVariant::fromValue<qlonglong>(9999999999LL)},
      {"3,25", 3.25},
      {"1.234,5", 1234.5},
      {"11/03/2024", Var::FromDate(DayDate::Encode(2024, 3, 11))},
      {"11/03/2024 9:30", Var::FromDate(DayDate::Encode(2024, 3, 11) + 9.5 / 24)},
      {"", QVariant()},
      {"IBANT01", QStringLiteral("IBANT01")},
      {"007 bis", QStringLiteral("007 bis")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QVariant value = ValueAsTyped(QString::fromUtf8(c.typed));
    EXPECT_EQ(value.typeId(), c.expected.typeId());
    // A time of day is a fraction of a day (9:30 is 9.5 / 24), which is not exact in binary, so
    // date-times are compared as doubles with gtest's small tolerance.
    if (c.expected.typeId() == QMetaType::QDateTime) {
      EXPECT_DOUBLE_EQ(Var::ToDateTime(value), Var::ToDateTime(c.expected));
    } else {
      EXPECT_EQ(value, c.expected);
    }
  }
  // An impossible date throws instead of falling back to text.
  EXPECT_THROW(ValueAsTyped(QStringLiteral("31/02/2024")), Exception);
}

TEST(RunArgumentsTest, AnswersStandForTheButtonsAQuestionOffers) {
  QString outText;
  QString errText;
  QTextStream out(&outText);
  QTextStream err(&errText);
  // With no fixed answer, the listed answers are used in turn, one per question.
  TToolDialogs answers(out, err, std::nullopt, {dbYes, dbNo, dbOk});
  // The first answer, dbOk, matches a button the question offers.
  EXPECT_EQ(answers.Ask({}, QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbOk | dbCancel, dbOk), dbOk);
  // The second answer, dbNo, is asked an Ok/Cancel question and comes back as dbCancel, the
  // negative button it offers.
  EXPECT_EQ(answers.Ask({}, QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbOk | dbCancel, dbOk),
            dbCancel);
  EXPECT_EQ(answers.Ask({}, QStringLiteral("¿Borrar?"), TDialogIcon::Question, dbYes | dbNo, dbNo), dbYes);
  // The list is used up, so the fourth question throws ENoAnswer.
  EXPECT_THROW(answers.Ask({}, QStringLiteral("¿Otra\nmás?"), TDialogIcon::Question, dbYes | dbNo, dbNo),
               ENoAnswer);
  // The unanswered question is quoted with its line break turned into a space.
  EXPECT_EQ(
      answers.Unanswered(),
      QStringLiteral("No hay respuesta para la pregunta «¿Otra más?» (indique --yes, --no o --answers)"));

  // A fixed answer with no list answers every question, however many are asked.
  TToolDialogs always(out, err, dbNo, {});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(
        always.Ask({}, QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbYes | dbNo | dbCancel, dbYes),
        dbNo);
  }
  // Answers are matched regardless of case and accent, and "s" and "yes" count as yes.
  for (const char* word : {"sí", "SI", "s", "yes"})
    EXPECT_EQ(TToolDialogs::ParseAnswer(QString::fromUtf8(word)), dbYes);
  // Surrounding spaces are ignored, and a word that is no known answer gives nullopt.
  EXPECT_EQ(TToolDialogs::ParseAnswer(QStringLiteral(" no ")), dbNo);
  EXPECT_EQ(TToolDialogs::ParseAnswer(QStringLiteral("quizá")), std::nullopt);
}

}  // namespace
