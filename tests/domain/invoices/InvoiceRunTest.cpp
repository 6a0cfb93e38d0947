// The invoice run: grouping, own payment data, related students, month flags,
// one-off concepts, duplicate guards, numbering, the selection of students, the
// refused total and the leaving-date check.
#include <gtest/gtest.h>

#include "domain/invoices/InvoiceHeader.h"
#include "domain/records/LeavingDates.h"
#include "domain/records/StudentSelection.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TTransaction.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/InvoiceRunFixture.h"

namespace {

// Adds a count of lines per created invoice and a way to give an enrolment its own payment data.
class InvoiceRunTest : public InvoiceRunFixture {
protected:
  // The number of lines of each invoice created, in creation order.
  std::vector<int> LinesPerInvoice(const TInvoiceRunResult& result) {
    // Counts the T16 lines under each created header, so {2, 1} means a first invoice of two lines
    // and a second of one.
    std::vector<int> lines;
    for (const TCreatedInvoice& invoice : result.invoices)
      lines.push_back(
          Count(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCabT16=%1").arg(invoice.key)));
    return lines;
  }
  // Marks the enrolment as carrying its own payment data, with a holder name and the IBAN inserted
  // exactly as passed, so a test can store an account in any format.
  void OwnPaymentData(int enrolment, const QString& iban) {
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET DatosCobroEnMatriculaT02=TRUE, IBANT02='%1', "
                                 "CCCNombreTitularT02='Titular' WHERE IDMatriculaT02=%2")
                      .arg(iban)
                      .arg(enrolment));
  }
};

// An IBAN the run accepts, in its electronic form without spaces; headers are compared against it.
const QString kIban = QStringLiteral("ES9121000418450200051332");

// One student has an enrolment of two concepts and one of one. By enrolment this gives invoices of
// 2 and 1 lines, and by student a single invoice of 3. By student with own payment data on the
// first enrolment it gives 1, 1, 1, because that enrolment's concepts each get an invoice and the
// other concept stays apart.
TEST_F(InvoiceRunTest, GroupsByEnrolmentOrByStudent) {
  struct Case {
    bool byStudent;
    bool firstOwnPayment;
    std::vector<int> lines;
  };
  for (const Case& c : {Case{false, false, {2, 1}}, Case{true, false, {3}}, Case{true, true, {1, 1, 1}}}) {
    SCOPED_TRACE(testing::Message() << c.byStudent << c.firstOwnPayment);
    // Lines go before their headers, and each case starts empty, so the header count belongs to
    // this case alone.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
    const int student = Student(centre);
    const int first = Enrol(student, 2);
    Enrol(student, 1);
    if (c.firstOwnPayment) OwnPaymentData(first, kIban);
    TInvoiceRunRequest request = Request({student});
    request.options.groupByStudent = c.byStudent;
    const TInvoiceRunResult result = Bill(request);
    EXPECT_EQ(LinesPerInvoice(result), c.lines);
    EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), static_cast<int>(c.lines.size()));
  }
}

// Three concepts of 121 with the enrolment's own payment data give three one-line invoices in
// series A, numbered 1 to 3, each carrying that IBAN; the run total is 3 × 121 = 363, and the
// counter ends at 4.
TEST_F(InvoiceRunTest, EnrolmentWithItsOwnPaymentDataGivesAnInvoicePerConcept) {
  const int student = Student(centre);
  const int enrolment = Enrol(student, 3);
  OwnPaymentData(enrolment, kIban);
  const TInvoiceRunResult result = Bill(Request({student}));
  ASSERT_EQ(result.invoices.size(), 3u);
  EXPECT_EQ(LinesPerInvoice(result), (std::vector<int>{1, 1, 1}));
  for (int i = 0; i < 3; ++i) {
    const TCreatedInvoice& invoice = result.invoices[static_cast<size_t>(i)];
    EXPECT_EQ(invoice.number, QVariant(i + 1));
    EXPECT_EQ(invoice.series, QStringLiteral("A"));
    EXPECT_EQ(invoice.student, student);
    EXPECT_EQ(invoice.total, Currency::Parse(QStringLiteral("121")));
    EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IBANT15"),
                    QStringLiteral("IDFacturaCabT15"), invoice.key),
              QVariant(kIban));
  }
  EXPECT_EQ(result.total, Currency::Parse(QStringLiteral("363")));
  EXPECT_EQ(NextNumber(), 4);
}

