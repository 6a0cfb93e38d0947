/*
 * Holds the invoice window's state and turns it into a run request. The constructor reads the
 * stored month and year filter, today's date, the last series used and the options. SetGrid and
 * SetScope decide whose student keys from the grid fill m_students. Facturar builds the request
 * from these fields and runs InvoiceRun::Facturar. It stores the series only when the run
 * succeeds, and refreshes the next-number text either way.
 */
#include "domain/invoices/InvoiceRunForm.h"

#include <algorithm>

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

const QString kSeriesParameter = QStringLiteral("PRM_DLL_Facturar_IDSerie");

}  // namespace

TInvoiceRunForm::TInvoiceRunForm(TDataBaseZUL& db) : m_db(db), m_options(TInvoiceRunOptions::Stored(db)) {
  const TParametres& prm = Parametres();
  // The stored year, or this year by default, is kept within 2000..2100; a stored 1999 becomes
  // 2000.
  m_year = std::clamp(
      prm.AsInteger(QStringLiteral("PRM_FILTRO_ANO_FACTURAR"), DayDate::ToDate(DayDate::Today()).year()),
      2000, 2100);
  const int month = prm.AsInteger(QStringLiteral("PRM_FILTRO_MES_FACTURAR"), -1);
  m_month = month > 0 && month <= 12 ? month : -1;
  // Any positive stored month marks month and year as fixed, which freezes SetYear and SetMonth.
  m_monthFixed = month > 0;
  m_date = DayDate::Today();
  // A series is preselected only when one was stored.
  if (prm.ParamExists(kSeriesParameter)) SetSeries(prm.AsInteger(kSeriesParameter));
}

void TInvoiceRunForm::SetYear(int year) {
  if (!m_monthFixed) m_year = std::clamp(year, 2000, 2100);
}

void TInvoiceRunForm::SetMonth(int month) {
  if (!m_monthFixed) m_month = month >= 1 && month <= 12 ? month : -1;
}

void TInvoiceRunForm::SetSeries(int series) {
  // Negative keys become 0, meaning no series. A series whose next number is null shows an empty
  // text.
  m_series = std::max(series, 0);
  m_nextNumber.clear();
  if (m_series == 0) return;
  const QVariant next = LlegeixCamp(m_db, QStringLiteral("T18Series"), QStringLiteral("NSiguienteFacturaT18"),
                                    QStringLiteral("IDSerieT18=") + QString::number(m_series));
  m_nextNumber = next.isNull() ? QString() : next.toString();
}

void TInvoiceRunForm::SetGrid(TDBGrid* grid) {
  // The same grid again returns early, keeping the chosen scope and students.
  if (grid == m_grid) return;
  m_grid = grid;
  m_students.clear();
  if (grid == nullptr) return;
  m_selectedOffered = grid->SelectedCount() >= 2;
  // A list filtered by month is billed whole unless rows were selected in it.
  m_scope = m_selectedOffered ? TStudentsScope::Selected
            : m_monthFixed    ? TStudentsScope::All
                              : TStudentsScope::Current;
  ApplyScope();
}

void TInvoiceRunForm::SetScope(TStudentsScope scope) {
  // Requests the options forbid are ignored, leaving scope and students as they were.
  if (scope == TStudentsScope::Selected && !m_selectedOffered) return;
  // Without the month filter only the current student is offered.
  if (scope != TStudentsScope::Current && !m_monthFixed) return;
  m_scope = scope;
  ApplyScope();
}

void TInvoiceRunForm::ApplyScope() {
  if (m_grid == nullptr) return;
  const int mode = m_scope == TStudentsScope::Current ? gkCurrent
                   : m_scope == TStudentsScope::All   ? gkAll
                                                      : gkSelected;
  GetIDsDelDBGrid(*m_grid, QStringLiteral("IDAlumnoT01"), mode, m_students);
}

QString TInvoiceRunForm::StudentsText() const {
  const int n = static_cast<int>(m_students.size());
  // Fewer than two students take the singular message 10023.
  return ccExeTranslateFmt(n < 2 ? 10023 : 10022, {n});
}

QString TInvoiceRunForm::Summary() const { return InvoiceRunOptions::Summary(m_options); }

TInvoiceRunResult TInvoiceRunForm::Facturar(const QString& seriesText) {
  TInvoiceRunRequest request;
  request.month = m_month;
  request.year = m_year;
  request.date = m_date;
  request.series = m_series;
  request.seriesText = seriesText;
  request.students = m_students;
  // Options are read again from storage rather than taken from m_options, which only feeds
  // Summary.
  request.options = TInvoiceRunOptions::Stored(m_db);
  try {
    TInvoiceRunResult result = InvoiceRun::Facturar(m_db, request);
    Parametres().AddParam(kSeriesParameter, m_series, true);
    // Rereads the series' next number, which the run has advanced.
    SetSeries(m_series);
    return result;
  } catch (...) {
    SetSeries(m_series);  // the next number is shown again in every case
    throw;
  }
}
