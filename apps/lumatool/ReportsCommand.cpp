/*
 * Lists, prints, exports and imports the reports held in the program's application resources for a
 * company file. Each command opens a session, and LoadReports refills the shared AppResources from
 * the resources base before anything reads it. Printing declares the company and currency
 * parameters, registers the report card functions and hands a PDF request to PrintReport.
 * report-cards print reuses CmdPrint with a fixed report and a where clause. Import validates the
 * definition and checks its queries on the company file before inserting it into AppResources and
 * writing the whole resource store, which is then read back to confirm.
 */
#include "apps/lumatool/ReportsCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "apps/lumatool/CompanyFile.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/banking/Sepa.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportData.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPrinter.h"
#include "reports/reportcards/ReportCardFunctions.h"
#include "shell/parameters/CompanyData.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/resources/ResourceFile.h"

namespace {

// The resources of the program's application file, where the person's reports live.
void LoadReports(TRunSession& session) {
  session.LoadApplicationFile();
  // Clearing first leaves in AppResources only what LoadResources reads from the resources base.
  AppResources().Clear();
  LoadResources(TRunSession::ResourcesBase(), nullptr);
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
  // Index 0 is the verb; a --where or --pdf that is the last word has no value and falls to the
  // unknown-option branch.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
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
  // Exactly FILE and REPORT must remain as positional words, REPORT must be an integer and --pdf
  // is required; --where may be absent, which leaves the condition empty.
  if (positional.size() != 2 || !ok || pdf.isEmpty()) throw TToolUsageError{};
  TRunSession session(positional.at(0));
  LoadReports(session);
  // The company and currency parameters are declared on the file before CurrencyMask() is read for
  // the print context below.
  DeclareCompanyParameters(ParametrosApp(session.DataBase()));
  DeclareCurrencyParameters(ParametrosApp(session.DataBase()));
  ReportCardFunctions::Register();
  TReportPrintRequest request;
  request.report = report;
  request.where = where;
  request.output = TReportOutput::Pdf;
  request.pdfFile = pdf;
  PrintReport(request, {session.DataBase(), AppResources(), {CurrencyMask(), CalculaIdentificadorAcreedor}});
  out << pdf << '\n';
  return 0;
}

// "report export FILE NUMBER DEFINITION-FILE": a built-in or stored definition as it
// stands, into a file a person may edit.
int CmdReportExport(const QString& file, int number, const QString& target, QTextStream& out) {
  TRunSession session(file);
  LoadReports(session);
  const std::optional<TReportEntry> entry = FindReport(AppResources(), number);
  if (!entry) throw Exception(QStringLiteral("No existe el informe número %1").arg(number));
  // The definition bytes of the entry are written as they are.
  TSafeFile::WriteWhole(target, entry->definition);
  out << number << '\t' << entry->kind << '\t' << entry->name << '\n';
  return 0;
}

// Writes the resource store and reads the file back: the report must be in it as
// imported. A failure raises, and the file there was is left as it was.
void SaveImportedReport(int number, const QByteArray& json) {
  const QString base = TRunSession::ResourcesBase();
  const QString path = ResourceFileName(base);
  // An installed program's data folder exists once the desktop has started; the tool
  // may come first.
  const QString folder = QFileInfo(path).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder))
    throw EFileError(QStringLiteral("No se puede crear la carpeta «%1»").arg(folder));
  // Writes every resource now held in AppResources, not only the imported one.
  WriteResources(base, nullptr);
  QFile file(path);
  TRecursosZUL written;
  bool saved = false;
  if (file.open(QIODevice::ReadOnly)) {
    try {
      // Any exception while reading back counts as not saved, as does a file that does not open or
      // a stored resource whose bytes differ from json.
      written.LoadFromStream(file);
      saved = written.GetStreamRecursos(number) == json;
    } catch (const Exception&) {
    }
  }
  if (!saved) {
    throw EFileError(QStringLiteral("El informe %1 no se ha guardado en el archivo de recursos «%2»")
                         .arg(number)
                         .arg(path));
  }
}