// Both selected students point to a payer who is not selected; with related billing and grouping
// by student, one invoice goes to the payer, holding both lines.
TEST_F(InvoiceRunTest, RelatedStudentsLandOnTheirPayersInvoice) {
  const int payer = Student(centre);
  const int first = Student(centre);
  const int second = Student(centre);
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET IDAlumnoRelacionadoT01=%1 WHERE IDAlumnoT01 IN (%2,%3)")
                    .arg(payer)
                    .arg(first)
                    .arg(second));
  Enrol(first);
  Enrol(second);
  TInvoiceRunRequest request = Request({first, second});  // the payer is not selected
  request.options.billRelated = true;
  request.options.groupByStudent = true;
  const TInvoiceRunResult result = Bill(request);
  ASSERT_EQ(result.invoices.size(), 1u);
  EXPECT_EQ(result.invoices[0].student, payer);
  const int key = result.invoices[0].key;
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IDAlumnoT15"),
                  QStringLiteral("IDFacturaCabT15"), key),
            QVariant(payer));
  // Each line names its own student.
  for (int sibling : {first, second}) {
    const QString name = Field(QStringLiteral("T01Alumnos"), QStringLiteral("NombreCompletoT01"),
                               QStringLiteral("IDAlumnoT01"), sibling)
                             .toString();
    EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"),
                    QStringLiteral("IDFacturaCabT16=%1 AND NombreAlumnoT16='%2'").arg(key).arg(name)),
              1);
  }
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCabT16=%1").arg(key)), 2);
}

TEST_F(InvoiceRunTest, BillsOnlyConceptsFlaggedForTheMonthWithTheirText) {
  const int student = Student(centre);
  const int enrolment = Enrolment(centre, group, student);
  const int march = Fee(enrolment, true, QStringLiteral("Cuota de [MES] [AÑO]"));
  // The update clears February on every concept, so a February run has nothing to bill and fails
  // with 10016, while the default March run fills [MES] [AÑO] as Marzo 2025.
  db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET CobrarFebreroT14=FALSE"));
  TInvoiceRunRequest request = Request({student});
  request.month = 2;
  EXPECT_EQ(MessageOf([&] { InvoiceRun::GeneraFacturas(db, request); }), ccExeTranslate(10016));
  Bill(Request({student}));
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT DescConceptoT16 FROM T16FacturasCue WHERE IDConceptoMatriculaT16=%1")
                 .arg(march)),
      QVariant(QStringLiteral("Cuota de Marzo 2025")));
}

// A concept created with false is billed once and then made inactive, while the regular fee stays
// active; an April run bills the fee again but not the one-off.
TEST_F(InvoiceRunTest, OneOffConceptsAreDeactivatedOnceBilled) {
  const int student = Student(centre);
  const int enrolment = Enrolment(centre, group, student);
  const int fee = Fee(enrolment, true);
  const int oneOff = Fee(enrolment, false);
  Bill(Request({student}));
  const auto active = [&](int key) {
    return Field(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"),
                 QStringLiteral("IDConceptoMatriculaT14"), key)
        .toBool();
  };
  EXPECT_TRUE(active(fee));
  EXPECT_FALSE(active(oneOff));
  // April bills the fee alone.
  const TInvoiceRunRequest april = Request({student}, 4);
  Bill(april);
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"), QStringLiteral("IDConceptoMatriculaT16=%1").arg(oneOff)),
            1);
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"), QStringLiteral("IDConceptoMatriculaT16=%1").arg(fee)), 2);
}

