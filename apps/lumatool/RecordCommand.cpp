/*
 * Shows one table record field by field, or drives the table's data form to add, change, delete,
 * activate or deactivate one. RunRecordCommand sends the form verbs to RunFormVerb and handles
 * "show" itself. ShowRecord resolves the table and its single-column primary key from the file's
 * catalogue and runs a SELECT on that key. RunFormVerb strips the answer and --option arguments,
 * checks the word count for each verb and parses FIELD=VALUE pairs. For a course or group deletion
 * it fixes the deletion window's choice before calling TFormRecord inside RunAnswering, and a
 * question answered No turns a zero status into 1.
 */
#include "apps/lumatool/RecordCommand.h"

#include <QRegularExpression>
#include <algorithm>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/CompanyFile.h"
#include "apps/lumatool/FormRecord.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/dispatch/DeletionChoice.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

// The table as the file's catalogue names it (names compare without regard to case,
// as the engine's do).
QString ExistingTable(TDataBaseZUL& db, const QString& name) {
  // Returns the catalogue's spelling, so the query built later names the table exactly as the file
  // does.
  for (const QString& table : db.ObjectNames(TSchemaObject::Table)) {
    if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
  }
  throw Exception(QStringLiteral("No existe la tabla «%1»").arg(name));
}

// The one column that makes up the table's primary key.
QString KeyColumn(TDataBaseZUL& db, const QString& table) {
  QStringList keys;
  for (const TTableColumn& column : db.TableColumns(table)) {
    if (column.primaryKey) keys << column.name;
  }
  // A table without a primary key and one with a composite key are both refused, because the
  // lookup compares a single column.
  if (keys.size() != 1) {
    throw Exception(QStringLiteral("La tabla %1 no tiene una clave principal de un solo campo").arg(table));
  }
  return keys.front();
}

// Jet names its identifiers between brackets, which cannot hold a closing one.
QString Bracketed(const QString& name) {
  // A closing bracket would end the identifier early, so such a name is refused instead of being
  // quoted.
  if (name.contains(QLatin1Char(']'))) {
    throw Exception(QStringLiteral("El nombre «%1» no se puede usar en una consulta").arg(name));
  }
  return QLatin1Char('[') + name + QLatin1Char(']');
}

void ShowRecord(TDataBaseZUL& db, const QString& tableName, const QString& keyText, QTextStream& out) {
  const QString table = ExistingTable(db, tableName);
  const QString keyColumn = KeyColumn(db, table);
  const auto missing = [&] {
    return Exception(
        QStringLiteral("No existe ningún registro con la clave %1 en la tabla %2").arg(keyText, table));
  };
  // A whole number written plainly: no spaces, no decimals, nothing the engine
  // would read as another value.
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
  bool isNumber = false;
  // The regex guards toLongLong: "0012" gives 12 and "-5" gives -5, while "1.5" or "12 " never
  // reach it and leave isNumber false, and a number past the qint64 range fails toLongLong. All of
  // these report a missing record, not a usage error.
  const qint64 key = wholeNumber.match(keyText).hasMatch() ? keyText.toLongLong(&isNumber) : 0;
  if (!isNumber) throw missing();
  // The translator binds the literal as a parameter; the names come from the catalogue.
  auto record = db.GetTSQLDataSet(
      QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
          .arg(Bracketed(table), Bracketed(keyColumn), db.ConvertToSqlString(TFieldType::ftLargeint, key)));
  record->Open();
  // An empty result means no row has that key, reported with the same message as a key that is not
  // a number.
  if (record->IsEmpty()) throw missing();
  for (int i = 0; i < record->FieldCount(); ++i) {
    TField& field = record->Fields(i);
    out << field.FieldName() << '\t' << FormatValue(field) << '\n';
  }
}

const char* const kCancelled = "Operación cancelada: no se ha cambiado nada";

