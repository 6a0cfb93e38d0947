/*
 * Builds a direct-debit remittance in two phases. First CheckAll reads the requested invoices and
 * runs Check on each one, asking the person about changes and collecting every left-out invoice
 * with its reason; nothing is written yet. Then MakeRemittance, once the count and total are
 * accepted, opens one transaction. In it, it records the remittance, collects each kept invoice
 * into it and builds the SEPA file. The file is written under an unfinished name that is renamed
 * only after the commit. The mandates debited before this remittance decide each debit's sequence.
 */
#include "domain/sepa/Norma19Remittance.h"

#include <QFileInfo>
#include <QSet>

#include "domain/banking/Iban.h"
#include "domain/dispatch/Ask.h"
#include "domain/invoices/InvoiceActions.h"
#include "domain/records/CurrentCentre.h"
#include "domain/sepa/Norma19Files.h"
#include "domain/sepa/Pain008.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"

namespace Norma19 {

namespace {

const char* const kMethodKey = "N19_FORMA_COBRO";
const char* const kNumberKey = "N19_NUMERAR";
const char* const kDateKey = "N19_FECHA";

// One invoice that goes into the file, with what its collection changes.
struct TIncluida {
  int factura = 0;
  // Check sets these flags when the person agrees to number the invoice, redate it or change its
  // method, and MakeRemittance passes them on to CobraFactura.
  bool numerar = false;
  bool cambiaFecha = false;
  bool cambiaForma = false;
  Pain008::TDebit adeudo;
};

QString F(TSQLDataSet& d, const QString& name) { return d.FieldByName(name).AsString(); }
QString F(TSQLDataSet& d, const char* name) { return F(d, QString::fromLatin1(name)); }
QString LineField(int n) { return QStringLiteral("Linea%1T15").arg(n, 2, 10, QLatin1Char('0')); }

QString Day(TDateTime value) { return DayDate::ToDate(value).toString(QStringLiteral("dd/MM/yyyy")); }

QString Description(TSQLDataSet& d) {
  // Builds the invoice's label for every message about it: number, series, key, name and the total
  // with two decimals.
  return ccExeTranslateFmt(10302,
                           {F(d, "NumeroT15"), F(d, "SerieT15"), F(d, "IDFacturaCabT15"), F(d, "NombreT15"),
                            FormatCurrencyMask(d.FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency(),
                                               QStringLiteral("0.00"))});
}

// Yes or No; Cancel stops the remittance.
bool Decide(const QString& text, const char* key, int allowed = askAllowAll) {
  const quint8 answer = Pregunta(ccExeTranslate(10304), text, allowed, QString::fromLatin1(key));
  if (answer == askCancel) throw EAbort();
  return answer == askYes;
}

// Must agree with RemittanceText: an invoice passes here only when that function will return
// non-empty text.
bool HasText(TSQLDataSet& d) {
  if (!F(d, "ConceptoSEPAT15").trimmed().isEmpty()) return true;
  for (int n = 1; n <= 8; ++n) {
    if (!F(d, LineField(n)).trimmed().isEmpty()) return true;
  }
  return false;
}

QString RemittanceText(TSQLDataSet& d) {
  const QString sepa = F(d, "ConceptoSEPAT15").trimmed();
  if (!sepa.isEmpty()) return sepa;
  // Without a SEPA concept, the non-blank lines are trimmed and joined by spaces, so " Cuota ", ""
  // and "Marzo" give "Cuota Marzo".
  QStringList lines;
  for (int n = 1; n <= 8; ++n) {
    const QString line = F(d, LineField(n));
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  return lines.join(QLatin1Char(' '));
}

struct TChecks {
  const TPaymentMethod& forma;
  TDateTime fechaCobro;
  QStringList& omitidas;
};

// The checks of one invoice, in the order of the generation's messages; false leaves it out.
bool Check(TSQLDataSet& d, const TChecks& c, TIncluida& item) {
  const QString description = Description(d);
  // Records "key<TAB>reason" and returns false, so each failed check ends in a single return.
  const auto leaveOut = [&](const QString& reason) {
    c.omitidas << QStringLiteral("%1\t%2").arg(F(d, "IDFacturaCabT15"), reason);
    return false;
  };
  // An invoice already collected, returned or in a remittance is left out without a question, so
  // an invoice chosen from the list is not debited again.
  if (d.FieldByName(QStringLiteral("CobradaT15")).AsBoolean() ||
      d.FieldByName(QStringLiteral("DevueltaT15")).AsBoolean() ||
      !d.FieldByName(QStringLiteral("IDNorma19T15")).IsNull())
    return leaveOut(QStringLiteral("No está pendiente de cobro"));
  if (d.FieldByName(QStringLiteral("IDFormaCobroT15")).AsInteger() != c.forma.id) {
    // Yes keeps the invoice and marks its method to be changed to this one; No leaves the invoice
    // out.
    if (!Decide(ccExeTranslateFmt(10305, {c.forma.descripcion, description}), kMethodKey))
      return leaveOut(QStringLiteral("Otra forma de cobro"));
    item.cambiaForma = true;
  }
  const Currency amount = d.FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency();
  // The amount is compared after ACentimos, so a total that comes to zero or less there is refused
  // with a warning.
  if (Pain008::ACentimos(amount) <= Currency()) {
    Dialogs::Notify(ccExeTranslateFmt(10306, {description}), TDialogIcon::Warning);
    return leaveOut(QStringLiteral("Importe no válido"));
  }
  if (d.FieldByName(QStringLiteral("NumeroT15")).IsNull()) {
    if (!Decide(ccExeTranslateFmt(10307, {description}), kNumberKey))
      return leaveOut(QStringLiteral("Sin número"));
    item.numerar = true;
  }
  const TField& date = d.FieldByName(QStringLiteral("FechaT15"));
  // The invoice date is compared by day with the collection date. A missing date, or one after the
  // collection date, prompts a question; unlike the other questions, a No here keeps the invoice
  // with its own date.
  if (date.IsNull() || DayDate::DateOf(date.AsDateTime()) > c.fechaCobro) {
    item.cambiaFecha = Decide(
        ccExeTranslateFmt(
            10308, {description, date.IsNull() ? QString() : Day(date.AsDateTime()), Day(c.fechaCobro)}),
        kDateKey);
  }
  // The IBAN is compacted before validation and normalized for the file. An empty or invalid IBAN,
  // or an empty holder or mandate, leaves the invoice out.
  const QString iban = CompactaIBAN(F(d, "IBANT15"));
  if (iban.trimmed().isEmpty() || !CompruebaIBAN(iban, false).isEmpty() ||
      F(d, "CCCNombreTitularT15").trimmed().isEmpty() || F(d, "ReferenciaMandatoT15").trimmed().isEmpty()) {
    Dialogs::Notify(ccExeTranslate(10309) + QStringLiteral("\n\n") + description, TDialogIcon::Error);
    return leaveOut(QStringLiteral("Cuenta, titular o mandato vacíos o erróneos"));
  }
  if (!HasText(d)) {
    Dialogs::Notify(ccExeTranslateFmt(10310, {description}), TDialogIcon::Error);
    return leaveOut(QStringLiteral("Sin texto para el recibo"));
  }
  Pain008::TDebit& a = item.adeudo;
  a.importe = amount;
  a.mandato = F(d, "ReferenciaMandatoT15").trimmed();
  const TField& signature = d.FieldByName(QStringLiteral("FechaMandatoT15"));
  // Without a mandate signature date, the invoice's day is used as the signature date.
  a.fechaFirma =
      DayDate::ToDate(signature.IsNull() ? DayDate::DateOf(date.AsDateTime()) : signature.AsDateTime());
  a.fechaCobro = DayDate::ToDate(c.fechaCobro);
  a.bicDeudor = F(d, "BICT15");
  a.nombreDeudor = F(d, "CCCNombreTitularT15");
  a.ibanDeudor = NormalizaIBAN(iban);
  a.concepto = RemittanceText(d);
  // Pain008's own check comes last, once the debit is filled; its message is both shown and kept
  // as the reason.
  const QString problem = Pain008::ProblemaAdeudo(a);
  if (!problem.isEmpty()) {
    Dialogs::Notify(problem + QStringLiteral("\n\n") + description, TDialogIcon::Error);
    return leaveOut(problem);
  }
  return true;
}

std::unique_ptr<TSQLDataSet> ReadInvoices(TDataBaseZUL& db, const TRemittanceRequest& p) {
  QString condition;
  if (p.todas) {
    condition = QStringLiteral(
                    "IDFormaCobroT15=%1 AND (Not CobradaT15) AND (Not DevueltaT15) AND IDNorma19T15 Is Null")
                    .arg(p.formaCobro);
    // With a current centre set, "all" means only that centre's invoices. Chosen keys are read
    // whatever their centre or state, and Check then sorts them out.
    if (CurrentCentre::CentroActual() > 0)
      condition += QStringLiteral(" AND IDCentroT15=") + QString::number(CurrentCentre::CentroActual());
  } else {
    condition = QStringLiteral("IDFacturaCabT15 IN (%1)")
                    .arg(p.facturas.isEmpty() ? QStringLiteral("0") : IDsATexto(p.facturas));
  }
  auto invoices = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab WHERE ") + condition +
                                        QStringLiteral("\nORDER BY IDFacturaCabT15"),
                                    nullptr, TOpenMode::ReadOnly);
  invoices->Open();
  return invoices;
}

// The mandates already debited in a remittance: their next debit is recurrent.
QSet<QString> DebitedMandates(TDataBaseZUL& db) {
  QSet<QString> mandates;
  auto rows = db.GetTSQLDataSet(
      QStringLiteral(
          "SELECT DISTINCT ReferenciaMandatoT15 FROM T15FacturasCab WHERE IDNorma19T15 Is Not Null"),
      nullptr, TOpenMode::ReadOnly);
  rows->Open();
  for (rows->First(); !rows->Eof(); rows->Next())
    mandates.insert(rows->Fields(0).AsString().trimmed().toUpper());
  return mandates;
}

std::vector<TIncluida> CheckAll(TDataBaseZUL& db, const TRemittanceRequest& p, const TPaymentMethod& forma,
                                QStringList& omitidas) {
  auto invoices = ReadInvoices(db, p);
  QSet<int> found;
  std::vector<TIncluida> items;
  const TChecks checks{forma, DayDate::DateOf(p.fechaCobro), omitidas};
  for (invoices->First(); !invoices->Eof(); invoices->Next()) {
    TIncluida item;
    item.factura = invoices->FieldByName(QStringLiteral("IDFacturaCabT15")).AsInteger();
    found.insert(item.factura);
    if (Check(*invoices, checks, item)) items.push_back(std::move(item));
  }
  // Chosen keys that the query did not return are reported as missing; with "all" the list is
  // empty and this loop does nothing.
  for (const int key : p.facturas) {
    if (found.contains(key)) continue;
    Dialogs::Notify(ccExeTranslateFmt(10301, {key}), TDialogIcon::Error);
    omitidas << QStringLiteral("%1\t%2").arg(key).arg(QStringLiteral("No existe"));
  }
  return items;
}

}  // namespace

QStringList QuestionKeys() {
  return {QString::fromLatin1(kMethodKey), QString::fromLatin1(kNumberKey), QString::fromLatin1(kDateKey)};
}

TRemittanceResult MakeRemittance(TDataBaseZUL& db, const TRemittanceRequest& p) {
  for (const QString& key : QuestionKeys()) ListAsk().Remove(key);
  if (p.archivo.trimmed().isEmpty())
    throw Exception(QStringLiteral("Indique el archivo que se ha de generar"));
  // The path is made absolute before recovery and recording, so the folder remembered and the file
  // name stored are the same full path.
  const QString archivo = QFileInfo(p.archivo).absoluteFilePath();
  // Unfinished files left by an earlier killed remittance are settled first, including those in
  // this file's folder.
  RecoverRemittanceFiles(db, archivo);
  const TPaymentMethod forma = ReadPaymentMethod(db, p.formaCobro);
  if (ParametrosApp(db)
          .GetString(QStringLiteral("N19_Formato"), QStringLiteral("N19SEPA"))
          .compare(QLatin1String("N19SEPA"), Qt::CaseInsensitive) != 0)
    Dialogs::Notify(
        QStringLiteral("El formato antiguo de la Norma 19 ya no lo admiten los bancos (desde 2016).\n"
                       "Se generará el archivo en el formato SEPA (Cuaderno 19.14 en XML)."),
        TDialogIcon::Warning);

  TRemittanceResult result;
  std::vector<TIncluida> items = CheckAll(db, p, forma, result.omitidas);
  // Nothing has been written yet when no invoice passes, so raising here keeps nothing.
  if (items.empty()) throw Exception(ccExeTranslateFmt(10311, {forma.descripcion}));
  Currency total;
  // The figure shown for acceptance is the sum of the amounts after ACentimos; the stored total
  // comes later from ControlSum.
  for (const TIncluida& item : items) total += Pain008::ACentimos(item.adeudo.importe);
  if (Dialogs::Ask(ccExeTranslate(10312) + QString::number(items.size()) +
                       QStringLiteral("\nImporte total: ") +
                       FormatCurrencyMask(total, QStringLiteral("0.00")),
                   TDialogIcon::Question, dbYes | dbNo, dbYes) != dbYes)
    throw EAbort();

  // Read before the new remittance records anything, so two invoices of one mandate never debited
  // before both go out as first debits.
  const QSet<QString> debited = DebitedMandates(db);
  // Kept before the transaction opens, so recovery knows the folder even if this process dies
  // before committing.
  RememberFolder(db, archivo);
  // The file is written under an unfinished name and appears under its own only once
  // the remittance is committed: a file in place always has its remittance recorded.
  TSafeFile out(archivo);
  // Opened after the file, so if anything raises before Commit, the transaction is not committed
  // and the unfinished file is not put in place.
  TTransaction transaction(db);
  TSavedRemittance remesa = NewRemittance(db, forma, p.fechaCobro, archivo);
  Pain008::TRemittance file = RemesaSEPA(db, forma, remesa);
  const TDateTime day = DayDate::DateOf(p.fechaCobro);
  for (TIncluida& item : items) {
    // The method is passed only when its change was accepted, and -1 otherwise; numerar and
    // cambiaFecha carry the answers given in Check.
    InvoiceActions::CobraFactura(db, item.factura, remesa.id, item.numerar, item.cambiaForma ? forma.id : -1,
                                 day, item.cambiaFecha, day, true);
    // Remittance 12 and invoice 345 give "R12F345", which ReadEndToEndId turns back into both keys
    // when a return arrives.
    item.adeudo.idExtremo = EndToEndId(remesa.id, item.factura);
    item.adeudo.secuencia = debited.contains(item.adeudo.mandato.toUpper()) ? Pain008::TSecuencia::Recurrente
                                                                            : Pain008::TSecuencia::Primero;
    file.adeudos.push_back(std::move(item.adeudo));
  }
  const QByteArray content = Pain008::Write(file);
  result.remesa = remesa.id;
  result.adeudos = static_cast<int>(file.adeudos.size());
  result.total = Pain008::ControlSum(file.adeudos);
  // The content is stored with the record inside the transaction, so recovery and SaveFile can
  // later find the exact bytes.
  CompleteRemittance(db, remesa.id, result.adeudos, result.total, content);
  // The file is fully written and finished before the commit, so a full disk raises here and
  // nothing is recorded.
  out.Write(content);
  out.Finish();
  transaction.Commit();
  try {
    out.Commit();
  } catch (const Exception& e) {
    // A failed rename cannot undo the commit, so the error names the remittance and points to
    // saving its file again.
    throw EFileError(
        QStringLiteral("La remesa %1 ha quedado registrada, pero su archivo no se ha podido poner en "
                       "su sitio (%2).\nGuárdelo de nuevo desde la lista de remesas.")
            .arg(remesa.id)
            .arg(e.Message()));
  }
  return result;
}

}  // namespace Norma19
