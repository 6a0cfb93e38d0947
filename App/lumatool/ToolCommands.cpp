/*
 * Dispatches lumatool's command line and holds the shared formatting of field values. RunTool
 * tries the simple built-in commands and then each command module's handler in turn. A handler
 * returns nullopt when the arguments are not its command, so the first one that claims them ends
 * the search, and a usage error is raised when none does. Errors become exit statuses here: 2 with
 * the usage text for usage errors, and 1 for an abort or any other Exception. FormatValue,
 * FormatHeader and FormatRow produce the tab-separated text that commands such as record show
 * print.
 */
#include "App/lumatool/ToolCommands.h"

#include <QLocale>

#include "App/CodiComu/CCTranslate.h"
#include "App/Version.h"
#include "App/lumatool/AbsencesCommand.h"
#include "App/lumatool/BackupCommands.h"
#include "App/lumatool/BankCommands.h"
#include "App/lumatool/CentreCommand.h"
#include "App/lumatool/CompanyFile.h"
#include "App/lumatool/ImportCommand.h"
#include "App/lumatool/InvoicesCommand.h"
#include "App/lumatool/OptionsCommand.h"
#include "App/lumatool/RecordCommand.h"
#include "App/lumatool/ReportsCommand.h"
#include "App/lumatool/RunCommand.h"
#include "App/lumatool/SchoolCommands.h"
#include "App/lumatool/SepaCommand.h"
#include "App/lumatool/SmsCommand.h"
#include "App/lumatool/SqlCommand.h"
#include "App/lumatool/UpdateCommand.h"
#include "App/lumatool/UsersCommands.h"
#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/os/ProgramFolders.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/schema/DatabaseVersion.h"