TEST_F(InvoiceRunTest, DuplicateGuards) {
  struct Case {
    bool sameDate;
    bool sameMonth;
    bool secondOnSameDate;
    bool billedAgain;
  };
  // With the month guard on, a second run in March is refused with 10016. With only the date
  // guard, another date is billed and the same date refused. With neither guard, even the same
  // date bills again.
  for (const Case& c :
       {Case{true, true, false, false}, Case{false, true, false, false}, Case{true, false, false, true},
        Case{true, false, true, false}, Case{false, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.sameDate << c.sameMonth << c.secondOnSameDate);
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
    const int student = Student(centre);
    Enrol(student);
    TInvoiceRunRequest request = Request({student});
    request.options.avoidSameDate = c.sameDate;
    request.options.avoidSameMonth = c.sameMonth;
    Bill(request);
    // 20/3/2025 is still in March 2025, like the default date of 10/3/2025, so only the date guard
    // tells these runs apart.
    if (!c.secondOnSameDate) request.date = DayDate::Encode(2025, 3, 20);
    if (c.billedAgain) {
      EXPECT_EQ(Bill(request).invoices.size(), 1u);
    } else {
      EXPECT_EQ(MessageOf([&] { InvoiceRun::GeneraFacturas(db, request); }), ccExeTranslate(10016));
    }
  }
}

TEST_F(InvoiceRunTest, NumbersInvoicesFromTheSeriesCounter) {
  struct Case {
    QVariant counter;
    bool numbered;
    QVariant firstNumber;
    int counterAfter;
  };
  // A counter of 5 numbers the first invoice 5 and ends at 7 after two invoices; unnumbered
  // invoices get a null number and leave 5; a null counter counts as 0, so the numbers start at 0
  // and the counter ends at 2.
  for (const Case& c : {Case{5, true, 5, 7}, Case{5, false, QVariant(), 5}, Case{QVariant(), true, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.counter.toString().toStdString() << c.numbered);
    db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18=%1")
                      .arg(c.counter.isNull() ? QStringLiteral("NULL") : c.counter.toString()));
    const int first = Student(centre);
    const int second = Student(centre);
    Enrol(first);
    Enrol(second);
    TInvoiceRunRequest request = Request({first, second});
    request.options.numberInvoices = c.numbered;
    const TInvoiceRunResult result = Bill(request);
    ASSERT_EQ(result.invoices.size(), 2u);
    const QVariant stored = Field(QStringLiteral("T15FacturasCab"), QStringLiteral("NumeroT15"),
                                  QStringLiteral("IDFacturaCabT15"), result.invoices[0].key);
    for (const QVariant& number : {result.invoices[0].number, stored}) {
      // Nullness is checked on its own because toInt turns null into 0, which would pass for the 0
      // of the null-counter case.
      EXPECT_EQ(number.isNull(), c.firstNumber.isNull());
      EXPECT_EQ(number.toInt(), c.firstNumber.toInt());
    }
    EXPECT_EQ(NextNumber(), c.counterAfter);
  }
}

// 99 selected students each have a concept; one enrolled student is left out, and one selected
// student has nothing to bill. Adding that last one makes 100 keys, which switches the selection
// from an IN list to the key table, and the billed rows must not change.
TEST_F(InvoiceRunTest, NinetyNineAndAHundredSelectedStudentsBillTheSameRows) {
  TArrayOfInteger billed;
  // The students and enrolments are written in one transaction, which is committed before any run
  // reads them.
  TTransaction filling(db);
  for (int i = 0; i < 99; ++i) {
    billed << Student(centre);
    Enrol(billed.back());
  }
  Enrol(Student(centre));                       // not selected
  const int withoutConcepts = Student(centre);  // selected, nothing to bill
  filling.Commit();
  // Bills the keys, counts the lines, then empties both invoice tables, so each call starts from
  // nothing.
  const auto billedRows = [&](const TArrayOfInteger& keys) {
    // The key table takes the place of the IN list from 100 keys on.
    EXPECT_EQ(
        StudentSelection::Clause(db, QStringLiteral("IDAlumnoT02"), keys).contains(QStringLiteral("IDClave")),
        keys.size() >= 100);
    const TInvoiceRunResult result = Bill(Request(keys));
    const int lines = Count(QStringLiteral("T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
    return std::make_pair(static_cast<int>(result.invoices.size()), lines);
  };
  const auto few = billedRows(billed);
  EXPECT_EQ(few, std::make_pair(99, 99));
  EXPECT_EQ(billedRows(billed + TArrayOfInteger{withoutConcepts}), few);
}

// Answering No to the closing question aborts with 10019, and the header, line and active-concept
// counts and the counter all match the snapshot. The one-off concept stays active, and the single
// question states 1 invoice for 242,00 Euros, with the date and series.
TEST_F(InvoiceRunTest, RefusingTheTotalLeavesEverythingAsItWas) {
  const int student = Student(centre);
  const int enrolment = Enrolment(centre, group, student);
  Fee(enrolment, true);
  const int oneOff = Fee(enrolment, false);
  const auto snapshot = [&] {
    return QStringList{
        QString::number(Count(QStringLiteral("T15FacturasCab"))),
        QString::number(Count(QStringLiteral("T16FacturasCue"))),
        QString::number(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"))),
        QString::number(NextNumber())};
  };
  const QStringList before = snapshot();
  EXPECT_EQ(MessageOf([&] { Bill(Request({student}), dbNo); }), ccExeTranslate(10019));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(Field(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"),
                    QStringLiteral("IDConceptoMatriculaT14"), oneOff)
                  .toBool());
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text,
            QStringLiteral(
                "Se han creado un total de 1 facturas\npor un importe total de 242,00 Euros\n\nFecha de las "
                "facturas: \"lunes 10/03/2025\"\nSerie de las facturas: \"A\"\n\n¿Aceptar el proceso?"));
}

// The payment method is flagged UsaNorma19T17, and the account is stored with spaces and in lower
// case; the header gets it as kIban, in upper case without spaces.
TEST_F(InvoiceRunTest, AnAccountStoredInItsPrintedFormIsBilledInItsElectronicForm) {
  const int method = Insert(QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                            {QStringLiteral("CodFormaCobroT17"), QStringLiteral("UsaNorma19T17")},
                            {QStringLiteral("REC"), true});
  const int student = Student(centre);
  db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET IDFormaCobroT01=%1").arg(method));
  OwnPaymentData(Enrol(student), QStringLiteral("es91 2100 0418 4502 0005 1332"));
  const TInvoiceRunResult result = Bill(Request({student}));
  ASSERT_EQ(result.invoices.size(), 1u);
  EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("IBANT15"),
                  QStringLiteral("IDFacturaCabT15"), result.invoices.front().key),
            QVariant(kIban));
}

// The student's method wants an account the student lacks, but the enrolment has one, so March is
// billed. An enrolment account that differs from kIban only in its check digits stops April. With
// the enrolment's data turned off, the student's missing data stops it instead, and neither
// stopped run leaves a header.
TEST_F(InvoiceRunTest, SepaCheckLooksAtTheAccountTheInvoiceCarries) {
  const int method = Insert(QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                            {QStringLiteral("CodFormaCobroT17"), QStringLiteral("UsaNorma19T17")},
                            {QStringLiteral("REC"), true});
  const int student = Student(centre);
  db.ExecuteSQL(
      QStringLiteral("UPDATE T01Alumnos SET IDFormaCobroT01=%1").arg(method));  // no account of its own
  const int enrolment = Enrol(student);
  // The student's own (empty) account is not the one billed.
  OwnPaymentData(enrolment, kIban);
  EXPECT_EQ(Bill(Request({student})).invoices.size(), 1u);
  // A wrong account of the enrolment is caught.
  db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET IBANT02='ES0021000418450200051332'"));
  // April keeps these runs apart from the March invoice already written.
  const TInvoiceRunRequest april = Request({student}, 4);
  EXPECT_TRUE(MessageOf([&] {
                InvoiceRun::GeneraFacturas(db, april);
              }).startsWith(QStringLiteral("¡ATENCIÓN!\nEl código IBAN del alumno ")));
  // Without data in the enrolment, the student's missing account stops the run.
  db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET DatosCobroEnMatriculaT02=FALSE"));
  EXPECT_TRUE(MessageOf([&] {
                InvoiceRun::GeneraFacturas(db, april);
              }).startsWith(QStringLiteral("¡ATENCIÓN!\nFaltan algunos datos de cobro del alumno ")));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 1);
}

