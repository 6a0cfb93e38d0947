/*
 * Turns the concept rows marked for a month into invoices inside one transaction. Facturar checks
 * the centre, the month, the series and, if asked, the leaving dates, then hands over to
 * GeneraFacturas. That function reads the selection once with a forward query and groups its rows
 * into invoices through a TRelatedIDs list. Each row goes to the line writer, while headers are
 * only prepared and are known by their position in result.invoices. WriteInvoices then inserts
 * each header with its computed totals and texts, followed by its lines. headerValues and the line
 * writer's records share that position, so both must be filled in the same order.
 */
#include "domain/invoices/InvoiceRun.h"

#include <QLocale>
#include <QSet>

#include "domain/concepts/ConceptText.h"
#include "domain/invoices/InvoiceHeader.h"
#include "domain/invoices/InvoiceRunLines.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/LeavingDates.h"
#include "domain/records/RuleSeams.h"
#include "domain/records/StudentSelection.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TForwardQuery.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "platform/zul/sql/TRelatedIDs.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace InvoiceRun {

namespace {

// Empty unless avoidSameDate is set. Otherwise it keeps a concept row only when no invoice line of
// that concept hangs from a header dated on the run's day, with the day bound through ValorSQL as
// a double.
QString DateCondition(TDataBaseZUL& db, const TInvoiceRunRequest& request, TDateTime day) {
  if (!request.options.avoidSameDate) return QString();
  return QStringLiteral(
             " AND (1>(SELECT COUNT(IDFacturaCabT15) AS CMFACTURATS FROM T15FacturasCab LEFT JOIN "
             "T16FacturasCue ON T15FacturasCab.IDFacturaCabT15 = T16FacturasCue.IDFacturaCabT16 WHERE "
             "(IDConceptoMatriculaT16=IDConceptoMatriculaT14) AND (FechaT15=") +
         ValorSQL(db, QVariant(static_cast<double>(day))) + QStringLiteral(")))");
}

// Empty unless avoidSameMonth is set. Otherwise it excludes concepts already billed for the
// request's month and year, and iif turns null concept keys into -1, because NOT IN against a list
// holding NULL is never true in SQL.
QString MonthCondition(const TInvoiceRunRequest& request) {
  if (!request.options.avoidSameMonth) return QString();
  return QStringLiteral(
             " AND (NOT (IDConceptoMatriculaT14 IN (SELECT iif(isnull(IDConceptoMatriculaT16),-1,"
             "IDConceptoMatriculaT16) FROM T16FacturasCue WHERE NMesFacturadoT16=") +
         QString::number(request.month) + QStringLiteral(" AND AnyoFacturadoT16=") +
         QString::number(request.year) + QStringLiteral(")))");
}

// Writes every invoice of the run, in creation order: its header with the totals
// and texts of its lines, then its lines; adds up their totals.
Currency WriteInvoices(TDateTime day, InvoiceRunLines::TLineWriter& lines, InvoiceHeader::THeaderRun& headers,
                       std::vector<TCreatedInvoice>& invoices, std::vector<QVariantList>& headerValues,
                       QStringList& templateErrors) {
  TProgressScope progress(ccExeTranslate(10015), ccExeTranslate(10015));
  // The template is read once and serves every invoice's text.
  const InvoiceFigures::TTemplate plantilla = InvoiceFigures::ReadTemplate(headers.db);
  Currency total;
  const int n = static_cast<int>(invoices.size());
  TProgressThrottle throttle;
  for (int i = 0; i < n; ++i) {
    TCreatedInvoice& invoice = invoices[static_cast<size_t>(i)];
    // The last invoice always forces an update; with 4 invoices the third shows 3*100/4 = 75.
    if (throttle.Due(i + 1 == n)) SetProgress(ccExeTranslateFmt(10017, {i + 1, n}), (i + 1) * 100 / n);
    // The header total is passed empty because Compute replaces it with the total of the invoice's
    // lines before building the text.
    const InvoiceRunLines::TLineWriter::TFigures figures =
        lines.Compute(i, {invoice.number, day, Currency()}, plantilla, templateErrors);
    // Each invoice's values are let go once written, while they are still at hand.
    invoice.key = InvoiceHeader::InsertHeader(headers, std::move(headerValues[static_cast<size_t>(i)]),
                                              figures.fields.fields, figures.fields.values);
    // Lines are written only after their header, since Inserta stamps each line with the header
    // key just returned.
    lines.Inserta(i, invoice.key);
    invoice.total = figures.total;
    total += invoice.total;
  }
  return total;
}

// The student an invoice of the row's student goes to.
int BilledStudent(int student, const QVariant& related, const TInvoiceRunOptions& options) {
  // With billRelated set, student 7 whose related student is 12 is billed to 12; a null or empty
  // related field keeps 7.
  return options.billRelated && !Var::IsNullOrEmpty(related) ? Var::ToInt(related) : student;
}

// FROM and WHERE of the run's selection.
QString SelectionFrom(TDataBaseZUL& db, const TInvoiceRunRequest& request, const QString& studentsClause) {
  const TDateTime day = DayDate::DateOf(request.date);
  // The count query and the row query both use this FROM and WHERE, so the progress count matches
  // the rows read. Rows need an active concept, an enrolment, the students clause and a true month
  // flag.
  return QStringLiteral(
             " \n"
             "FROM T01Alumnos RIGHT JOIN (T20Centros RIGHT JOIN (T03Cursos RIGHT JOIN (T05Grupos RIGHT JOIN "
             "(T07TarifasPrecios RIGHT JOIN (T02Matriculas RIGHT JOIN T14ConceptosMatricula ON "
             "T02Matriculas.IDMatriculaT02 = T14ConceptosMatricula.IDMatriculaT14) ON "
             "T07TarifasPrecios.IDTarifaPreciosT07 = T14ConceptosMatricula.IDTarifaPreciosT14) ON "
             "T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02) ON T03Cursos.IDCursoT03 = "
             "T05Grupos.IDCursoT05) "
             "ON T20Centros.IDCentroT20 = T03Cursos.IDCentroT03) ON T01Alumnos.IDAlumnoT01 = "
             "T02Matriculas.IDAlumnoT02\n"
             "WHERE (ActivoT14) AND (NOT (IDMatriculaT02 IS NULL)) ") +
         studentsClause + QStringLiteral(" AND ((") + ConceptText::MonthFlagField(request.month) +
         QStringLiteral("))") + DateCondition(db, request, day) + MonthCondition(request);
}

}  // namespace

