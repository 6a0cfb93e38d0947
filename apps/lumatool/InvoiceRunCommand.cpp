/*
 * Parses the monthly invoice run's command line into a TInvoicesLine. Inside RunAnswering it then
 * opens the company file and turns the series code and the student selection into keys. It loads
 * the stored run options and passes the request to InvoiceRun::Facturar. The created invoices are
 * printed one per line, followed by a count and the grand total.
 */
#include "apps/lumatool/InvoiceRunCommand.h"

#include <QRegularExpression>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/invoices/InvoiceRun.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

struct TInvoicesLine {
  QString file;
  int year = 0;
  int month = 0;
  TDateTime date = 0;
  QString series;
  // Defaults to "all", meaning every student of the current centre.
  QString students = QStringLiteral("all");
};

int WholeNumber(const QString& text, const QString& name, int low, int high) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < low || value > high)
    throw TToolUsageError{QStringLiteral("Valor no válido para %1: «%2»").arg(name, text)};
  return value;
}

TInvoicesLine Parse(QStringList args) {
  TInvoicesLine line;
  const QString year = TakeValue(args, QStringLiteral("--year"));
  const QString month = TakeValue(args, QStringLiteral("--month"));
  const QString date = TakeValue(args, QStringLiteral("--date"));
  line.series = TakeValue(args, QStringLiteral("--series"));
  const QString students = TakeValue(args, QStringLiteral("--students"));
  if (!students.isEmpty()) line.students = students;
  // Only the verb, the subcommand and the file may remain once the named options are taken. All
  // four of --year, --month, --date and --series are required.
  if (args.size() != 3 || args.at(2).isEmpty() || year.isEmpty() || month.isEmpty() || date.isEmpty() ||
      line.series.isEmpty()) {
    throw TToolUsageError{QStringLiteral("Indique el archivo, --year, --month, --date y --series")};
  }
  line.file = args.at(2);
  // The year is bounded to 2000..2100 and the month to 1..12, both inclusive; e.g. --month 13 is a
  // usage error.
  line.year = WholeNumber(year, QStringLiteral("--year"), 2000, 2100);
  line.month = WholeNumber(month, QStringLiteral("--month"), 1, 12);
  line.date = ParseDay(date, QStringLiteral("--date"));
  // Accepts "all" or comma-separated digit runs with no spaces, e.g. "12,40"; "12, 40" and "12,"
  // both fail.
  static const QRegularExpression keys(QStringLiteral("^(all|\\d+(,\\d+)*)$"));
  if (!keys.match(line.students).hasMatch())
    throw TToolUsageError{QStringLiteral("Indique --students all o las claves separadas por comas")};
  return line;
}

// The keys of every student of the centre, as the students list of the centre shows them.
TArrayOfInteger StudentsOfCentre(TDataBaseZUL& db, int centre) {
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE IDCentroT01=") +
                                QString::number(centre) + QStringLiteral(" ORDER BY IDAlumnoT01"));
  rows->Open();
  TArrayOfInteger keys;
  for (rows->First(); !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsInteger();
  return keys;
}

TArrayOfInteger ListedStudents(const QString& text) {
  TArrayOfInteger keys;
  // The text already passed the pattern in Parse, so every part is made of digits.
  for (const QString& key : text.split(QLatin1Char(','))) keys << key.toInt();
  return keys;
}

// The series of that code (0 when none: the run then says there is no valid series).
int SeriesWithCode(TDataBaseZUL& db, const QString& code) {
  // The code is quoted through ValorSQL; if several series share it, the lowest key is taken.
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT IDSerieT18 FROM T18Series WHERE SerieT18=") +
                                ValorSQL(db, code) + QStringLiteral(" ORDER BY IDSerieT18"));
  rows->Open();
  return rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
}

void Print(const TInvoiceRunResult& result, QTextStream& out, QTextStream& err) {
  for (const TCreatedInvoice& invoice : result.invoices) {
    out << invoice.key << '\t' << invoice.series << '\t'
        << (invoice.number.isNull() ? QStringLiteral("NULL") : invoice.number.toString()) << '\t'
        << invoice.student << '\t' << invoice.total.ToString() << '\n';
  }
  // Template errors are written as warnings on the error stream and do not stop the listing.
  for (const QString& error : result.templateErrors) err << "Aviso: " << error << '\n';
  const auto count = result.invoices.size();
  // The noun agrees with the count: "1 factura" but "0 facturas".
  out << count << (count == 1 ? " factura\t" : " facturas\t") << result.total.ToString() << '\n';
}

}  // namespace

int RunInvoiceRunCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  QStringList rest = args;
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  const TInvoicesLine line = Parse(rest);
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(line.file);
    session.LoadApplicationFile();
    TInvoiceRunRequest request;
    request.month = line.month;
    request.year = line.year;
    request.date = line.date;
    // The typed code goes along as seriesText next to the key that was looked up.
    request.series = SeriesWithCode(session.DataBase(), line.series);
    request.seriesText = line.series;
    // With "all", the students are read from the database at run time, in key order, from the
    // current centre.
    request.students = line.students == QLatin1String("all")
                           ? StudentsOfCentre(session.DataBase(), CurrentCentre::CentroActual())
                           : ListedStudents(line.students);
    // The run options are the ones stored in the file; none come from the command line.
    request.options = TInvoiceRunOptions::Stored(session.DataBase());
    Print(InvoiceRun::Facturar(session.DataBase(), request), out, err);
  });
}