// The option of the deletion window of a course or a group, from --option.
int DeletionOption(const QString& text, TDeletionTarget kind) {
  const QStringList options = DeletionChoice::Options(kind);
  // Takes the first two options the deletion window offers for this kind, so the choice is always
  // given as 1 or 2 together with their texts.
  const QString choices = QStringLiteral("1 (%1) o 2 (%2)").arg(options.at(0), options.at(1));
  if (text.isEmpty())
    throw TToolUsageError{QStringLiteral("Indique --option con la opción de borrado: ") + choices};
  if (text != QLatin1String("1") && text != QLatin1String("2"))
    throw TToolUsageError{QStringLiteral("Opción de borrado no válida «%1»: indique ").arg(text) + choices};
  return text.toInt();
}

std::optional<TDeletionTarget> DeletionKindOf(const QString& table) {
  if (table.compare(QStringLiteral("T03Cursos"), Qt::CaseInsensitive) == 0) return TDeletionTarget::Course;
  if (table.compare(QStringLiteral("T05Grupos"), Qt::CaseInsensitive) == 0) return TDeletionTarget::Group;
  return std::nullopt;
}

// Takes "--option N" out of the arguments; empty when absent.
QString TakeOption(QStringList& args) {
  const qsizetype at = args.indexOf(QStringLiteral("--option"));
  if (at < 0) return QString();
  if (at + 1 >= args.size()) throw TToolUsageError{QStringLiteral("Falta el número de --option")};
  const QString value = args.at(at + 1);
  // Both the flag and its number are removed, so the later scan for unknown "--" words does not
  // see them.
  args.remove(at, 2);
  return value;
}

TTypedValues TypedValues(const QStringList& words) {
  TTypedValues values;
  for (const QString& word : words) {
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // A word without "=", or one starting with "=", has no field name. "A=" is accepted with an
    // empty value, and only the first "=" splits, so "A=b=c" gives field A and value "b=c".
    if (equals <= 0 || word.startsWith(QLatin1String("--")))
      throw TToolUsageError{QStringLiteral("Se esperaba CAMPO=VALOR en lugar de «%1»").arg(word)};
    values.emplace_back(word.left(equals), word.mid(equals + 1));
  }
  return values;
}

void RequireWords(const QStringList& args, qsizetype count, bool exact, const QString& what) {
  bool ok = exact ? args.size() == count : args.size() >= count;
  // Checks that each required word from the file name (index 2) onward is non-empty; the words
  // past count, the FIELD=VALUE pairs, are not checked here.
  for (qsizetype i = 2; ok && i < std::min(count, args.size()); ++i) ok = !args.at(i).isEmpty();
  if (!ok) throw TToolUsageError{what};
}

