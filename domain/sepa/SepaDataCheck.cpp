/*
 * Checks the IBAN and BIC stored in four tables and can rewrite them in their normalized form. A
 * fixed table of specs says, for each table, its query, its key, IBAN and BIC fields and how its
 * error lines start. CheckSepaData runs CheckAll, which runs CheckTable for each spec; CheckTable
 * runs CheckRow on each row and, in apply mode, WriteRow on each row that changed. The report
 * lines, the per-row records and the per-table totals all build up in one TSepaCheckResult.
 * RunSepaDataCheck makes a list pass and, if confirm accepts its report, a second pass in apply
 * mode.
 */
#include "domain/sepa/SepaDataCheck.h"

#include "domain/banking/BicCodes.h"
#include "domain/banking/Iban.h"
#include "domain/dispatch/ProcessCores.h"
#include "platform/core/DayDate.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace SepaDataCheck {

namespace {

// How one table is read, reported and written.
struct TTableSpec {
  TSepaTable table;
  const char* caption;  // progress caption
  const char* sql;      // the rows with an IBAN
  const char* target;   // the table written
  // The key does two jobs: it fills record.id, and it forms the WHERE condition of the update in
  // WriteRow.
  const char* keyField;
  const char* ibanField;
  const char* bicField;                     // nullptr: the BIC is neither checked nor written
  const char* nameField;                    // shown in the progress
  QString (*linePrefix)(TSQLDataSet& row);  // the error line up to the message
};

// The field is looked up by its Latin-1 name and read as text, so a null field gives an empty
// string.
QString Text(TSQLDataSet& row, const char* field) {
  return row.FieldByName(QString::fromLatin1(field)).AsString();
}

// Splits the columns of an error line, for example "1234 ; Ana Pérez ; " followed by the message,
// two blanks and the stored IBAN.
const QString kSeparator = QStringLiteral(" ; ");

QString StudentPrefix(TSQLDataSet& row) {
  return Text(row, "CodigoT01") + kSeparator + Text(row, "NombreCompletoT01") + kSeparator;
}

QString EnrolmentPrefix(TSQLDataSet& row) {
  return Text(row, "NMatriculaT02") + kSeparator + Text(row, "NombreCompletoT01") + kSeparator;
}

QString InvoicePrefix(TSQLDataSet& row) {
  const TField& date = row.FieldByName(QStringLiteral("FechaT15"));
  // An invoice with no date gets an empty date column, so its line still has the same number of
  // separators as the others.
  const QString day =
      date.IsNull() ? QString() : DayDate::ToDate(date.AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
  return Text(row, "NumeroT15") + kSeparator + day + kSeparator + Text(row, "CCCNombreTitularT15") +
         kSeparator;
}

QString PaymentMethodPrefix(TSQLDataSet& row) { return Text(row, "DescFormaCobroT17") + kSeparator; }

// The order of this array is the order in which the tables are checked, reported and summarized in
// result.tables. Invoices have no BIC field, so only their IBAN is checked and written. Enrolments
// are read only when DatosCobroEnMatriculaT02 holds.
const TTableSpec kTables[] = {
    {TSepaTable::Alumnos, "Tabla Alumnos",
     "SELECT * FROM T01Alumnos WHERE (IBANT01<>'') ORDER BY CodigoT01,ApellidosT01,NombreT01", "T01Alumnos",
     "IDAlumnoT01", "IBANT01", "BICT01", "NombreCompletoT01", StudentPrefix},
    {TSepaTable::Matriculas, "Tabla Matrículas",
     "SELECT * FROM T01Alumnos INNER JOIN T02Matriculas ON T01Alumnos.IDAlumnoT01 = "
     "T02Matriculas.IDAlumnoT02 "
     "WHERE (DatosCobroEnMatriculaT02 AND (IBANT02<>''))",
     "T02Matriculas", "IDMatriculaT02", "IBANT02", "BICT02", "NombreCompletoT01", EnrolmentPrefix},
    {TSepaTable::Facturas, "Tabla Facturas", "SELECT * FROM T15FacturasCab WHERE (IBANT15<>'')",
     "T15FacturasCab", "IDFacturaCabT15", "IBANT15", nullptr, "NombreT15", InvoicePrefix},
    {TSepaTable::FormasCobro, "Tabla Formas Cobro", "SELECT * FROM T17FormasCobro WHERE (IBANT17<>'')",
     "T17FormasCobro", "IDFormaCobroT17", "IBANT17", "BICT17", "DescFormaCobroT17", PaymentMethodPrefix},
};

// Gives the first and last lines of the report header.
const QString kStars = QString(67, QLatin1Char('*'));

QStringList Header() {
  return {kStars,
          QStringLiteral("*** Comprobación de códigos IBAN y cálculo de los códigos BIC   ***"),
          QStringLiteral("*** para adaptar la información según normativa bancaria SEPA.  ***"),
          QStringLiteral("*** Si se aceptan los cambios se actualizarán los códigos BIC y ***"),
          QStringLiteral("*** se calcularán los dígitos de control de los campos IBAN     ***"),
          QStringLiteral("*** españoles \"ES\" que no tengan asignados dígitos de control   ***"),
          kStars};
}

// Checks the current row; the new values are filled only when it passes.
TSepaRecord CheckRow(const TTableSpec& spec, TSQLDataSet& row) {
  TSepaRecord record;
  record.table = spec.table;
  record.id = row.FieldByName(QString::fromLatin1(spec.keyField)).Value();
  record.iban = Text(row, spec.ibanField);
  record.bic = spec.bicField ? Text(row, spec.bicField) : QString();
  // The check and the normalization work on the compacted IBAN. record.iban keeps the stored text,
  // because `changed` is judged against that text.
  const QString iban = CompactaIBAN(record.iban);
  record.error =
      spec.bicField ? CompruebaIBANyBIC(iban, record.bic.trimmed(), true) : CompruebaIBAN(iban, true);
  // A row that fails keeps an empty newIban and newBic and `changed` stays false, so CheckTable
  // counts it as an error and never writes it.
  if (!record.error.isEmpty()) return record;
  record.newIban = NormalizaIBAN(iban);
  // The check made sure the stored BIC, when there is one, is this bank's.
  record.newBic = spec.bicField ? BuscaBICEntidad(record.newIban.mid(4, 4)) : record.bic;
  record.changed = record.newIban != record.iban || record.newBic != record.bic;
  return record;
}

void WriteRow(TDataBaseZUL& db, const TTableSpec& spec, const TSepaRecord& record) {
  // Builds a SET clause such as IBANT01=<value>,BICT01=<value>. Every value goes through ValorSQL,
  // and invoices get only the IBAN assignment.
  QString set = QString::fromLatin1(spec.ibanField) + QLatin1Char('=') + ValorSQL(db, record.newIban);
  if (spec.bicField) {
    set += QLatin1Char(',') + QString::fromLatin1(spec.bicField) + QLatin1Char('=') +
           ValorSQL(db, record.newBic);
  }
  ModificaRegistres(db, QString::fromLatin1(spec.target), set,
                    QString::fromLatin1(spec.keyField) + QLatin1Char('=') + ValorSQL(db, record.id));
}

void CheckTable(TDataBaseZUL& db, const TTableSpec& spec, bool apply, TSepaCheckResult& result) {
  // Each table gets its own progress scope, captioned by the spec.
  TProgressScope progress(QString::fromUtf8(spec.caption), QString());
  TSepaTableSummary summary;
  summary.table = spec.table;
  auto query = db.GetTSQLDataSet(QString::fromUtf8(spec.sql));
  query->Open();
  for (; !query->Eof(); query->Next()) {
    SetProgressRecord(QStringLiteral("Registro ") + Text(*query, spec.nameField), query.get());
    TSepaRecord record = CheckRow(spec, *query);
    ++summary.rows;
    if (!record.error.isEmpty()) {
      ++summary.errors;
      result.lines << spec.linePrefix(*query) + record.error + QStringLiteral("  ") + record.iban.trimmed();
    } else if (record.changed) {
      ++summary.changes;
      // Changes are counted in both modes, so the list pass reports the same number of changes
      // that the apply pass writes on the same data. The writes happen one row at a time while the
      // query is still open.
      if (apply) WriteRow(db, spec, record);
    }
    // Every row is kept, whether it failed, changed or stayed as it was.
    result.records.push_back(std::move(record));
  }
  result.lines << QStringLiteral("Procesados un total de %1 registros con %2 errores.")
                      .arg(summary.rows)
                      .arg(summary.errors);
  result.tables.push_back(summary);
}

void CheckAll(TDataBaseZUL& db, bool apply, TSepaCheckResult& result) {
  for (const TTableSpec& spec : kTables) CheckTable(db, spec, apply, result);
  result.lines << QStringLiteral("*** Finalizada la actualización ***");
}

}  // namespace

// The total is summed from the per-table summaries. It counts the rows that passed and differ,
// whether or not they were written.
int TSepaCheckResult::Changes() const {
  int total = 0;
  for (const TSepaTableSummary& table : tables) total += table.changes;
  return total;
}

int TSepaCheckResult::Errors() const {
  int total = 0;
  for (const TSepaTableSummary& table : tables) total += table.errors;
  return total;
}

QString ConvertedParameter() { return QStringLiteral("ACTUALIZADA_V_BBDD_IBAN_1"); }

QString ApplyQuestion() { return QStringLiteral("¿Procesar los cambios de los datos bancarios?"); }

TSepaCheckResult CheckSepaData(TDataBaseZUL& db, bool apply) {
  TSepaCheckResult result;
  result.lines = Header();
  // The list mode runs with no transaction and leaves the converted mark untouched.
  if (!apply) {
    CheckAll(db, false, result);
    return result;
  }
  try {
    TTransaction transaction(db);
    CheckAll(db, true, result);
    // The converted mark is set inside the same transaction as the row updates, so it is committed
    // only together with them.
    ParametrosApp(db).SetValue(ConvertedParameter(), true);
    transaction.Commit();
  } catch (Exception& e) {
    // An EAbort passes on unchanged. Any other Exception gets the "nothing was modified" text
    // placed before its own message.
    if (dynamic_cast<EAbort*>(&e)) throw;
    e.SetMessage(
        QStringLiteral(
            "No se han podido actualizar los datos bancarios; no se ha modificado ningún registro.\n\n") +
        e.Message());
    throw;
  }
  result.applied = true;
  return result;
}

bool IsSepaCheckDue(TDataBaseZUL& db) {
  // The checks run from cheapest to dearest: the connection state first, then the parameter, and
  // the count of centres last.
  if (!db.IsOpen() || db.IsReadOnly()) return false;
  if (ParametrosApp(db).GetBoolean(ConvertedParameter(), false)) return false;
  try {
    return ComptaRegistres(db, QStringLiteral("IDCentroT20"), QStringLiteral("T20Centros"), QString()) > 0;
  } catch (const Exception&) {
    return false;  // no centres table: nothing to convert for
  }
}

bool RunSepaDataCheck(TDataBaseZUL& db, const TSepaConfirm& confirm) {
  if (!db.IsOpen()) return false;
  const TSepaCheckResult preview = CheckSepaData(db, false);
  // A confirm that is empty counts as declined, so nothing is written.
  if (!confirm || !confirm(preview.lines)) return false;
  // The apply pass queries every table again; it does not reuse the records of the preview.
  const TSepaCheckResult done = CheckSepaData(db, true);
  Dialogs::Notify(
      QStringLiteral("Datos bancarios actualizados.\n\nRegistros modificados: %1\nRegistros con errores "
                     "(sin modificar): %2")
          .arg(done.Changes())
          .arg(done.Errors()));
  return true;
}

TProcessCore Core() {
  return {QString(kComprobarDatosSepa),
          QStringLiteral("Comprueba los IBAN y calcula los BIC de la base de datos (normativa SEPA)"),
          {},
          [](TProcessRun& run) {
            // The process cannot run without a database; the lambda raises instead of returning
            // false.
            if (run.db == nullptr) throw Exception(QStringLiteral("No hay ninguna base de datos abierta"));
            RunSepaDataCheck(*run.db, [&run](const QStringList& lines) {
              ProcessCores::Report(run, lines);
              // The report goes to the run first, and then the question asks whether to apply,
              // with Yes as the default answer.
              return Dialogs::Ask(ApplyQuestion(), TDialogIcon::Question, dbYes | dbNo, dbYes) == dbYes;
            });
          }};
}

}  // namespace SepaDataCheck