// The ORDER BY decides which row opens each invoice and so the invoices' positions and creation
// order. Grouping itself goes through the key list, not through this order.
QString SelectionSql(TDataBaseZUL& db, const TInvoiceRunRequest& request, const QString& studentsClause) {
  // The concept's fields that the lines copy (not T14ConceptosMatricula.*: reading
  // its many columns for every row was a good part of the run).
  return QStringLiteral(
             "SELECT IDConceptoMatriculaT14,IDMatriculaT14,ConceptoT14,ImporteBaseT14,UnidadesT14,"
             "TPCDtoT14,BaseImponibleT14,TPCIvaT14,ImporteIvaIncluidoT14,EsCuotaT14,") +
         ConceptText::MonthFlagField(request.month) +
         QStringLiteral(
             ",CodigoT03,DescripcionT03,CodigoCentroT20,NombreCentroT20,"
             "CodigoTarifaT07,CodigoT05,NombreT05,IDMatriculaT02,DatosCobroEnMatriculaT02,NMatriculaT02,"
             "IDAlumnoT01,NombreCompletoT01,IDAlumnoRelacionadoT01") +
         SelectionFrom(db, request, studentsClause) +
         QStringLiteral(
             "\nORDER BY IDAlumnoT01,DatosCobroEnMatriculaT02,IDMatriculaT02,IDConceptoMatriculaT14");
}

