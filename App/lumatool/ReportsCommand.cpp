/*
 * Lists the reports kept in the program's application file and prints one of them, by number, into
 * a PDF. Both commands open a session on the company file and load the application file's
 * resources into the shared resource store through LoadReports. Before PrintIDReport runs, print
 * also declares the company and currency parameters, registers the report procedures on the
 * session, and sets the output path as a parameter.
 */
#include "App/lumatool/ReportsCommand.h"

#include "App/CodiComu/CompanyData.h"
#include "App/CodiComu/ReportPrinting.h"
#include "App/CodiComu/ResourceFile.h"
#include "App/lumatool/CompanyFile.h"
#include "App/lumatool/RunSession.h"
#include "App/lumatool/ToolCommands.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"

namespace {

// The resources of the program's application file, where the person's reports live.
void LoadReports(TRunSession& session) {
  session.LoadApplicationFile();
  // AppResources is a shared store, so it is emptied before the application file's resources are
  // loaded into it.
  AppResources().Clear();
  LoadResources(session.App(), nullptr);
}

int CmdReports(const QString& file, QTextStream& out) {
  TRunSession session(file);
  LoadReports(session);
  for (const TReportEntry& e : ListReports(AppResources())) {
    out << e.id << '\t' << e.kind << '\t' << e.dataObject << '\t' << e.name << '\n';
  }
  return 0;
}

int CmdPrint(const QStringList& args, QTextStream& out) {
  QString where, pdf;
  QStringList positional;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    // An option needs a value after it. A trailing --where or --pdf with nothing after it falls to
    // the next branch and is rejected as unknown.
    if ((a == QLatin1String("--where") || a == QLatin1String("--pdf")) && i + 1 < args.size()) {
      (a == QLatin1String("--where") ? where : pdf) = args.at(++i);
    } else if (a.startsWith(QLatin1String("--"))) {
      throw TToolUsageError{QStringLiteral("Opción desconocida: %1").arg(a)};
    } else {
      positional << a;
    }
  }
  bool ok = false;
  const int report = positional.value(1).toInt(&ok);
  // Exactly a file and a report number must remain, and --pdf is required. For example, "print
  // f.mdb 7 --pdf o.pdf" leaves positional as [f.mdb, 7], which gives report 7.
  if (positional.size() != 2 || !ok || pdf.isEmpty()) throw TToolUsageError{};
  TRunSession session(positional.at(0));
  LoadReports(session);
  DeclareCompanyParameters();
  DeclareCurrencyParameters();
  RegisterReportProcedures(session.Procedures());
  // The PDF path reaches the printer through this parameter rather than as an argument, so it must
  // be set before PrintIDReport.
  Parametres().SetParametreValue(QString::fromLatin1(kReportPdfParameter), pdf);
  PrintIDReport(report, 1, false, kReportToPdf, false, where, &session.Procedures());
  out << pdf << '\n';
  return 0;
}

}  // namespace

std::optional<int> RunReportsCommand(const QStringList& args, QTextStream& out) {
  const QString command = args.value(0);
  if (command == QLatin1String("reports")) {
    if (args.size() != 2) throw TToolUsageError{};
    return CmdReports(args.at(1), out);
  }
  // print parses its own options, so it gets the whole argument list.
  if (command == QLatin1String("print")) return CmdPrint(args, out);
  return std::nullopt;
}
