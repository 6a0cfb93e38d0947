/*
 * Dispatches a lumatool command line to one verb in a fixed table and turns the outcome into an
 * exit status. RunTool handles help itself, then looks the first argument up in the table and
 * calls that verb's runner. A runner that returns nullopt ends in a usage error, just as an
 * unknown verb does. Usage errors, aborts and other Exceptions are caught in one place and become
 * statuses 2, 1 and 1, with the usage or the message on the error stream. The verbs defined here
 * share TakeEdition and RunWithEdition, and FormatValue, FormatHeader and FormatRow render query
 * results as tab-separated text.
 */
#include "apps/lumatool/ToolCommands.h"

#include <QLocale>

#include "apps/Version.h"
#include "apps/lumatool/AbsencesCommand.h"
#include "apps/lumatool/BackupCommands.h"
#include "apps/lumatool/BankCommands.h"
#include "apps/lumatool/CentreCommand.h"
#include "apps/lumatool/CentreDataCommand.h"
#include "apps/lumatool/CompanyFile.h"
#include "apps/lumatool/DemoCommand.h"
#include "apps/lumatool/ImportCommand.h"
#include "apps/lumatool/InvoicesCommand.h"
#include "apps/lumatool/OptionsCommand.h"
#include "apps/lumatool/RecordCommand.h"
#include "apps/lumatool/ReportsCommand.h"
#include "apps/lumatool/RunCommand.h"
#include "apps/lumatool/SchoolCommands.h"
#include "apps/lumatool/SepaCommand.h"
#include "apps/lumatool/SmsCommand.h"
#include "apps/lumatool/SqlCommand.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommand.h"
#include "apps/lumatool/UpdateCommand.h"
#include "apps/lumatool/UsersCommands.h"
#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TEdition.h"

