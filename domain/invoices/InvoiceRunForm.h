#pragma once
// The state of the invoice window ("Generar Facturas") without its widgets: the
// month and year (fixed when the students list was filtered by month), the invoice
// date, the series and its next number, which students of the calling grid are
// billed, the options summary, and "&Facturar". The window only mirrors it.

#include <QString>

#include "domain/dispatch/GridKeys.h"
#include "domain/invoices/InvoiceRun.h"
#include "platform/core/DayDate.h"

class TDBGrid;
class TDataBaseZUL;

// Which rows of the students grid are billed: the current one ("&Alumno"), all
// ("&Todos") or the selected ones ("&Seleccionados").
enum class TStudentsScope { Current, All, Selected };

class TInvoiceRunForm {
public:
  // Reads the month filter's parameters, today's date, the series used last time
  // and the options.
  explicit TInvoiceRunForm(TDataBaseZUL& db);
  TDataBaseZUL& DataBase() const { return m_db; }

  int Year() const { return m_year; }
  void SetYear(int year);  // kept within 2000..2100
  // 1..12; -1 when none is chosen.
  int Month() const { return m_month; }
  void SetMonth(int month);
  // The list was filtered by month: month and year are fixed, and "&Todos" and
  // "&Seleccionados" are offered besides "&Alumno".
  bool MonthFixed() const { return m_monthFixed; }
  TDateTime Date() const { return m_date; }
  void SetDate(TDateTime date) { m_date = date; }

  int Series() const { return m_series; }  // 0: none
  void SetSeries(int series);
  // The next number of the series, empty without one.
  const QString& NextNumberText() const { return m_nextNumber; }

  // Hands over the students grid (once; the same grid again changes nothing). A
  // grid without rows raises message 1200. Two or more selected rows choose
  // "&Seleccionados"; otherwise a list filtered by month chooses "&Todos", another
  // "&Alumno".
  void SetGrid(TDBGrid* grid);
  TStudentsScope Scope() const { return m_scope; }
  bool SelectedOffered() const { return m_selectedOffered; }
  // Chooses the rows billed and takes their keys.
  void SetScope(TStudentsScope scope);
  const TArrayOfInteger& Students() const { return m_students; }
  QString StudentsText() const;  // "%d Alumno" / "%d Alumnos"

  QString Summary() const;

  // Runs the invoice run ("&Facturar"); on success keeps the series for the next
  // opening. Raises what stops it (EAbort for a silent stop).
  TInvoiceRunResult Facturar(const QString& seriesText);

private:
  void ApplyScope();

  TDataBaseZUL& m_db;
  int m_year = 0;
  int m_month = -1;
  bool m_monthFixed = false;
  TDateTime m_date = 0;
  int m_series = 0;
  QString m_nextNumber;
  TDBGrid* m_grid = nullptr;
  TStudentsScope m_scope = TStudentsScope::Current;
  bool m_selectedOffered = false;
  TArrayOfInteger m_students;
  TInvoiceRunOptions m_options;
};