TEST_F(InvoiceRunTest, HeaderErrors) {
  // A student key of 0 fails with 10001, while an unknown key such as 999 gets a message naming
  // it.
  EXPECT_EQ(MessageOf([&] { InvoiceHeader::CreaCabeceraFactura(db, centre, 0, series, 0, 0, true); }),
            ccExeTranslate(10001));
  EXPECT_EQ(MessageOf([&] { InvoiceHeader::CreaCabeceraFactura(db, centre, 999, series, 0, 0, true); }),
            QStringLiteral("No existe el IDAlumno: 999"));
}

TEST_F(InvoiceRunTest, FacturarChecksMonthAndSeries) {
  const int student = Student(centre);
  TInvoiceRunRequest request = Request({student});
  request.month = 0;
  EXPECT_EQ(MessageOf([&] { InvoiceRun::Facturar(db, request); }), ccExeTranslate(10008));
  // The request is rebuilt between checks so each carries one fault: month 0 gives 10008, and
  // series 0 gives 10009.
  request = Request({student});
  request.series = 0;
  EXPECT_EQ(MessageOf([&] { InvoiceRun::Facturar(db, request); }), ccExeTranslate(10009));
}

TEST_F(InvoiceRunTest, OptionsSummaryFollowsTheStoredOptions) {
  // The defaults group by enrolment, number the invoices and keep both duplicate guards. With both
  // guards off, a single line allowing repeats replaces the two guard lines, and related billing
  // and the leaving-date check are then listed.
  EXPECT_EQ(
      InvoiceRunOptions::Summary(TInvoiceRunOptions::Stored(db)),
      QStringLiteral("-Agrupar por matrícula\n-Numerar las facturas\n-No facturar conceptos ya facturados en "
                     "la misma fecha\n-No facturar conceptos ya facturados en el mismo mes y año"));
  for (const char* name : {"AgruparPorAlumno", "FacturarAlAlumnoRelacionado", "ComprobarFechaBajaMatrAlFact"})
    ParametrosApp(db).SetValue(QString::fromLatin1(name), true);
  for (const char* name : {"NumerarFacturas", "EvitarDuplicadosFechaFactura", "EvitarDuplicadosConceptos"})
    ParametrosApp(db).SetValue(QString::fromLatin1(name), false);
  EXPECT_EQ(InvoiceRunOptions::Summary(TInvoiceRunOptions::Stored(db)),
            QStringLiteral(
                "-Agrupar por alumno\n-No numerar las facturas\n-Se permite facturar el mismo concepto "
                "varias veces en el mismo mes y año\n-Facturar al Alumno relacionado\n-Comprobar la fecha "
                "de baja de las matrículas al facturar"));
}

