/*
 * Tests the SEPA data check, which goes over the bank fields of students, enrolments, invoices and
 * payment methods, fills in missing check digits of Spanish IBANs and computes BICs from the bank
 * entity code. SetUp writes one row per case, and Snapshot reads every bank field back, so a test
 * can prove by comparison that a run wrote nothing or that a second run changed nothing.
 * CheckSepaData with false only lists; with true it writes in one transaction and sets the
 * converted parameter, which IsSepaCheckDue reads. RunSepaDataCheck and the headless process both
 * show the listing before they apply anything.
 */
#include <gtest/gtest.h>

#include "domain/dispatch/ProcessCores.h"
#include "domain/sepa/SepaDataCheck.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/RulesFixture.h"
#include "tests/support/ScriptedDialogs.h"

using namespace SepaDataCheck;

namespace {

const QString kCaixa = QStringLiteral("ES9121000418450200051332");       // entity 2100: CAIXESBBXXX
const QString kCaixaBlank = QStringLiteral("ES  21000418450200051332");  // check digits missing
const QString kSantander = QStringLiteral("ES7000491500010512345678");   // entity 0049: BSCHESMMXXX
const QString kBbvaBlank = QStringLiteral("ES  01822370440201234567");   // entity 0182: BBVAESMMXXX
// Entity 9999 has no BIC to find, so the check reports this IBAN.
const QString kUnknownBank = QStringLiteral("ES8099990001450000000001");
const QString kWrongCcc = QStringLiteral("ES9121000418460200051332");  // control digits 46, not 45
const QString kFrench = QStringLiteral("FR1420041010050500013M02606");

// One student row holds the IBAN and BIC written in SetUp, the values expected after the apply
// run, and whether the list run reports the row; a reported row keeps its IBAN as typed.
struct Student {
  const char* name;
  QString iban;
  QString bic;
  QString expectedIban;  // after the apply run
  QString expectedBic;
  bool error;
};

class SepaDataCheckTest : public RulesFixture {
protected:
  // Carlos is already correct and counts as no change; Berta changes only by losing the blanks
  // around her IBAN and by upper-casing her BIC.
  const std::vector<Student> students = {
      {"Ana", kCaixaBlank, QString(), kCaixa, QStringLiteral("CAIXESBBXXX"), false},
      {"Berta", QStringLiteral(" ") + kSantander + QStringLiteral(" "), QStringLiteral("bschesmmxxx"),
       kSantander, QStringLiteral("BSCHESMMXXX"), false},
      {"Carlos", kSantander, QStringLiteral("BSCHESMMXXX"), kSantander, QStringLiteral("BSCHESMMXXX"), false},
      // A BIC of another bank is reported, never replaced.
      {"Dora", kCaixa, QStringLiteral("BBVAESMMXXX"), kCaixa, QStringLiteral("BBVAESMMXXX"), true},
      {"Elena", kWrongCcc, QString(), kWrongCcc, QString(), true},
      {"Félix", kFrench, QStringLiteral("BNPAFRPPXXX"), kFrench, QStringLiteral("BNPAFRPPXXX"), true},
      {"Gema", QStringLiteral("ES  99990001450000000001"), QString(),
       QStringLiteral("ES  99990001450000000001"), QString(), true},
      // Typed as printed before the form compacted it.
      {"Hugo", QStringLiteral("es70 0049 1500 0105 1234 5678"), QString(), kSantander,
       QStringLiteral("BSCHESMMXXX"), false},
  };

