/*
 * Reads tabular import files and imports students from them. `sources` lists every table of a file
 * with its columns. `students` first takes the answer options and named flags off the arguments.
 * It then reads one table, builds the field mapping and the row list, and only after that opens
 * the company file, requires a current centre and passes everything to StudentImport inside
 * RunAnswering. Reader warnings go to the error stream and results to the output.
 */
#include "apps/lumatool/ImportCommand.h"

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/RuleSeams.h"
#include "platform/core/Exceptions.h"
#include "services/import/StudentImport.h"

namespace {

// What the reader noticed, on the error stream so that the listing stays as it is.
void Warn(const TImportTable& table, QTextStream& err) {
  for (const QString& warning : table.warnings) err << "Aviso: " << warning << '\n';
}

int Sources(const QString& file, QTextStream& out, QTextStream& err) {
  const std::unique_ptr<TImportSource> source = OpenImportSource(file);
  for (const QString& table : source->Tables()) {
    const TImportTable read = source->Read(table);
    Warn(read, err);
    // One line per table: its name, then each column, all separated by tabs.
    out << table << '\t' << read.columns.join(QLatin1Char('\t')) << '\n';
  }
  return 0;
}

// Matches a target field by its own name or by its default column name, case-insensitively, so
// both "CodigoT01" and "Codigo" find the same entry.
TCampoDestino& Field(QList<TCampoDestino>& mapping, const QString& name) {
  for (TCampoDestino& field : mapping) {
    if (field.campo.compare(name, Qt::CaseInsensitive) == 0 ||
        StudentImport::ColumnaPorDefecto(field.campo).compare(name, Qt::CaseInsensitive) == 0)
      return field;
  }
  throw TToolUsageError{QStringLiteral("Campo de destino desconocido: «%1»").arg(name)};
}

// FIELD=COLUMN maps a column, FIELD==VALUE a fixed value; the first --map forgets the
// default mapping.
QList<TCampoDestino> Mapping(const QStringList& maps, const TImportTable& table) {
  QList<TCampoDestino> mapping =
      StudentImport::MapeoPorDefecto(maps.isEmpty() ? table.columns : QStringList());
  for (const QString& map : maps) {
    // The first '=' separates the field from the rest; a missing '=' or an empty field name
    // (equals at 0) is a usage error.
    const qsizetype equals = map.indexOf(u'=');
    if (equals <= 0) throw TToolUsageError{QStringLiteral("Asignación no válida: «%1»").arg(map)};
    TCampoDestino& field = Field(mapping, map.left(equals));
    // A second '=' makes a fixed value: "Nombre==Ana" stores "Ana" and imports it, while
    // "Nombre==" stores an empty value and turns the field's import off.
    if (map.mid(equals + 1).startsWith(u'=')) {
      field.valorFijo = map.mid(equals + 2);
      field.columna.clear();
      field.importa = !field.valorFijo.isEmpty();
    } else {
      const QString column = map.mid(equals + 1);
      // The column is looked for exactly first, then case-insensitively, and is stored with the
      // source's own spelling.
      qsizetype found = table.columns.indexOf(column);
      for (qsizetype i = 0; i < table.columns.size() && found < 0; ++i)
        if (table.columns.at(i).compare(column, Qt::CaseInsensitive) == 0) found = i;
      if (found < 0) throw Exception(QStringLiteral("El origen no tiene la columna «%1»").arg(column));
      field.columna = table.columns.at(found);
      field.valorFijo.clear();
      field.importa = true;
    }
  }
  return mapping;
}

QList<int> Rows(const QString& text, qsizetype count) {
  QList<int> rows;
  // Empty text or "all" selects every row. Otherwise items are 1-based, e.g. "2,5-7" becomes the
  // indexes 1, 4, 5 and 6.
  if (text.isEmpty() || text == u"all") {
    for (int i = 0; i < count; ++i) rows << i;
    return rows;
  }
  for (const QString& part : text.split(u',')) {
    const QStringList ends = part.split(u'-');
    bool okFirst = false, okLast = false;
    const int first = ends.value(0).toInt(&okFirst);
    const int last = ends.size() == 2 ? ends.at(1).toInt(&okLast) : first;
    // Each item must be N or N-M with 1 <= N <= M <= count; a third '-' part, a reversed range or
    // a row past the end is refused. Items are not merged, so "2,2" lists index 1 twice.
    if (!okFirst || (ends.size() == 2 && !okLast) || ends.size() > 2 || first < 1 || last < first ||
        last > count)
      throw TToolUsageError{
          QStringLiteral("Filas no válidas: «%1» (el origen tiene %2)").arg(part).arg(count)};
    for (int row = first; row <= last; ++row) rows << row - 1;
  }
  return rows;
}

int Students(QStringList args, QTextStream& out, QTextStream& err) {
  // The options are taken off `args` before the count check, so what remains must be exactly:
  // import, students, the company file and the source.
  const TAnswerOptions answers = TakeAnswerOptions(args);
  const QString tableName = TakeValue(args, QStringLiteral("--table"));
  const QString rowsText = TakeValue(args, QStringLiteral("--rows"));
  // Every --map is taken in turn and keeps its order, so a later map of the same field overrides
  // an earlier one.
  QStringList maps;
  while (args.contains(QStringLiteral("--map"))) maps << TakeValue(args, QStringLiteral("--map"));
  if (args.size() != 4)
    throw TToolUsageError{QStringLiteral("Indique el archivo de la empresa y el de origen")};
  return RunAnswering(answers, out, err, [&] {
    // The source, table, mapping and rows are all checked before the company file is opened, so a
    // bad one stops the command with that file never opened.
    const std::unique_ptr<TImportSource> source = OpenImportSource(args.at(3));
    const QStringList tables = source->Tables();
    if (tables.isEmpty()) throw Exception(QStringLiteral("El archivo no contiene ninguna tabla ni hoja"));
    const QString name = tableName.isEmpty() ? tables.front() : tableName;
    if (!tables.contains(name)) throw Exception(QStringLiteral("No existe la tabla u hoja «%1»").arg(name));
    const TImportTable table = source->Read(name);
    Warn(table, err);
    const QList<TCampoDestino> mapping = Mapping(maps, table);
    const QList<int> rows = Rows(rowsText, table.rows.size());
    TRunSession session(args.at(2));
    session.LoadApplicationFile();
    // The import targets CurrentCentre::CentroActual(), so a current centre is required before it
    // starts.
    RuleSeams::RequireCurrentCentre();
    const TImportResult result = StudentImport::ImportStudents(session.DataBase(), table, mapping, rows,
                                                               CurrentCentre::CentroActual());
    for (const TImportedRow& row : result.importadas)
      out << "Fila " << row.fila << '\t' << row.codigo << '\n';
    for (const TRefusedRow& row : result.rechazadas) out << "Fila " << row.fila << '\t' << row.motivo << '\n';
    // When the process is not accepted, the imported count prints as 0, although the per-row lines
    // above have already been written.
    out << (result.aceptada ? result.importados : 0) << " alumnos importados, " << result.rechazadas.size()
        << " filas rechazadas" << (result.aceptada ? "" : " (proceso no aceptado)") << '\n';
  });
}

}  // namespace