namespace {

// Printed after every usage error, whether or not that error carries its own message.
const char* const kUsage =
    "Uso:\n"
    "  lumatool version\n"
    "  lumatool db create ARCHIVO\n"
    "  lumatool sql [--user USUARIO] ARCHIVO (INSTRUCCION | --file ARCHIVO_SQL | -)\n"
    "  lumatool translate INSTRUCCION\n"
    "  lumatool messages\n"
    "  lumatool iban check [--warn-foreign] IBAN\n"
    "  lumatool iban normalize IBAN\n"
    "  lumatool iban analyze IBAN\n"
    "  lumatool iban make PAIS BBAN\n"
    "  lumatool ccc check CCC\n"
    "  lumatool ccc digits ENTIDAD OFICINA CUENTA\n"
    "  lumatool ccc format CCC\n"
    "  lumatool bic find IBAN\n"
    "  lumatool bic check [--warn-foreign] IBAN BIC\n"
    "  lumatool nif normalize TEXTO\n"
    "  lumatool sepa creditor-id SUFIJO NIF\n"
    "  lumatool sepa mandate\n"
    "  lumatool sepa debit ARCHIVO --payment-method CLAVE --date dd/mm/aaaa (--invoices "
    "CLAVE,CLAVE...|--pending)\n"
    "           --out REMESA.xml [RESPUESTAS]\n"
    "  lumatool sepa list ARCHIVO\n"
    "  lumatool sepa save ARCHIVO REMESA SALIDA.xml\n"
    "  lumatool sepa cancel|delete ARCHIVO REMESA [RESPUESTAS]\n"
    "  lumatool sepa returns ARCHIVO DEVOLUCIONES [--yes|--no]\n"
    "  lumatool users list ARCHIVO\n"
    "  lumatool users set-password ARCHIVO USUARIO CONTRASEÑA\n"
    "  lumatool run ARCHIVO PROCEDIMIENTO [NOMBRE=VALOR...] [--yes | --no | --answers RESPUESTAS]\n"
    "  lumatool centre ARCHIVO [CODIGO]\n"
    "  lumatool options ARCHIVO [NOMBRE [VALOR]]\n"
    "  lumatool record show ARCHIVO TABLA CLAVE\n"
    "  lumatool record add ARCHIVO TABLA CAMPO=VALOR... [RESPUESTAS]\n"
    "  lumatool record set ARCHIVO TABLA CLAVE CAMPO=VALOR... [RESPUESTAS]\n"
    "  lumatool record delete ARCHIVO TABLA CLAVE [--option N] [RESPUESTAS]\n"
    "  lumatool record activate ARCHIVO TABLA CLAVE [RESPUESTAS]\n"
    "  lumatool record deactivate ARCHIVO TABLA CLAVE [RESPUESTAS]\n"
    "  lumatool invoices recalc ARCHIVO CLAVE...\n"
    "  lumatool invoices run ARCHIVO --year AAAA --month M --date dd/mm/aaaa --series SERIE\n"
    "           [--students all|CLAVE,CLAVE...] [RESPUESTAS]\n"
    "  lumatool invoices collect|return|cancel-return|cancel-collection|delete ARCHIVO CLAVE...\n"
    "           [--date dd/mm/aaaa] [--payment-method CLAVE] [--reason CODIGO] [--rebill|--no-rebill]\n"
    "           [RESPUESTAS]\n"
    "  lumatool absences add ARCHIVO MATRICULA dd/mm/aaaa [HH:MM HH:MM] [--type mañana|tarde|libre]\n"
    "  lumatool absences delete ARCHIVO MATRICULA dd/mm/aaaa [--absence CLAVE] [RESPUESTAS]\n"
    "  lumatool settlements run ARCHIVO (--from dd/mm/aaaa --to dd/mm/aaaa | --year AAAA --months M,M,...)\n"
    "           [--date dd/mm/aaaa] [--description TEXTO] [RESPUESTAS]\n"
    "  lumatool duplicate course|group ARCHIVO CLAVE [--concepts] [--groups] [--enrolments]\n"
    "           [--enrolment-concepts] [--group-concepts] [RESPUESTAS]\n"
    "  lumatool reports ARCHIVO\n"
    "  lumatool print ARCHIVO INFORME [--where CONDICION] --pdf SALIDA.pdf\n"
    "  lumatool report export|import ARCHIVO NUMERO ARCHIVO_DEFINICION\n"
    "  lumatool report-cards print ARCHIVO BOLETIN --pdf SALIDA.pdf\n"
    "  lumatool backup create COPIA ARCHIVO... [--part-size BYTES] [--level 0|1|2|3] [--description TEXTO]\n"
    "           [RESPUESTAS]\n"
    "  lumatool backup list COPIA\n"
    "  lumatool backup extract COPIA CARPETA [RESPUESTAS]\n"
    "  lumatool backup restore COPIA [--program CARPETA] [RESPUESTAS]\n"
    "  lumatool import sources ORIGEN\n"
    "  lumatool import students ARCHIVO ORIGEN [--table NOMBRE] [--map CAMPO=COLUMNA|CAMPO==VALOR]...\n"
    "           [--rows all|N,M-K] [--yes|--no]\n"
    "  lumatool update check [--service|--url URL] [--force]\n"
    "  lumatool sms send ARCHIVO TABLA (--keys CLAVE,...|--all) --text TEXTO [--gateway URL]...\n"
    "           [--user USUARIO --password CONTRASEÑA --sender REMITENTE] [--per-recipient] [RESPUESTAS]\n"
    "  (RESPUESTAS: --yes | --no | --answers S,N,C,...)\n";

// An empty message prints only the usage text.
[[noreturn]] void Usage(const QString& message = QString()) { throw TToolUsageError{message}; }

// The file is resolved under the program folders' MastersMDB subfolder, using the master name that
// DatabaseVersion gives for the full edition.
QString MasterPath() {
  return ProgramFolders::File(QStringLiteral("MastersMDB/") + DatabaseVersion::Full().MasterFileName());
}

int CmdVersion(QTextStream& out) {
  const DatabaseVersion version = DatabaseVersion::Full();
  out << "lumatool " << LUMA_APP_VERSION << '\n'
      << "Aplicación: " << version.appName << '\n'
      << "Versión de la base de datos: " << version.version << '\n';
  return 0;
}

// A new company database is a copy of the empty master of the current version.
int CmdDbCreate(const QString& file, QTextStream& out) {
  CreateCompanyFile(MasterPath(), file);
  out << file << '\n';
  return 0;
}

// Shows how the SQL translator rewrites a statement, without opening any database.
int CmdTranslate(const QString& statement, QTextStream& out) {
  out << TDataBaseZUL::TranslateSQL(statement) << '\n';
  return 0;
}

// The message catalogue and the program's list with their Spanish defaults: number,
// translation key and text, one per line, line breaks written as "\n".
int CmdMessages(QTextStream& out) {
  // Escaping line breaks keeps each message on one tab-separated line; a text with a break between
  // a and b prints as a\nb.
  const auto line = [&out](int number, const QString& key, const char* text) {
    QString value = QString::fromUtf8(text);
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out << number << '\t' << key << '\t' << value << '\n';
  };
  for (const TTranslateiNum& entry : TransArray()) {
    // Entries numbered 0 have no number to list and are skipped.
    if (entry.iNum == 0) continue;
    line(entry.iNum, QStringLiteral("CC.") + QString::fromUtf8(entry.key), entry.text);
  }
  for (const TExeTranslateValue& entry : ExeStringsTable()) {
    // Entries numbered zero or below are skipped.
    if (entry.iNum <= 0) continue;
    line(entry.iNum, QStringLiteral("ExeStrings.") + QString::number(entry.iNum), entry.text);
  }
  return 0;
}

}  // namespace

