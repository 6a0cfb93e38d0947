#pragma once
// Printing a report by its number: the body of the framework procedure
// "DoPrintIDReport". Its arguments (set by PrintIDReport) mean:
//   PRME01  the report's number (ReportCatalog.h)
//   PRME02  copies on a printer (0 or less: one)
//   PRME03  show the preview before printing
//   PRME04  destination: 0 the printer, 1 a PDF file named by "PRMREPORTPDF"
//   PRME05  let the person choose the printer or the file before printing
//   PRME06  the SQL condition selecting the records to print (empty: all)
// Only the PDF destination exists so far; the others raise a Spanish error.

#include <QString>

class TDataBaseZUL;
class TProcedureZUL;
class TRecursosZUL;

inline constexpr char kReportPdfParameter[] = "PRMREPORTPDF";
inline constexpr int kReportToPrinter = 0;
inline constexpr int kReportToPdf = 1;

// Lays out the report for the records selected and writes it as a PDF file; returns
// the number of pages. Raises Exception with a Spanish message when there is no such
// report or no record to print.
int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file);

// Registers "DoPrintIDReport" (over the default database and the application's
// resource store).
void RegisterReportProcedures(TProcedureZUL& procedures);
