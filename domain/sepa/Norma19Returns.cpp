/*
 * Reads a bank's file of returned direct debits, ties each return to the debited invoice it speaks
 * of, and marks those invoices as returned. ReturnsReport drives the work: ReadReturns parses the
 * file and runs Match on each return, ReturnLines shows the outcome, ConfirmReturns asks, and
 * ApplyReturns marks every return without a problem in one transaction. A set of matched invoice
 * keys is shared across one reading, so a second return of the same invoice is caught.
 */
#include "domain/sepa/Norma19Returns.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "domain/invoices/InvoiceActions.h"
#include "domain/sepa/Norma19Files.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/CurrencyFormat.h"

namespace Norma19 {

namespace {

std::unique_ptr<TSQLDataSet> Query(TDataBaseZUL& db, const QString& sql) {
  auto data = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  data->Open();
  return data;
}

// Quotes a value as an SQL literal for `db`; every text put into a query or update here goes
// through it.
QString Text(const TDataBaseZUL& db, const QString& value) { return ValorSQL(db, value); }

// The invoice an old-format return speaks of: a debited invoice of that amount whose
// student code or tax identifier is the reference (or whose key is the internal
// reference); the latest remittance first, and a collected one before a returned one.
std::unique_ptr<TSQLDataSet> FindOld(TDataBaseZUL& db, const ReturnFiles::TReturn& d) {
  // A numeric client reference is also tried as a student code: "00123" adds CodigoAlumnoT15=123
  // besides the two tax-identifier comparisons.
  QStringList refs;
  if (!d.referenciaCliente.isEmpty()) {
    refs << QStringLiteral("NIFT15=") + Text(db, d.referenciaCliente)
         << QStringLiteral("NIFTitularCuentaT15=") + Text(db, d.referenciaCliente);
    bool number = false;
    const int code = d.referenciaCliente.toInt(&number);
    if (number) refs << QStringLiteral("CodigoAlumnoT15=") + QString::number(code);
  }
  bool number = false;
  const int key = d.referenciaInterna.toInt(&number);
  // A non-numeric or zero internal reference adds nothing, and with no reference at all the return
  // finds no invoice.
  if (number && key > 0) refs << QStringLiteral("IDFacturaCabT15=") + QString::number(key);
  if (refs.isEmpty()) return nullptr;
  // Amounts within half a cent match. Returned invoices sort last, so Match, which reads the first
  // row, prefers a collected invoice from the latest remittance.
  return Query(
      db, QStringLiteral(
              "SELECT * FROM T15FacturasCab WHERE IDNorma19T15 Is Not Null AND Abs(ImporteTotalT15-%1)<0.005 "
              "AND (%2)\nORDER BY DevueltaT15, IDNorma19T15 DESC, IDFacturaCabT15 DESC")
              .arg(d.importe.ToString(), refs.join(QStringLiteral(" OR "))));
}

// The number as the printed invoice shows it: series, a dash and the number.
QString NumeroImpreso(TSQLDataSet& invoice) {
  const TField& number = invoice.FieldByName(QStringLiteral("NumeroT15"));
  if (number.IsNull()) return QString();
  const QString series = invoice.FieldByName(QStringLiteral("SerieT15")).AsString().trimmed();
  const QString digits = QString::number(number.AsInteger());
  // Series "A" and number 17 give "A-17"; without a series the result is only "17", and without a
  // number it is empty.
  return series.isEmpty() ? digits : series + QLatin1Char('-') + digits;
}

void Match(TDataBaseZUL& db, TReadReturn& r, QSet<int>& seen) {
  const ReturnFiles::TReturn& d = r.datos;
  std::unique_ptr<TSQLDataSet> invoice;
  int remesa = 0;
  // A return without an end-to-end id uses the old search and leaves remesa at 0, so the
  // remittance check below is skipped; an id that is not one of ours finds nothing.
  if (d.idExtremo.isEmpty()) {
    invoice = FindOld(db, d);
  } else {
    int key = 0;
    if (ReadEndToEndId(d.idExtremo, remesa, key))
      invoice = Query(
          db, QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDFacturaCabT15=") + QString::number(key));
  }
  if (invoice == nullptr || invoice->IsEmpty()) {
    r.problema = QStringLiteral("No se encuentra la factura");
    return;
  }
  r.factura = invoice->FieldByName(QStringLiteral("IDFacturaCabT15")).AsInteger();
  r.descripcion = InvoiceActions::DescripcionFactura(*invoice);
  r.numero = NumeroImpreso(*invoice);
  const TField& file = invoice->FieldByName(QStringLiteral("IDNorma19T15"));
  const Currency total = invoice->FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency();
  // The conditions are tested in this order and only the first problem is kept; a zero amount in
  // the file skips the amount comparison.
  if (invoice->FieldByName(QStringLiteral("DevueltaT15")).AsBoolean())
    r.problema = QStringLiteral("La factura ya está devuelta");
  else if (!invoice->FieldByName(QStringLiteral("CobradaT15")).AsBoolean() || file.IsNull())
    r.problema = QStringLiteral("La factura no está cobrada en ninguna remesa");
  else if (remesa > 0 && file.AsInteger() != remesa)
    r.problema = QStringLiteral("La factura no está en la remesa %1").arg(remesa);
  else if (d.importe != Currency() && d.importe != total)
    r.problema =
        QStringLiteral("El importe no coincide con el de la factura (%1)").arg(FormatCurrency(total));
  else if (seen.contains(r.factura))
    r.problema = QStringLiteral("Repetida en el archivo");
  // Only an invoice that matched cleanly is remembered, so a later return of it in the same file
  // is marked as repeated.
  if (r.problema.isEmpty()) seen.insert(r.factura);
}

}  // namespace

QString ReasonText(const QString& motivo) {
  const QString code = motivo.trimmed().toUpper();
  // A single digit picks a text by offset from 1310: "3" gives 1313.
  if (code.size() == 1 && code.at(0).isDigit()) return ccTranslate(1310 + code.at(0).digitValue());
  if (!code.isEmpty()) {
    // Other codes are looked up as "Norma19.iso_<code>" among the translations. Entries numbered 0
    // are skipped, and an unknown or empty code gets 1319.
    const QByteArray key = "Norma19.iso_" + code.toLatin1();
    for (const TTranslateiNum& entry : TransArray()) {
      if (entry.iNum != 0 && key == entry.key) return ccTranslate(entry.iNum);
    }
  }
  return ccTranslate(1319);
}

TReturnsReading ReadReturns(TDataBaseZUL& db, const QString& archivo) {
  const QFileInfo info(archivo);
  // A missing file passes these checks with size 0 and then fails at open, with the system's
  // reason in Spanish.
  if (info.exists() && !info.isFile())
    throw EFileError(QStringLiteral("No se puede leer «%1»: no es un archivo").arg(archivo));
  if (info.size() > ReturnFiles::kTamanoMaximo)
    throw EFileError(QStringLiteral("El archivo de devoluciones «%1» es demasiado grande (más de %2 MB)")
                         .arg(archivo)
                         .arg(ReturnFiles::kTamanoMaximo / (1024 * 1024)));
  QFile in(archivo);
  if (!in.open(QIODevice::ReadOnly))
    throw EFileError(QStringLiteral("No se puede leer el archivo «%1»: %2")
                         .arg(archivo, SystemErrorText::Spanish(in.errorString())));
  const QByteArray content = in.read(ReturnFiles::kTamanoMaximo + 1);
  if (in.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo «%1»: %2")
                         .arg(archivo, SystemErrorText::Spanish(in.errorString())));
  const ReturnFiles::TReturnFile file = ReturnFiles::Read(content);
  // Any count in registroCorto refuses the whole file.
  if (file.registroCorto > 0) throw Exception(ccTranslate(1304));
  TReturnsReading lectura;
  lectura.formato = file.formato;
  QSet<int> seen;
  for (const ReturnFiles::TReturn& d : file.devoluciones) {
    TReadReturn r;
    r.datos = d;
    r.texto = ReasonText(d.motivo);
    // A return the parser flagged keeps its error and is not matched.
    if (d.error.isEmpty())
      Match(db, r, seen);
    else
      r.problema = d.error;
    // Only returns without a problem count toward the number and total shown in the confirmation.
    if (r.problema.isEmpty()) {
      ++lectura.aplicables;
      lectura.total += d.importe;
    }
    lectura.devoluciones.push_back(r);
  }
  return lectura;
}

QStringList ReturnLines(const TReturnsReading& lectura) {
  QStringList lines;
  for (const TReadReturn& r : lectura.devoluciones) {
    // The columns are tab-separated: the invoice key (empty when none), the end-to-end id or else
    // the client reference, the amount, the reason code and the reason text.
    QStringList fields{r.factura > 0 ? QString::number(r.factura) : QString(),
                       r.datos.idExtremo.isEmpty() ? r.datos.referenciaCliente : r.datos.idExtremo,
                       r.datos.importe.ToString(), r.datos.motivo, r.texto};
    if (!r.problema.isEmpty()) fields << QStringLiteral("No se aplica: ") + r.problema;
    lines << fields.join(QLatin1Char('\t'));
  }
  return lines;
}

int ApplyReturns(TDataBaseZUL& db, const TReturnsReading& lectura) {
  // One transaction covers all returns: if any DevuelveFactura or update raises, the commit is
  // never reached.
  TTransaction transaction(db);
  int count = 0;
  for (const TReadReturn& r : lectura.devoluciones) {
    if (!r.problema.isEmpty()) continue;
    // A return without a valid date is dated today.
    const TDateTime day = r.datos.fecha.isValid() ? DayDate::FromDate(r.datos.fecha) : DayDate::Today();
    InvoiceActions::DevuelveFactura(db, r.factura, r.datos.motivo, day);
    // The return's codes and references are stored on the invoice, with the end-to-end id taking
    // the client reference's place when present.
    ModificaRegistres(
        db, QStringLiteral("T15FacturasCab"),
        QStringLiteral("Norma19CodDevT15=%1,Norma19RefClienteT15=%2,Norma19RefInternaT15=%3")
            .arg(Text(db, r.datos.codigoDevolucion),
                 Text(db, r.datos.idExtremo.isEmpty() ? r.datos.referenciaCliente : r.datos.idExtremo),
                 Text(db, r.datos.referenciaInterna)),
        QStringLiteral("IDFacturaCabT15=") + QString::number(r.factura));
    ++count;
  }
  transaction.Commit();
  return count;
}

bool ConfirmReturns(const TReturnsReading& lectura) {
  // The currency name comes from DIVISA_NOM, and is "Euros" when unset.
  const QString question =
      QStringLiteral(
          "Se han encontrado %1 devoluciones de facturas cobradas por un total de %2.\n\n"
          "¿Marcar las facturas como DEVUELTAS?")
          .arg(lectura.aplicables)
          .arg(FormatCurrency(lectura.total) + QLatin1Char(' ') +
               Parametres().AsString(QStringLiteral("DIVISA_NOM"), QStringLiteral("Euros")));
  return Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbYes) == dbYes;
}

QStringList ReturnsReport(TDataBaseZUL& db, const QString& archivo) {
  const TReturnsReading lectura = ReadReturns(db, archivo);
  QStringList lines = ReturnLines(lectura);
  // With nothing applicable, no question is asked and the database is left untouched.
  if (lectura.aplicables == 0) {
    lines << QStringLiteral("Ninguna devolución que aplicar");
    return lines;
  }
  if (!ConfirmReturns(lectura)) {
    lines << QStringLiteral("No se ha aplicado ninguna devolución");
    return lines;
  }
  lines << QStringLiteral("Devoluciones aplicadas: %1").arg(ApplyReturns(db, lectura));
  return lines;
}

}  // namespace Norma19