QString TotalQuestion(int count, Currency total, TDateTime date, const QString& seriesText) {
  // Falls back to "Euros" when DIVISA_LONGNAME is not set.
  const QString currencyName =
      Parametres().AsString(QStringLiteral("DIVISA_LONGNAME"), QStringLiteral("Euros"));
  // The day is written in Spanish with its weekday, whatever the application's locale.
  const QString day = QLocale(QLocale::Spanish, QLocale::Spain)
                          .toString(DayDate::ToDate(date), QStringLiteral("dddd dd/MM/yyyy"));
  return ccExeTranslateFmt(10018, {count, FormatCurrency(total), currencyName, day, seriesText});
}

// Every write happens inside the transaction, and Commit is reached only after the grand total is
// accepted, so a throw at any step leaves it uncommitted.
TInvoiceRunResult GeneraFacturas(TDataBaseZUL& db, const TInvoiceRunRequest& request) {
  const TInvoiceRunOptions& options = request.options;
  const TDateTime day = DayDate::DateOf(request.date);
  const int centre = CurrentCentre::CentroActual();
  // Rows are also filtered against this set, so an empty student list lets no row through and the
  // run ends with 10016.
  const QSet<qint32> selected(request.students.cbegin(), request.students.cend());

  // Nothing writes the settings during the run; each invoice's text reads them.
  const TParametrosApp::TReadCache settings(ParametrosApp(db));
  TRelatedIDs list;
  TInvoiceRunResult result;
  TTransaction transaction(db);
  TProgressScope progress(ccExeTranslate(10010), ccExeTranslate(10011));
  SetProgress(ccExeTranslate(10012), 10);
  InvoiceRunLines::TLineWriter lines(db, request.year, request.month);
  InvoiceHeader::THeaderRun headers(db);
  std::vector<QVariantList> headerValues;
  // The key table of the selection is filled inside the run's transaction (outside
  // one every key would be written as a transaction of its own).
  const QString studentsClause =
      StudentSelection::Clause(db, QStringLiteral("IDAlumnoT02"), request.students);
  // The students the run may bill are read at once: the selected ones, and the
  // students they are related to when those are billed.
  if (!request.students.isEmpty()) {
    // The selected students and, with billRelated, the students they point to, are loaded before
    // the rows so that preparing headers finds them.
    const QString students = StudentSelection::FilledClause(QStringLiteral("IDAlumnoT01"), request.students);
    headers.students.Load(db, students);
    if (options.billRelated) {
      headers.students.Load(db, QStringLiteral(" AND IDAlumnoT01 IN (SELECT IDAlumnoRelacionadoT01 FROM "
                                               "T01Alumnos WHERE NOT (IDAlumnoRelacionadoT01 IS NULL)") +
                                    students + QStringLiteral(")"));
    }
  }
  {
    TProgressScope rowsProgress(ccExeTranslate(10013), ccExeTranslate(10014));
    // The rows are counted for the progress, then read once, none kept.
    int count = 0;
    {
      // The count exists only for the progress percentage.
      TForwardQuery counter(
          db, QStringLiteral("SELECT COUNT(*) AS NFilas") + SelectionFrom(db, request, studentsClause));
      if (counter.Next()) count = Var::ToInt(counter.Value(0));
    }
    TForwardQuery rows(db, SelectionSql(db, request, studentsClause));
    // Field positions are looked up once for the whole pass.
    const int flag = rows.FieldIndex(ConceptText::MonthFlagField(request.month));
    const int studentField = rows.FieldIndex(QStringLiteral("IDAlumnoT01"));
    const int related = rows.FieldIndex(QStringLiteral("IDAlumnoRelacionadoT01"));
    const int name = rows.FieldIndex(QStringLiteral("NombreCompletoT01"));
    const int enrolmentField = rows.FieldIndex(QStringLiteral("IDMatriculaT02"));
    const int ownPaymentField = rows.FieldIndex(QStringLiteral("DatosCobroEnMatriculaT02"));
    int recNo = 0;
    TProgressThrottle throttle;
    while (rows.Next()) {
      ++recNo;
      if (throttle.Due(recNo == count))
        SetProgress(
            QStringLiteral("(%1/%2) Alumno: ").arg(recNo).arg(count) + Var::ToString(rows.Value(name)),
            recNo * 100 / count);
      const int student = Var::ToInt(rows.Value(studentField));
      // Skips rows whose month flag is false or whose student is not among those selected.
      if (!Var::ToBool(rows.Value(flag)) || !selected.contains(student)) continue;
      const int billed = BilledStudent(student, rows.Value(related), options);
      const int enrolment = Var::ToInt(rows.Value(enrolmentField));
      const bool ownPayment = Var::ToBool(rows.Value(ownPaymentField));
      // With groupByStudent, every row billed to the same student shares an invoice; otherwise
      // every row of the same enrolment does.
      const int groupKey = options.groupByStudent ? billed : enrolment;
      // Invoices are known by their position in the run until they are written.
      int invoice = 0;
      // A row of an enrolment with its own payment data never looks for an earlier invoice. For
      // example, two such rows give two invoices, where two plain rows of enrolment 30 share one.
      const int found = ownPayment ? -1 : list.IndexOfRelated(groupKey);
      if (found >= 0) {
        invoice = list.GetItem(found).key;
      } else {
        InvoiceHeader::TNewInvoiceHeader header = InvoiceHeader::PrepareHeader(
            centre, billed, request.series, enrolment, day, options.numberInvoices, ownPayment, headers);
        // The new invoice's position is the vector's size before the push, which matches the index
        // headerValues gets next.
        invoice = static_cast<int>(result.invoices.size());
        // An enrolment with its own payment data gives an invoice per row: no grouping key.
        if (ownPayment)
          list.AddKey(invoice);
        else
          list.AddRelated(invoice, groupKey);
        // Key 0 stays until WriteInvoices inserts the header.
        result.invoices.push_back({0, header.series, header.number, billed, Currency()});
        headerValues.push_back(std::move(header.values));
      }
      lines.Write(invoice, rows);
    }
  }
  // One-off concepts are deactivated inside the transaction, so refusing the total undoes this
  // too.
  lines.DeactivateOneOffs();
  SetProgress(ccExeTranslate(10015), 80);
  // Nothing qualified: the run stops before any header is written.
  if (list.Count() == 0) throw Exception(ccExeTranslate(10016));
  result.total = WriteInvoices(day, lines, headers, result.invoices, headerValues, result.templateErrors);
  // The series counter is saved after every header has taken its number.
  InvoiceHeader::SaveSeriesCounter(headers);

  const QString question =
      TotalQuestion(static_cast<int>(result.invoices.size()), result.total, day, request.seriesText);
  // Any answer but Yes raises 10019 and the commit is never reached.
  if (Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbYes) != dbYes)
    throw Exception(ccExeTranslate(10019));
  TProgressScope saving(ccExeTranslate(10020), ccExeTranslate(10021));
  transaction.Commit();
  return result;
}

// The checks run in this order, and only after all of them pass does the run start. A series key
// not found in T18Series raises 10009, and a failed leaving-date check stops silently with EAbort.
TInvoiceRunResult Facturar(TDataBaseZUL& db, const TInvoiceRunRequest& request) {
  RuleSeams::RequireCurrentCentre();
  if (request.month < 1 || request.month > 12) throw Exception(ccExeTranslate(10008));
  auto series = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T18Series WHERE IDSerieT18=") +
                                  QString::number(request.series));
  series->Open();
  if (series->IsEmpty()) throw Exception(ccExeTranslate(10009));
  if (request.options.checkLeavingDates &&
      !LeavingDates::CompruebaBajasMatriculas(db, request.date, request.students))
    throw EAbort();
  return GeneraFacturas(db, request);
}

}  // namespace InvoiceRun