// Adds enrolments that are still active but left on 1/3/2025, before the 10/3/2025 date the checks
// use.
class LeavingDatesTest : public InvoiceRunFixture {
protected:
  // An active enrolment that left on 1/3/2025, with a concept.
  int Leaving(int centreKey, int student) {
    const int enrolment = Enrolment(centreKey, group, student);
    Fee(enrolment);
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET FechaBajaT02=#2025-03-01# WHERE IDMatriculaT02=%1")
                      .arg(enrolment));
    return enrolment;
  }
  bool Active(int enrolment) {
    return Field(QStringLiteral("T02Matriculas"), QStringLiteral("ActivaT02"),
                 QStringLiteral("IDMatriculaT02"), enrolment)
        .toBool();
  }
};

// Three leaving enrolments: the billed student's in this centre, the same student's in centre C2,
// and an unselected student's. Only the first is counted, under a question that defaults to
// Cancel. After two Yes answers, only that enrolment is deactivated, its concepts are deleted and
// incidents are written.
TEST_F(LeavingDatesTest, CountsAndDeactivatesOnlyTheBilledStudentsOfTheCentre) {
  const int other = Centre(QStringLiteral("C2"));
  const int billed = Student(centre);
  const int mine = Leaving(centre, billed);
  const int elsewhere = Leaving(other, billed);
  const int notSelected = Leaving(centre, Student(centre));
  const int incidents = Count(QStringLiteral("T11Incidencias"));
  dialogs->Answer(dbYes);
  dialogs->Answer(dbYes);
  EXPECT_TRUE(LeavingDates::CompruebaBajasMatriculas(db, DayDate::Encode(2025, 3, 10), {billed}));
  ASSERT_EQ(dialogs->questions.size(), 2u);
  EXPECT_TRUE(dialogs->questions[0].text.startsWith(
      QStringLiteral("Hay 1 matrículas activas pero con fecha de baja anterior o igual a 10/03/2025\n\n")));
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbCancel);
  EXPECT_TRUE(dialogs->questions[1].text.contains(QStringLiteral("Se han dado de baja 1 matrículas\n")));
  EXPECT_FALSE(Active(mine));
  EXPECT_TRUE(Active(elsewhere));
  EXPECT_TRUE(Active(notSelected));
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("IDMatriculaT14=%1").arg(mine)), 0);
  EXPECT_GT(Count(QStringLiteral("T11Incidencias")), incidents);
}

