/*
 * Prepares the invoice run for tests. SetUp registers the program's messages and creates a centre,
 * a course, a group and series "A" whose next number is 1. Enrol and Fee add enrolments with
 * concepts. Request builds the run's parameters, Bill scripts the answer to the dialog and then
 * calls GeneraFacturas. NextNumber reads the series counter, so tests can see how many numbers a
 * run used.
 */
#include "tests/domain/InvoiceRunFixture.h"

#include "platform/core/DayDate.h"
#include "platform/zul/TDataBaseZUL.h"
#include "shell/catalogue/CCTranslate.h"

void InvoiceRunFixture::SetUp() {
  // The program's messages, as the main window registers them.
  RegisterExeStrings(ExeStringsTable());
  // Centre also makes this centre current when none is set yet.
  centre = Centre();
  group = Group(centre, Course(centre));
  series =
      Insert(QStringLiteral("T18Series"), QStringLiteral("IDSerieT18"),
             {QStringLiteral("SerieT18"), QStringLiteral("NSiguienteFacturaT18")}, {QStringLiteral("A"), 1});
}

int InvoiceRunFixture::Enrol(int student, int concepts) {
  const int enrolment = Enrolment(centre, group, student);
  for (int i = 0; i < concepts; ++i) Fee(enrolment);
  return enrolment;
}

int InvoiceRunFixture::Fee(int enrolment, bool recurring, const QString& text) {
  // Course and group 0 become null, so the concept hangs only on the enrolment. The update then
  // sets the recurring flag and the text.
  const int key = Concept(centre, 0, 0, enrolment);
  db.ExecuteSQL(QStringLiteral("UPDATE T14ConceptosMatricula SET EsCuotaT14=%1, ConceptoT14='%2' "
                               "WHERE IDConceptoMatriculaT14=%3")
                    .arg(recurring ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), text)
                    .arg(key));
  return key;
}

TInvoiceRunRequest InvoiceRunFixture::Request(const TArrayOfInteger& students, int month) const {
  TInvoiceRunRequest request;
  request.month = month;
  request.year = 2025;
  // Always dated the 10th of the chosen month of 2025, at 12:30.
  request.date = DayDate::Encode(2025, month, 10, 12, 30);
  request.series = series;
  request.seriesText = QStringLiteral("A");
  request.students = students;
  return request;
}

TInvoiceRunResult InvoiceRunFixture::Bill(const TInvoiceRunRequest& request, TDialogButton answer) {
  // The answer must be scripted before the run, because the question is asked during
  // GeneraFacturas.
  dialogs->Answer(answer);
  return InvoiceRun::GeneraFacturas(db, request);
}

int InvoiceRunFixture::NextNumber() {
  return Field(QStringLiteral("T18Series"), QStringLiteral("NSiguienteFacturaT18"),
               QStringLiteral("IDSerieT18"), series)
      .toInt();
}