// "report import FILE NUMBER DEFINITION-FILE": a definition file checked and kept as
// the person's report resource NUMBER in the program's resource file.
int CmdReportImport(const QString& file, int number, const QString& source, QTextStream& out) {
  // The upper bound is exclusive: kParametersId itself is refused, and the message shows
  // kParametersId - 1 as the last allowed number.
  if (number < ResourceFile::kFirstSavedId || number >= ResourceFile::kParametersId) {
    throw Exception(QStringLiteral("El número de un informe propio va de %1 a %2")
                        .arg(ResourceFile::kFirstSavedId)
                        .arg(ResourceFile::kParametersId - 1));
  }
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    throw Exception(QStringLiteral("No se puede leer el archivo «%1»: %2")
                        .arg(source, SystemErrorText::Spanish(in.errorString())));
  }
  // These raw bytes are the ones inserted and later compared after saving; the parsed definition
  // is not written back.
  const QByteArray json = in.readAll();
  TReportDefinition definition;
  try {
    definition = ValidReportDefinition(json);
  } catch (const Exception& e) {
    throw Exception(QStringLiteral("El archivo «%1» no es una definición de informe válida: %2")
                        .arg(source, e.Message()));
  }
  TRunSession session(file);
  // A report only reads: its queries are checked on the school's file before it is kept.
  CheckReportQueries(session.DataBase(), definition);
  // Loaded after the checks and just before the insert: LoadReports clears AppResources, so an
  // earlier insert would be lost.
  LoadReports(session);
  AppResources().InsertTRecursos(number, definition.name, definition.kind, json);
  SaveImportedReport(number, json);
  out << number << '\t' << definition.kind << '\t' << definition.name << '\n';
  return 0;
}

int CmdReport(const QStringList& args, QTextStream& out) {
  bool ok = false;
  // The number is read before the verb is checked, so "report export FILE x DEF" is a usage error
  // because x is not an integer.
  const int number = args.value(3).toInt(&ok);
  if (args.size() != 5 || !ok) throw TToolUsageError{};
  if (args.at(1) == QLatin1String("export")) return CmdReportExport(args.at(2), number, args.at(4), out);
  if (args.at(1) == QLatin1String("import")) return CmdReportImport(args.at(2), number, args.at(4), out);
  throw TToolUsageError{};
}

// "report-cards print FILE CARD --pdf OUT.pdf": the built-in report card, a page per
// enrolment of the card.
int CmdReportCards(const QStringList& args, QTextStream& out) {
  bool ok = false;
  const int card = args.value(3).toInt(&ok);
  // Expects exactly "report-cards print FILE CARD --pdf OUT"; here --pdf must be the fifth word,
  // unlike in print.
  if (args.size() != 6 || args.at(1) != QLatin1String("print") || !ok || args.at(4) != QLatin1String("--pdf"))
    throw TToolUsageError{};
  // Builds a print command line; because card went through toInt, the where clause only ever holds
  // a number.
  return CmdPrint({QStringLiteral("print"), args.at(2), QString::number(kBuiltInReportCardReport),
                   QStringLiteral("--where"), QStringLiteral("IDBoletinNotasT25=%1").arg(card),
                   QStringLiteral("--pdf"), args.at(5)},
                  out);
}

}  // namespace

std::optional<int> RunReportsCommand(const QStringList& args, QTextStream& out) {
  const QString command = args.value(0);
  if (command == QLatin1String("reports")) {
    // Only "reports FILE" is accepted; any other word count is a usage error.
    if (args.size() != 2) throw TToolUsageError{};
    return CmdReports(args.at(1), out);
  }
  // Each of the four verbs has its own TToolCommand below, all with this same runner, which
  // chooses by the first word.
  if (command == QLatin1String("print")) return CmdPrint(args, out);
  if (command == QLatin1String("report")) return CmdReport(args, out);
  if (command == QLatin1String("report-cards")) return CmdReportCards(args, out);
  return std::nullopt;
}

const TToolCommand kReportsCommand{"reports", "  lumatool reports ARCHIVO\n",
                                   "Los informes que puede imprimir: número, tipo, objeto de datos y nombre.",
                                   ToolRun<RunReportsCommand>};

const TToolCommand kPrintCommand{
    "print", "  lumatool print ARCHIVO INFORME [--where CONDICION] --pdf SALIDA.pdf\n",
    "El informe número INFORME de los registros que selecciona la condición SQL (todos si no "
    "hay ninguna) en un PDF, sin pantalla (véase docs/REPORTS.md); sin ese informe o sin "
    "ningún registro, una consulta que no es un único SELECT de solo lectura o el disco "
    "lleno: estado 1.",
    ToolRun<RunReportsCommand>};

const TToolCommand kReportCommand{
    "report", "  lumatool report export|import ARCHIVO NUMERO ARCHIVO_DEFINICION\n",
    "export: la definición de un informe incorporado o guardado, en un archivo.\n"
    "import: un archivo de definición, comprobado, guardado como el informe NUMERO (de 90001 "
    "a 100000) del archivo de recursos del programa; un archivo erróneo, una consulta que no "
    "es un único SELECT de solo lectura o el disco lleno: estado 1 y no se guarda nada.",
    ToolRun<RunReportsCommand>};

const TToolCommand kReportCardsCommand{
    "report-cards", "  lumatool report-cards print ARCHIVO BOLETIN --pdf SALIDA.pdf\n",
    "El boletín incorporado (informe 105): una página por cada matrícula del boletín; un "
    "boletín sin filas de notas: estado 1.",
    ToolRun<RunReportsCommand>};