std::optional<int> RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != u"import") return std::nullopt;
  // `sources` takes exactly one file argument; any other subcommand or shape is a usage error with
  // no message.
  if (args.value(1) == u"sources" && args.size() == 3) return Sources(args.at(2), out, err);
  if (args.value(1) == u"students") return Students(args, out, err);
  throw TToolUsageError{};
}

const TToolCommand kImportCommand{
    "import",
    "  lumatool import sources ORIGEN\n"
    "  lumatool import students ARCHIVO ORIGEN [--table NOMBRE] [--map CAMPO=COLUMNA|CAMPO==VALOR]...\n"
    "           [--rows all|N,M-K] [--yes|--no]\n",
    "sources: las tablas u hojas de un archivo de importación (.csv, .txt, .xls, .xlsx, .ods, "
    ".mdb), cada una con sus columnas; los .xls y .mdb los lee el ayudante lumaread que está "
    "junto a lumatool (un proceso hijo con un límite de memoria y de tiempo); un archivo que "
    "pasa los límites de los lectores (1.000 columnas, 1.000.000 de filas, 5.000.000 de "
    "celdas, 32.767 caracteres por campo) o que no es un archivo normal se rechaza con el "
    "motivo; lo que un lector advirtió (líneas de un archivo UTF-8 leídas como Windows-1252) "
    "se escribe en la salida de errores como «Aviso: ...».\n"
    "students: los alumnos de una tabla u hoja (la primera por omisión) en el centro actual, "
    "en una transacción que se conserva si se contesta Sí; las columnas con el nombre de los "
    "campos (Codigo, Nombre, ...) salvo que se dé --map (CAMPO: CodigoT01 o Codigo; == un "
    "valor fijo); escribe cada fila importada con su código y cada fila rechazada con su "
    "motivo.",
    ToolRun<RunImportCommand>};