int RunFormVerb(QStringList args, QTextStream& out, QTextStream& err) {
  const QString verb = args.at(1);
  const TAnswerOptions answers = TakeAnswerOptions(args);
  // --option is only taken out for delete; for any other verb it stays in args and is refused just
  // below as an unknown option.
  const QString option = verb == QLatin1String("delete") ? TakeOption(args) : QString();
  for (const QString& arg : args) {
    if (arg.startsWith(QLatin1String("--")))
      throw TToolUsageError{QStringLiteral("Opción desconocida «%1»").arg(arg)};
  }
  const bool add = verb == QLatin1String("add");
  // Word counts are taken after the options are removed: add needs at least "record add FILE TABLE
  // F=V", set needs one more word for the key, and the other verbs need exactly five words with
  // the key last.
  if (add) {
    RequireWords(args, 5, false, QStringLiteral("Indique el archivo, la tabla y al menos un CAMPO=VALOR"));
  } else if (verb == QLatin1String("set")) {
    RequireWords(args, 6, false,
                 QStringLiteral("Indique el archivo, la tabla, la clave y al menos un CAMPO=VALOR"));
  } else {
    RequireWords(args, 5, true, QStringLiteral("Indique el archivo, la tabla y la clave del registro"));
  }
  // For add the pairs start after the table, and for the other verbs after the key, which leaves
  // delete, activate and deactivate with no values.
  const TTypedValues values = TypedValues(args.mid(add ? 4 : 5));
  std::optional<Seam<TDeletionChoice>::Scoped> chosen;
  if (verb == QLatin1String("delete")) {
    if (const std::optional<TDeletionTarget> kind = DeletionKindOf(args.at(3))) {
      const int n = DeletionOption(option, *kind);
      // The lambda ignores both of its arguments and returns n; chosen holds it until this
      // function returns, which covers the run below.
      chosen.emplace(DeletionChoiceSeam(), [n](TDeletionTarget, int) { return n; });
    } else if (!option.isEmpty()) {
      // --option given for any other table is a usage error instead of being ignored.
      throw TToolUsageError{QStringLiteral("--option solo se usa al borrar un curso o un grupo")};
    }
  }
  bool cancelled = false;
  const int status = RunAnswering(answers, out, err, [&] {
    TRunSession session(args.at(2));
    session.LoadApplicationFile();
    TFormRecord record(session, args.at(3));
    try {
      if (verb == QLatin1String("add")) {
        out << record.Add(values).toString() << '\n';
      } else if (verb == QLatin1String("set")) {
        record.Set(args.at(4), values);
      } else if (verb == QLatin1String("delete")) {
        record.Delete(args.at(4));
      } else {
        // SetActive returning false is treated like a question answered No.
        cancelled = !record.SetActive(args.at(4), verb == QLatin1String("activate"));
      }
    } catch (const EAbort&) {
      cancelled = true;  // a question answered No: nothing was changed
    }
  });
  // Only a run that otherwise succeeded becomes status 1 with the cancel message; a failing status
  // is returned unchanged.
  if (status == 0 && cancelled) {
    err << kCancelled << '\n';
    return 1;
  }
  return status;
}

}  // namespace

std::optional<int> RunRecordCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("record")) return std::nullopt;
  static const QStringList formVerbs = {QStringLiteral("add"), QStringLiteral("set"),
                                        QStringLiteral("delete"), QStringLiteral("activate"),
                                        QStringLiteral("deactivate")};
  if (formVerbs.contains(args.value(1))) return RunFormVerb(args, out, err);
  // Anything that is neither a form verb nor a well-formed five-word show, including an unknown
  // verb, gets this usage error.
  if (args.size() != 5 || args.at(1) != QLatin1String("show") || args.at(2).isEmpty() ||
      args.at(3).isEmpty() || args.at(4).isEmpty()) {
    throw TToolUsageError{QStringLiteral("Indique el archivo, la tabla y la clave del registro")};
  }
  TDataBaseZUL db;
  OpenCompanyFile(db, args.at(2), true);
  ShowRecord(db, args.at(3), args.at(4), out);
  return 0;
}

const TToolCommand kRecordCommand{
    "record",
    "  lumatool record show ARCHIVO TABLA CLAVE\n"
    "  lumatool record add ARCHIVO TABLA CAMPO=VALOR... [RESPUESTAS]\n"
    "  lumatool record set ARCHIVO TABLA CLAVE CAMPO=VALOR... [RESPUESTAS]\n"
    "  lumatool record delete ARCHIVO TABLA CLAVE [--option N] [RESPUESTAS]\n"
    "  lumatool record activate ARCHIVO TABLA CLAVE [RESPUESTAS]\n"
    "  lumatool record deactivate ARCHIVO TABLA CLAVE [RESPUESTAS]\n",
    "show: todos los campos del registro de esa clave, como «CAMPO<TAB>valor».\n"
    "add: un registro nuevo a través de la ficha de la tabla; escribe su clave.\n"
    "set: cambia y guarda un registro a través de la ficha.\n"
    "delete: lo borra a través de la ficha, con su cascada.\n"
    "activate y deactivate: el botón «Dar de Alta» o «Dar de Baja» de la ficha.",
    ToolRun<RunRecordCommand>};