  // Students go in one transaction with codes 1 to 8. StudentField reads a student back by id
  // index + 1, so the tests rely on ids following insertion order from 1.
  void SetUp() override {
    int code = 1;
    const int token = db.BeginTrans();
    for (const Student& s : students) {
      Insert(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"),
             {QStringLiteral("CodigoT01"), QStringLiteral("NombreCompletoT01"), QStringLiteral("IBANT01"),
              QStringLiteral("BICT01")},
             {code++, QString::fromUtf8(s.name), s.iban, s.bic});
    }
    db.CommitTrans(token);
    // All three enrolments belong to student 1, Ana, which is why the report names her on M-8.
    const int student = 1;
    enrolWithData = Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                           {QStringLiteral("IDAlumnoT02"), QStringLiteral("NMatriculaT02"),
                            QStringLiteral("DatosCobroEnMatriculaT02"), QStringLiteral("IBANT02")},
                           {student, QStringLiteral("M-7"), true, kBbvaBlank});
    enrolBadData = Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                          {QStringLiteral("IDAlumnoT02"), QStringLiteral("NMatriculaT02"),
                           QStringLiteral("DatosCobroEnMatriculaT02"), QStringLiteral("IBANT02")},
                          {student, QStringLiteral("M-8"), true, kUnknownBank});
    // Bank data not in use by the enrolment: left as it is.
    enrolUnused = Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                         {QStringLiteral("IDAlumnoT02"), QStringLiteral("NMatriculaT02"),
                          QStringLiteral("DatosCobroEnMatriculaT02"), QStringLiteral("IBANT02")},
                         {student, QStringLiteral("M-9"), false, kBbvaBlank});
    // The invoice carries a BIC of its own, OTRO, which the apply run leaves in place.
    invoice =
        Insert(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
               {QStringLiteral("NumeroT15"), QStringLiteral("FechaT15"),
                QStringLiteral("CCCNombreTitularT15"), QStringLiteral("IBANT15"), QStringLiteral("BICT15")},
               {57, QDate(2014, 3, 1), QStringLiteral("Ana Titular"), kCaixaBlank, QStringLiteral("OTRO")});
    badInvoice = Insert(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
                        {QStringLiteral("NumeroT15"), QStringLiteral("FechaT15"),
                         QStringLiteral("CCCNombreTitularT15"), QStringLiteral("IBANT15")},
                        {58, QDate(2014, 3, 2), QStringLiteral("Luis Titular"), kWrongCcc});
    method = Insert(QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                    {QStringLiteral("DescFormaCobroT17"), QStringLiteral("IBANT17")},
                    {QStringLiteral("Recibo domiciliado"), kBbvaBlank});
  }

  // Reads one field of one row, building the query text from the table, field, key name and id.
  QString Field(const QString& table, const QString& field, const QString& key, int id) {
    return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4").arg(field, table, key).arg(id)).toString();
  }
  QString StudentField(int index, const char* field) {
    return Field(QStringLiteral("T01Alumnos"), QString::fromLatin1(field), QStringLiteral("IDAlumnoT01"),
                 index + 1);
  }
  QString Enrolment(int id, const char* field) {
    return Field(QStringLiteral("T02Matriculas"), QString::fromLatin1(field),
                 QStringLiteral("IDMatriculaT02"), id);
  }
  // Every bank field of the database, to see that nothing moved.
  QStringList Snapshot() {
    QStringList all;
    for (int i = 0; i < int(students.size()); ++i)
      all << StudentField(i, "IBANT01") << StudentField(i, "BICT01");
    for (int id : {enrolWithData, enrolBadData, enrolUnused})
      all << Enrolment(id, "IBANT02") << Enrolment(id, "BICT02");
    for (int id : {invoice, badInvoice}) {
      all << Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IBANT15"),
                   QStringLiteral("IDFacturaCabT15"), id)
          << Field(QStringLiteral("T15FacturasCab"), QStringLiteral("BICT15"),
                   QStringLiteral("IDFacturaCabT15"), id);
    }
    all << Field(QStringLiteral("T17FormasCobro"), QStringLiteral("IBANT17"),
                 QStringLiteral("IDFormaCobroT17"), method)
        << Field(QStringLiteral("T17FormasCobro"), QStringLiteral("BICT17"),
                 QStringLiteral("IDFormaCobroT17"), method);
    return all;
  }
  // Reads the converted parameter, false when it was never set.
  bool Converted() {
    TParametrosApp& parameters = ParametrosApp(db);
    return parameters.GetBoolean(ConvertedParameter(), false);
  }
  // Adds a centre row; without one the automatic check is not due.
  void AddCentre() {
    Insert(QStringLiteral("T20Centros"), QStringLiteral("IDCentroT20"), {QStringLiteral("CodigoCentroT20")},
           {QStringLiteral("C1")});
  }

  int enrolWithData = 0, enrolBadData = 0, enrolUnused = 0, invoice = 0, badInvoice = 0, method = 0;
};