TEST_F(LeavingDatesTest, AnswersDecideWhatHappens) {
  struct Case {
    std::vector<TDialogButton> answers;
    bool goesOn;
    bool deactivated;
  };
  // Cancel stops the run and changes nothing; No goes on without deactivating; Yes followed by No
  // stops with the enrolment still active.
  for (const Case& c :
       {Case{{dbCancel}, false, false}, Case{{dbNo}, true, false}, Case{{dbYes, dbNo}, false, false}}) {
    SCOPED_TRACE(c.answers.size());
    const int student = Student(centre);
    const int enrolment = Leaving(centre, student);
    for (TDialogButton answer : c.answers) dialogs->Answer(answer);
    EXPECT_EQ(LeavingDates::CompruebaBajasMatriculas(db, DayDate::Encode(2025, 3, 10), {student}), c.goesOn);
    EXPECT_EQ(!Active(enrolment), c.deactivated);
    // The leaving date is cleared so earlier cases' enrolments are not counted again.
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET FechaBajaT02=NULL"));
  }
}

TEST_F(LeavingDatesTest, NoMeansBillingAsUsual) {
  ParametrosApp(db).SetValue(QStringLiteral("ComprobarFechaBajaMatrAlFact"), true);
  const int student = Student(centre);
  Leaving(centre, student);
  TInvoiceRunRequest request = Request({student});
  request.options = TInvoiceRunOptions::Stored(db);
  // No to the leaving question lets March go on, and Yes accepts its total; Cancel for April
  // throws EAbort and leaves the single March header.
  dialogs->Answer(dbNo);
  dialogs->Answer(dbYes);
  EXPECT_EQ(InvoiceRun::Facturar(db, request).invoices.size(), 1u);
  dialogs->Answer(dbCancel);
  request.month = 4;
  EXPECT_THROW(InvoiceRun::Facturar(db, request), EAbort);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 1);
}

TEST_F(InvoiceRunTest, TemplateErrorsComeOnceInTheResult) {
  // This template gives one error text, with braces at positions 1 and 8, even across two students
  // and three concepts. It comes only in the result, with no notice or error dialog, and the total
  // confirmation is the only question.
  ParametrosApp(db).SetValue(QStringLiteral("GR_D_ConceptoSepa"), QStringLiteral("{precio} {concepto}"));
  const int first = Student(centre);
  const int second = Student(centre);
  Enrol(first, 2);
  Enrol(second);
  const TInvoiceRunResult result = Bill(Request({first, second}));
  EXPECT_EQ(result.templateErrors,
            QStringList{QStringLiteral(
                "Encontrado un carácter \"{\" en la posición 1. Encontrado un carácter \"}\" en "
                "la posición 8. ")});
  EXPECT_TRUE(dialogs->notices.isEmpty());
  EXPECT_TRUE(dialogs->errors.isEmpty());
  EXPECT_EQ(dialogs->questions.size(), 1u);
}

}  // namespace