// Null or empty values print as NULL. Booleans print as True or False, date fields go through
// DayDate when the value holds a date-time, and other values are formatted by their variant kind.
QString FormatValue(const TField& field) {
  const QVariant v = field.Value();
  if (Var::IsNullOrEmpty(v)) return QStringLiteral("NULL");
  switch (field.DataType()) {
    case TFieldType::ftBoolean:
      return field.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      // A date field holding any other variant type falls through to the kind-based switch below.
      if (v.typeId() == QMetaType::QDateTime) return DayDate::ToDisplayString(field.AsDateTime());
      break;
    default:
      break;
  }
  switch (Var::Kind(v)) {
    case VariantKind::Currency:
      return v.value<Currency>().ToString();
    case VariantKind::Double:
    case VariantKind::Single:
      // The shortest form that reads back to the same double: 0.1 prints as 0.1, not as
      // 0.10000000000000001.
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case VariantKind::Boolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VariantKind::String:
      return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default:
      return v.toString();
  }
}

// Field names in the same order FormatRow uses, so the header and the rows line up column by
// column.
QString FormatHeader(TSQLDataSet& dataSet) { return dataSet.FieldNames().join(QLatin1Char('\t')); }

// One line per record, with the values of the data set's current record in field order.
QString FormatRow(TSQLDataSet& dataSet) {
  QStringList values;
  for (int i = 0; i < dataSet.FieldCount(); ++i) values << FormatValue(dataSet.Fields(i));
  return values.join(QLatin1Char('\t'));
}

int RunTool(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err) {
  try {
    const QString command = args.value(0);
    // Built-in commands check their exact argument count. A wrong count, such as "version x",
    // falls through to the handlers and, if none claims it, to the usage error.
    if (command == QLatin1String("version") && args.size() == 1) return CmdVersion(out);
    if (command == QLatin1String("db") && args.value(1) == QLatin1String("create") && args.size() == 3) {
      return CmdDbCreate(args.at(2), out);
    }
    // Handlers are tried in this order. One that declines with nullopt lets the next try, as the
    // sepa handler does for sepa verbs it does not run.
    if (const std::optional<int> status = RunSqlCommand(args, in, out)) return *status;
    if (command == QLatin1String("translate") && args.size() == 2) return CmdTranslate(args.at(1), out);
    if (command == QLatin1String("messages") && args.size() == 1) return CmdMessages(out);
    if (const std::optional<int> status = RunSepaCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunAbsencesCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunSchoolCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunBankCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunUsersCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunRunCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunCentreCommand(args, out)) return *status;
    if (const std::optional<int> status = RunOptionsCommand(args, out)) return *status;
    if (const std::optional<int> status = RunRecordCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunInvoicesCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunReportsCommand(args, out)) return *status;
    if (const std::optional<int> status = RunBackupCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunImportCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunUpdateCommand(args, out, err)) return *status;
    if (const std::optional<int> status = RunSmsCommand(args, out, err)) return *status;
    // Reached only when no command claimed the arguments; it throws so the catch below prints the
    // usage text.
    Usage();
  } catch (const TToolUsageError& e) {
    if (!e.message.isEmpty()) err << e.message << '\n';
    err << kUsage;
    return 2;
  } catch (const EAbort&) {
    return 1;
  } catch (const Exception& e) {
    // Any other failure prints its message and exits with 1.
    err << e.Message() << '\n';
    return 1;
  }
}