// After the banner, each table gives its error lines and then a total. There are 8 students with 4
// errors, then 2 enrolments because M-9 does not use its bank data, then the invoices and the one
// payment method with no error.
TEST_F(SepaDataCheckTest, ListModeReportsErrorsAndWritesNothing) {
  const QStringList before = Snapshot();
  const TSepaCheckResult result = CheckSepaData(db, false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(result.applied);
  EXPECT_FALSE(Converted());

  const QString stars(67, QLatin1Char('*'));
  // A student line is code ; name ; message, two spaces and the IBAN; Gema's shows hers as typed,
  // blanks included, and Elena's message splits the account as entity-branch-control-number.
  const QStringList expected = {
      stars,
      QStringLiteral("*** Comprobación de códigos IBAN y cálculo de los códigos BIC   ***"),
      QStringLiteral("*** para adaptar la información según normativa bancaria SEPA.  ***"),
      QStringLiteral("*** Si se aceptan los cambios se actualizarán los códigos BIC y ***"),
      QStringLiteral("*** se calcularán los dígitos de control de los campos IBAN     ***"),
      QStringLiteral("*** españoles \"ES\" que no tengan asignados dígitos de control   ***"),
      stars,
      QStringLiteral(
          "4 ; Dora ; El BIC calculado (CAIXESBBXXX) no coincide con el BIC existente (BBVAESMMXXX)  ") +
          kCaixa,
      QStringLiteral("5 ; Elena ; El número de cuenta (2100-0418-46-0200051332) no es correcto  ") +
          kWrongCcc,
      QStringLiteral("6 ; Félix ; El IBAN tiene un código de país distinto a \"ES\" y no se comprobará  ") +
          kFrench,
      QStringLiteral(
          "7 ; Gema ; No se encuentra el código BIC para la entidad: 9999  ES  99990001450000000001"),
      QStringLiteral("Procesados un total de 8 registros con 4 errores."),
      QStringLiteral("M-8 ; Ana ; No se encuentra el código BIC para la entidad: 9999  ") + kUnknownBank,
      QStringLiteral("Procesados un total de 2 registros con 1 errores."),
      QStringLiteral(
          "58 ; 02/03/2014 ; Luis Titular ; El número de cuenta (2100-0418-46-0200051332) no es correcto  ") +
          kWrongCcc,
      QStringLiteral("Procesados un total de 2 registros con 1 errores."),
      QStringLiteral("Procesados un total de 1 registros con 0 errores."),
      QStringLiteral("*** Finalizada la actualización ***"),
  };
  EXPECT_EQ(result.lines, expected);
  // The six errors are four students, enrolment M-8 and invoice 58; changes are counted even in
  // list mode, where none is written.
  EXPECT_EQ(result.Errors(), 6);
  EXPECT_EQ(result.Changes(), 6);  // Ana, Berta, Hugo, enrolment M-7, invoice 57, the payment method
}

TEST_F(SepaDataCheckTest, ApplyModeConvertsWhatPassedAndLeavesTheRest) {
  const TSepaCheckResult result = CheckSepaData(db, true);
  EXPECT_TRUE(result.applied);
  EXPECT_EQ(result.Changes(), 6);
  // A reported row keeps the IBAN as typed, and its expectedBic is its BIC as typed, so nothing of
  // it moves.
  for (int i = 0; i < int(students.size()); ++i) {
    SCOPED_TRACE(students[i].name);
    EXPECT_EQ(StudentField(i, "IBANT01"), students[i].error ? students[i].iban : students[i].expectedIban);
    EXPECT_EQ(StudentField(i, "BICT01"), students[i].expectedBic);
  }
  // M-7's blank check digits are computed, giving 80, and its BIC is filled in from entity 0182.
  EXPECT_EQ(Enrolment(enrolWithData, "IBANT02"), QStringLiteral("ES8001822370440201234567"));
  EXPECT_EQ(Enrolment(enrolWithData, "BICT02"), QStringLiteral("BBVAESMMXXX"));
  // M-8 had an error and M-9 does not use its bank data, so neither moves, and M-9 gets no BIC.
  EXPECT_EQ(Enrolment(enrolBadData, "IBANT02"), kUnknownBank);
  EXPECT_EQ(Enrolment(enrolUnused, "IBANT02"), kBbvaBlank);
  EXPECT_EQ(Enrolment(enrolUnused, "BICT02"), QString());
  // Invoices: only the IBAN; the invoice's own BIC stays.
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IBANT15"),
                  QStringLiteral("IDFacturaCabT15"), invoice),
            kCaixa);
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("BICT15"),
                  QStringLiteral("IDFacturaCabT15"), invoice),
            QStringLiteral("OTRO"));
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IBANT15"),
                  QStringLiteral("IDFacturaCabT15"), badInvoice),
            kWrongCcc);
  EXPECT_EQ(Field(QStringLiteral("T17FormasCobro"), QStringLiteral("BICT17"),
                  QStringLiteral("IDFormaCobroT17"), method),
            QStringLiteral("BBVAESMMXXX"));
  EXPECT_TRUE(Converted());

  // A second run finds nothing left to change.
  const QStringList after = Snapshot();
  // The second run must count no changes and leave every field as the first run left it.
  EXPECT_EQ(CheckSepaData(db, true).Changes(), 0);
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(SepaDataCheckTest, AFailureInTheMiddleRollsEverythingBack) {
  // The trigger makes any update of the payment method fail after the rows of the other tables
  // were updated. The exception must carry the database's text, every earlier write must be
  // undone, the parameter stays unset and no transaction is left open.
  db.ExecuteNativeSQL(
      QStringLiteral("CREATE TRIGGER sepa_fail BEFORE UPDATE ON T17FormasCobro BEGIN SELECT RAISE(ABORT, "
                     "'fallo simulado'); END"));
  const QStringList before = Snapshot();
  try {
    CheckSepaData(db, true);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No se han podido actualizar los datos bancarios")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("fallo simulado"))) << e.Message().toStdString();
  }
  EXPECT_EQ(Snapshot(), before);  // the students, enrolments and invoices written first are undone
  EXPECT_FALSE(Converted());
  EXPECT_FALSE(db.InTransaction());
}