namespace {

// Every wrong command line leaves through this throw, so RunTool's single catch prints the
// message, if there is one, then the whole usage, and returns 2. An empty message prints only the
// usage.
[[noreturn]] void Usage(const QString& message = QString()) { throw TToolUsageError{message}; }

// "--edition full|lite" taken out of the arguments; the full edition when absent.
TEdition TakeEdition(QStringList& args) {
  // TakeValue takes the option and its value out of args, so the callers' later size checks count
  // only the remaining words. An absent option gives an empty name, which means full.
  const QString name = TakeValue(args, QStringLiteral("--edition"));
  if (name.isEmpty() || name == QLatin1String("full")) return TEdition::Full();
  if (name == QLatin1String("lite")) return TEdition::Lite();
  // Any other name, such as "--edition demo", is a usage error. Usage never returns, so nothing
  // has to be returned after it.
  Usage(QStringLiteral("Edición desconocida: %1 (full o lite)").arg(name));
}

int CmdVersion(const TEdition& edition, QTextStream& out) {
  out << "lumatool " << LUMA_APP_VERSION << '\n'
      << "Aplicación: " << edition.dataBaseAppName << '\n'
      << "Versión de la aplicación: " << edition.appVersion << '\n'
      << "Versión de la base de datos: " << edition.dataBaseVersion << '\n';
  return 0;
}

// A new company database is a copy of the edition's empty master of the current version.
int CmdDbCreate(const TEdition& edition, const QString& file, QTextStream& out) {
  // The file name is echoed only after creation has returned, so a failed creation prints nothing
  // on standard output.
  CreateCompanyFile(MasterFilePath(edition), file);
  out << file << '\n';
  return 0;
}

int CmdTranslate(const QString& statement, QTextStream& out) {
  // Only the statement text is converted; no database is opened, so this verb needs no file.
  out << TDataBaseZUL::TranslateSQL(statement) << '\n';
  return 0;
}

// The message catalogue and the program's list with their Spanish defaults: number,
// translation key and text, one per line, line breaks written as "\n".
int CmdMessages(const TEdition& edition, QTextStream& out) {
  // Escaping line breaks keeps each message on one output line. A text "A" newline "B" prints as
  // A\nB, so the three tab-separated columns stay on a single line.
  const auto line = [&out](int number, const QString& key, const char* text) {
    QString value = QString::fromUtf8(text);
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out << number << '\t' << key << '\t' << value << '\n';
  };
  for (const TTranslateiNum& entry : TransArray()) {
    // Catalogue entries numbered 0 are skipped.
    if (entry.iNum == 0) continue;
    line(entry.iNum, QStringLiteral("CC.") + QString::fromUtf8(entry.key), entry.text);
  }
  for (const TExeTranslateValue& entry : edition.ExeStrings()) {
    // In the program's list, zero and negative numbers are skipped. The key is built from the
    // number itself, so number 17 gives ExeStrings.17.
    if (entry.iNum <= 0) continue;
    line(entry.iNum, QStringLiteral("ExeStrings.") + QString::number(entry.iNum), entry.text);
  }
  return 0;
}

// A verb whose only option is the edition: "VERB [--edition full|lite]".
template <int (*command)(const TEdition&, QTextStream&)>
std::optional<int> RunWithEdition(const QStringList& args, QTextStream&, QTextStream& out, QTextStream&) {
  // A copy is needed because args is const and TakeEdition removes words. Once the option is gone
  // only the verb may remain, so "version extra" yields nullopt and a usage error.
  QStringList rest = args;
  const TEdition edition = TakeEdition(rest);
  if (rest.size() != 1) return std::nullopt;
  return command(edition, out);
}

const TToolCommand kVersionCommand{
    "version", "  lumatool version [--edition full|lite]\n",
    "El programa, el nombre y la versión de la aplicación (2645 la completa, 2640 la lite) y la versión de "
    "la base de datos de la edición.",
    RunWithEdition<CmdVersion>};

const TToolCommand kDbCommand{
    "db", "  lumatool db create ARCHIVO [--edition full|lite]\n",
    "Una base de datos de empresa nueva de la edición, sin datos de la escuela: los tipos de IVA, la serie "
    "«A» y las formas de pago al contado y por domiciliación. Nunca sobre un archivo que ya existe (estado "
    "1); escribe el nombre del archivo.",
    [](const QStringList& args, QTextStream&, QTextStream& out, QTextStream&) -> std::optional<int> {
      // Only the subcommand create exists. The edition option may stand anywhere, so after it is
      // taken out exactly db, create and the file must remain: "db create x.mdb --edition lite"
      // leaves three words.
      if (args.value(1) != QLatin1String("create")) return std::nullopt;
      QStringList rest = args;
      const TEdition edition = TakeEdition(rest);
      if (rest.size() != 3) return std::nullopt;
      return CmdDbCreate(edition, rest.at(2), out);
    }};

const TToolCommand kTranslateCommand{
    "translate", "  lumatool translate INSTRUCCION\n",
    "El texto de SQLite en que se convierte una instrucción en el dialecto del programa.",
    [](const QStringList& args, QTextStream&, QTextStream& out, QTextStream&) -> std::optional<int> {
      // The statement must be exactly one argument, so a statement with spaces has to be quoted in
      // the shell.
      if (args.size() != 2) return std::nullopt;
      return CmdTranslate(args.at(1), out);
    }};

const TToolCommand kMessagesCommand{
    "messages", "  lumatool messages [--edition full|lite]\n",
    "Todos los mensajes del catálogo y del programa, uno por línea: número, clave y texto en castellano, "
    "separados por un tabulador y con los saltos de línea escritos como \\n (los de la edición lite hablan "
    "de recibos).",
    RunWithEdition<CmdMessages>};

// Every verb, in the order of the usage.
// clang-format off
const TToolCommand* const kCommands[] = {
    &kVersionCommand,
    &kDbCommand,
    &kDemoCommand,
    &kSqlCommand,
    &kTranslateCommand,
    &kMessagesCommand,
    &kIbanCommand,
    &kCccCommand,
    &kBicCommand,
    &kNifCommand,
    &kSepaCommand,
    &kUsersCommand,
    &kRunCommand,
    &kCentreCommand,
    &kCentreDataCommand,
    &kOptionsCommand,
    &kRecordCommand,
    &kInvoicesCommand,
    &kAbsencesCommand,
    &kSettlementsCommand,
    &kDuplicateCommand,
    &kReportsCommand,
    &kPrintCommand,
    &kReportCommand,
    &kReportCardsCommand,
    &kBackupCommand,
    &kImportCommand,
    &kUpdateCommand,
    &kSmsCommand,
};
// clang-format on

const TToolCommand* FindCommand(const QString& verb) {
  // Names are compared exactly, case included, in table order. No match returns nullptr, which
  // RunTool turns into a usage error.
  for (const TToolCommand* command : kCommands) {
    if (verb == QLatin1String(command->name)) return command;
  }
  return nullptr;
}

// Every verb's usage lines, then what the words in capitals that several verbs share stand for.
QString WholeUsage() {
  // The usage is each table entry's usage text joined in table order, so the table order is the
  // order the user reads.
  QString usage = QStringLiteral("Uso:\n");
  for (const TToolCommand* command : kCommands) usage += QString::fromUtf8(command->usage);
  usage += QStringLiteral(
      "  (RESPUESTAS: --yes | --no | --answers S,N,C,...)\n"
      "  (TIPO: cursos, grupos, alumnos, matriculas, faltas, boletines, notas, profesores, tarifas,\n"
      "   liquidaciones, facturas, incidencias, "
      "incidencias-alumnos|profesores|cursos|grupos|matriculas|facturas,\n"
      "   conceptos, conceptos-matriculas|cursos|grupos)\n"
      "  (lumatool help ORDEN muestra la ayuda de una orden)\n");
  return usage;
}

// A verb's usage lines, then its help: each paragraph indented and wrapped to the width
// of a terminal.
QString CommandHelp(const TToolCommand& command) {
  // A word moves to a new line when indent + line + space + word exceeds 100. With a 90-character
  // line, a 7-letter word gives 4+90+1+7 = 102, so it starts the next line.
  constexpr qsizetype kWidth = 100;
  const QString indent = QStringLiteral("    ");
  QString text = QString::fromUtf8(command.usage);
  // Each newline in the help starts a new paragraph. An empty paragraph adds no line, so blank
  // lines in the help disappear.
  for (const QString& paragraph : QString::fromUtf8(command.help).split(QLatin1Char('\n'))) {
    QString line;
    // Skipping empty parts drops repeated spaces. A word longer than the width still gets a line
    // of its own, unbroken, because the check only fires when line is non-empty.
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (!line.isEmpty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
        text += indent + line + QLatin1Char('\n');
        line.clear();
      }
      if (!line.isEmpty()) line += QLatin1Char(' ');
      line += word;
    }
    if (!line.isEmpty()) text += indent + line + QLatin1Char('\n');
  }
  return text;
}

}  // namespace