TEST_F(SepaDataCheckTest, TheAutomaticRunIsDueOnceAndOnlyWithACentre) {
  // IsSepaCheckDue needs a centre, stays true after a list run and turns false after an apply run.
  EXPECT_FALSE(IsSepaCheckDue(db));  // no centre yet
  AddCentre();
  EXPECT_TRUE(IsSepaCheckDue(db));
  CheckSepaData(db, false);
  EXPECT_TRUE(IsSepaCheckDue(db));  // listing converts nothing
  CheckSepaData(db, true);
  EXPECT_FALSE(IsSepaCheckDue(db));

  // Read-only: the conversion could not be written, so it is not offered.
  TParametrosApp& parameters = ParametrosApp(db);
  // The parameter is reset, so only the read-only mode can explain the false answer below.
  parameters.SetValue(ConvertedParameter(), false);
  const QString file = db.FileName();
  // The database is detached from the application before closing and attached again once it is
  // reopened read-only.
  app.SetDefaultDB(nullptr);
  db.Close();
  db.Open(file, TOpenMode::ReadOnly);
  app.SetDefaultDB(&db);
  EXPECT_FALSE(IsSepaCheckDue(db));
}

TEST_F(SepaDataCheckTest, TheCommandAppliesOnlyWhenThePersonAccepts) {
  // The scoped dialogs record notices and questions instead of showing them.
  ScriptedDialogs::Scope dialogs;
  const QStringList before = Snapshot();
  QStringList shown;
  // The callback receives the listing, and its false answer means no: nothing is written and no
  // notice appears.
  EXPECT_FALSE(RunSepaDataCheck(db, [&](const QStringList& lines) {
    shown = lines;
    return false;
  }));
  EXPECT_EQ(shown, CheckSepaData(db, false).lines);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(Converted());
  EXPECT_TRUE(dialogs->notices.isEmpty());

  // Accepting applies the changes and shows one notice with the count of six modified rows.
  EXPECT_TRUE(RunSepaDataCheck(db, [](const QStringList&) { return true; }));
  EXPECT_EQ(StudentField(0, "IBANT01"), kCaixa);
  EXPECT_TRUE(Converted());
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(dialogs->notices[0].contains(QStringLiteral("Registros modificados: 6")));
}

// Without a window the report goes to the run's report and the question to the
// dialogs, whose default goes on with the check the person asked for; No writes nothing.
TEST_F(SepaDataCheckTest, TheHeadlessProcessReportsThenAsks) {
  // The process is found by its registered name and takes no arguments.
  const TProcessCore* core = ProcessCores::Find(QStringLiteral("Comprobar_Datos_Sepa"));
  ASSERT_NE(core, nullptr) << "registered with the procedures";
  EXPECT_TRUE(core->arguments.isEmpty());
  ScriptedDialogs::Scope dialogs;
  const QStringList before = Snapshot();
  QStringList reported;
  TProcessRun run;
  run.db = &db;
  // Report lines are appended, so the second run's listing adds to that of the first.
  run.report = [&reported](const QStringList& lines) { reported += lines; };
  // The scripted No answers the question asked after the listing, so the first run must write
  // nothing although Yes is the default button.
  dialogs->Answer(dbNo);
  core->body(run);
  EXPECT_EQ(reported, CheckSepaData(db, false).lines);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, ApplyQuestion());
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbYes);
  EXPECT_EQ(Snapshot(), before);

  // With Yes the same run writes: the converted parameter is set and Ana's IBAN gains its check
  // digits.
  dialogs->Answer(dbYes);
  core->body(run);
  EXPECT_TRUE(Converted());
  EXPECT_EQ(StudentField(0, "IBANT01"), kCaixa);
}

}  // namespace