QString FormatValue(const TField& field) {
  // A null or empty value prints NULL before the type is looked at, so an empty boolean field
  // prints NULL rather than False.
  const QVariant v = field.Value();
  if (Var::IsNullOrEmpty(v)) return QStringLiteral("NULL");
  switch (field.DataType()) {
    case TFieldType::ftBoolean:
      return field.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      // A date-typed field gets the display form only when the variant really holds a QDateTime.
      // Otherwise it falls through to the variant-kind switch below.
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
      // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1
      // prints as 0.1.
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case VariantKind::Boolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VariantKind::String:
      // A string-kind value is printed only as its byte count, such as <12 bytes>, never as its
      // content.
      return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default:
      return v.toString();
  }
}

// The column names come in dataset order, tab-joined, matching the order in which FormatRow prints
// values.
QString FormatHeader(TSQLDataSet& dataSet) { return dataSet.FieldNames().join(QLatin1Char('\t')); }

QString FormatRow(TSQLDataSet& dataSet) {
  QStringList values;
  // Fields are formatted by index from 0 to FieldCount()-1, the same order as FormatHeader's
  // names.
  for (int i = 0; i < dataSet.FieldCount(); ++i) values << FormatValue(dataSet.Fields(i));
  return values.join(QLatin1Char('\t'));
}

int RunTool(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err) {
  try {
    const QString verb = args.value(0);
    // Bare "help" and "--help" print the whole usage with status 0. "help VERB" prints that verb's
    // help, and help with more words is a usage error.
    if (verb == QLatin1String("--help") || (verb == QLatin1String("help") && args.size() == 1)) {
      out << WholeUsage();
      return 0;
    }
    if (verb == QLatin1String("help")) {
      // A single unknown verb is named in the message. Two or more words after help get the plain
      // usage.
      const TToolCommand* command = args.size() == 2 ? FindCommand(args.at(1)) : nullptr;
      if (command == nullptr && args.size() == 2)
        Usage(QStringLiteral("No hay ninguna orden «%1»").arg(args.at(1)));
      if (command == nullptr) Usage();
      out << CommandHelp(*command);
      return 0;
    }
    if (const TToolCommand* command = FindCommand(verb)) {
      // A runner returns nullopt for a command line it does not accept. That falls through to
      // Usage exactly as an unknown verb does.
      if (const std::optional<int> status = command->run(args, in, out, err)) return *status;
    }
    Usage();
  } catch (const TToolUsageError& e) {
    if (!e.message.isEmpty()) err << e.message << '\n';
    err << WholeUsage();
    return 2;
  } catch (const EAbort&) {
    // An abort ends with status 1 and writes nothing.
    return 1;
  } catch (const Exception& e) {
    // Any other Exception prints its message and gives status 1. Thrown types other than these
    // three are not caught here.
    err << e.Message() << '\n';
    return 1;
  }
}
