/*
 * Keeps Norma 19 remittances in T30Remesas: it reads the payment method that acts as creditor,
 * fills the pain.008 header, writes and recovers remittance files, and lists, cancels or deletes
 * remittances. NewRemittance inserts the row and derives its message id from the key and the
 * creation time. CompleteRemittance later stores the debit count, the total and the file content,
 * and that stored content is what SaveFile writes again and what recovery compares against.
 * Invoices belong to a remittance through IDNorma19T15. Before listing or saving, unfinished files
 * that TSafeFile left in each folder known for remittances are finished when their content matches
 * the stored one, or removed otherwise.
 */
#include "domain/sepa/Norma19Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <functional>

#include "domain/banking/Sepa.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/DeletionCascades.h"
#include "domain/records/Incidents.h"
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

const QString kTable = QStringLiteral("T30Remesas");
// The parameter that holds the folder of the last remittance file.
const QString kFolderParameter = QStringLiteral("N19_CarpetaRemesa");
// How a remittance file starts (Pain008::Write).
const QByteArray kNamespace = QByteArrayLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02");
// The XML declaration followed by the opening of the namespace attribute. Recovery uses it to
// recognise a file cut off before the namespace was written.
const QByteArray kStart =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"") + kNamespace;
// No remittance file is larger (about 900 bytes a debit).
constexpr qint64 kLargestFile = 512 * 1024 * 1024;

QString KeyCondition(int remesa) { return QStringLiteral("IDNorma19T30=") + QString::number(remesa); }

// Every query here opens read-only; writes go through ModificaRegistres, CreaRegistreAmbID and
// EsborraRegistres.
std::unique_ptr<TSQLDataSet> Query(TDataBaseZUL& db, const QString& sql) {
  auto data = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  data->Open();
  return data;
}

std::unique_ptr<TSQLDataSet> ReadRemittance(TDataBaseZUL& db, int remesa) {
  auto record = Query(db, QStringLiteral("SELECT * FROM T30Remesas WHERE ") + KeyCondition(remesa));
  if (record->IsEmpty())
    throw Exception(QStringLiteral("No existe ninguna remesa con la clave %1").arg(remesa));
  return record;
}

// The condition that ties invoices to a remittance.
QString InFile(int remesa) { return QStringLiteral("IDNorma19T15=") + QString::number(remesa); }

// Runs `each` on every invoice of the remittance (read in full first); the count.
int ForEachInvoice(TDataBaseZUL& db, int remesa, const std::function<void(int factura)>& each) {
  int count = 0;
  // The count is the number of rows visited, which is the number of calls to `each`.
  RowLoop::ForEachRow(db,
                      QStringLiteral("SELECT IDFacturaCabT15 FROM T15FacturasCab WHERE ") + InFile(remesa),
                      [&](TSQLDataSet& row, int, int) {
                        each(row.Fields(0).AsInteger());
                        ++count;
                      });
  return count;
}

}  // namespace

// The checks run in order: the row exists, it uses Norma 19, the creditor fields are present, and
// Pain008 accepts the creditor. The first failure throws with the method's "code-description".
TPaymentMethod ReadPaymentMethod(TDataBaseZUL& db, int id) {
  auto m =
      Query(db, QStringLiteral("SELECT * FROM T17FormasCobro WHERE IDFormaCobroT17=") + QString::number(id));
  if (m->IsEmpty())
    throw Exception(QStringLiteral("No existe ninguna forma de cobro con la clave %1").arg(id));
  const auto f = [&m](const char* name) {
    return m->FieldByName(QString::fromLatin1(name)).AsString().trimmed();
  };
  TPaymentMethod forma;
  forma.id = id;
  forma.descripcion = f("CodFormaCobroT17") + QLatin1Char('-') + f("DescFormaCobroT17");
  if (!m->FieldByName(QStringLiteral("UsaNorma19T17")).AsBoolean())
    throw Exception(QStringLiteral("La forma de cobro «%1» no cobra por domiciliación bancaria (Norma 19)")
                        .arg(forma.descripcion));
  forma.nombre = f("NombrePresentadorT17");
  forma.iban = f("IBANT17");
  forma.bic = f("BICT17");
  forma.identificador = f("AcreedorIdentificadorT17");
  // A stored identifier wins. It is computed only when both the suffix and the NIF are present;
  // otherwise it stays empty and the next check throws.
  if (forma.identificador.isEmpty() && !f("SufijoT17").isEmpty() && !f("NIFPresentadorT17").isEmpty())
    forma.identificador = CalculaIdentificadorAcreedor(f("SufijoT17"), f("NIFPresentadorT17"));
  if (forma.nombre.isEmpty() || forma.iban.isEmpty() || forma.identificador.isEmpty())
    throw Exception(QStringLiteral("A la forma de cobro «%1» le faltan datos del acreedor: el nombre del "
                                   "presentador, el IBAN o el identificador de acreedor SEPA")
                        .arg(forma.descripcion));
  Pain008::TRemittance creditor;
  creditor.nombreAcreedor = forma.nombre;
  creditor.identificadorAcreedor = forma.identificador;
  creditor.ibanAcreedor = forma.iban;
  const QString problem = Pain008::ProblemaAcreedor(creditor);
  if (!problem.isEmpty())
    throw Exception(QStringLiteral("La forma de cobro «%1» no sirve para una remesa SEPA: %2")
                        .arg(forma.descripcion, problem));
  return forma;
}

TSavedRemittance NewRemittance(TDataBaseZUL& db, const TPaymentMethod& forma, TDateTime fechaCobro,
                               const QString& archivo) {
  TSavedRemittance r;
  r.creacion = DayDate::Now();
  // A centre of 0 or less is stored as null.
  const int centre = CurrentCentre::CentroActual();
  r.id = VarAEnter(CreaRegistreAmbID(
      db, kTable, QStringLiteral("IDNorma19T30"),
      {QStringLiteral("IDCentroT30"), QStringLiteral("IDFormaCobroT30"), QStringLiteral("FechaCreacionT30"),
       QStringLiteral("FechaCobroT30"), QStringLiteral("ArchivoT30"), QStringLiteral("VersionCuadernoT30")},
      {centre > 0 ? QVariant(centre) : Var::Null(), forma.id, Var::FromDate(r.creacion),
       Var::FromDate(DayDate::DateOf(fechaCobro)), archivo,
       ParametrosApp(db).GetString(QStringLiteral("N19_VersionCuaderno"), QStringLiteral("19143"))}));
  // For example, key 42 gives "N19-000042-" followed by the 14-digit creation time. The key is
  // zero-padded to six digits but never cut, so longer keys make longer ids.
  r.idMensaje = QStringLiteral("N19-%1-%2")
                    .arg(r.id, 6, 10, QLatin1Char('0'))
                    .arg(DayDate::ToDateTime(r.creacion).toString(QStringLiteral("yyyyMMddHHmmss")));
  // This is a second update because the message id needs the key, which is known only after the
  // insert.
  ModificaRegistres(db, kTable, QStringLiteral("IDMensajeT30=") + ValorSQL(db, r.idMensaje),
                    KeyCondition(r.id));
  return r;
}

Pain008::TRemittance RemesaSEPA(TDataBaseZUL& db, const TPaymentMethod& forma,
                                const TSavedRemittance& remesa) {
  Pain008::TRemittance r;
  r.idMensaje = remesa.idMensaje;
  r.creacion = DayDate::ToDateTime(remesa.creacion);
  r.identificadorAcreedor = forma.identificador;
  r.nombreAcreedor = forma.nombre;
  r.ibanAcreedor = forma.iban;
  r.bicAcreedor = forma.bic;
  // The shorter term is used only when the version parameter is exactly "19154"; the default
  // "19143" and any other value give false.
  r.plazoReducido = ParametrosApp(db).GetString(QStringLiteral("N19_VersionCuaderno"),
                                                QStringLiteral("19143")) == QLatin1String("19154");
  return r;
}

// The content is stored as text decoded from UTF-8. SaveFile and RecoverFiles encode it back to
// UTF-8 before writing or comparing.
void CompleteRemittance(TDataBaseZUL& db, int remesa, int adeudos, Currency total,
                        const QByteArray& contenido) {
  ModificaRegistres(
      db, kTable,
      QStringLiteral("NumeroAdeudosT30=%1,ImporteTotalT30=%2,ContenidoT30=%3")
          .arg(adeudos)
          .arg(ValorSQL(db, QVariant::fromValue(total)), ValorSQL(db, QString::fromUtf8(contenido))),
      KeyCondition(remesa));
}

// For example, remittance 7 and invoice 1234 give "R7F1234".
QString EndToEndId(int remesa, int factura) { return QStringLiteral("R%1F%2").arg(remesa).arg(factura); }

bool ReadEndToEndId(const QString& id, int& remesa, int& factura) {
  // Each number has at most nine digits, so toInt never overflows an int. Surrounding spaces are
  // trimmed, and on no match the outputs are left untouched.
  static const QRegularExpression pattern(QStringLiteral("^R(\\d{1,9})F(\\d{1,9})$"));
  const QRegularExpressionMatch match = pattern.match(id.trimmed());
  if (!match.hasMatch()) return false;
  remesa = match.captured(1).toInt();
  factura = match.captured(2).toInt();
  return true;
}

void WriteFile(const QString& archivo, const QByteArray& contenido) {
  TSafeFile::WriteWhole(archivo, contenido);
}

int RecoverFiles(TDataBaseZUL& db, const QString& folder) {
  static const QRegularExpression messageId(QStringLiteral("<MsgId>([^<]{1,35})</MsgId>"));
  int handled = 0;
  for (const TSafeFile::TUnfinished& left : TSafeFile::UnfinishedFiles(folder)) {
    QFile in(left.unfinished);
    // Unreadable files and files larger than kLargestFile stay where they are and are not counted.
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestFile) continue;
    // Ours: a remittance, or the start of one (a kill may come before its bytes).
    const QByteArray head = in.peek(2048);
    // A file is accepted when its first 2048 bytes contain the namespace, or when it is shorter
    // than kStart and is a prefix of it, an empty file included. Such a prefix has no MsgId, so it
    // ends up removed.
    if (!head.contains(kNamespace) && !(head.size() < kStart.size() && kStart.startsWith(head))) continue;
    const QByteArray content = in.readAll();
    in.close();
    bool recorded = false;
    // The message id is searched only in the head, where the XML header puts it.
    const QRegularExpressionMatch id = messageId.match(QString::fromUtf8(head));
    if (id.hasMatch()) {
      auto row = Query(db, QStringLiteral("SELECT ContenidoT30 FROM T30Remesas WHERE IDMensajeT30=") +
                               ValorSQL(db, id.captured(1)));
      // A file is finished only when the stored content equals it byte for byte; any other file,
      // or one without a stored row, is removed.
      recorded = !row->IsEmpty() && row->Fields(0).AsString().toUtf8() == content;
    }
    const QByteArray from = QFile::encodeName(left.unfinished);
    const bool done = recorded
                          ? std::rename(from.constData(), QFile::encodeName(left.target).constData()) == 0
                          : QFile::remove(left.unfinished);
    // handled counts files renamed or removed; failed attempts are left for a later pass.
    if (done) ++handled;
  }
  return handled;
}

void RememberFolder(TDataBaseZUL& db, const QString& archivo) {
  const QString folder = QFileInfo(archivo).absolutePath();
  TParametrosApp& params = ParametrosApp(db);
  // The parameter is written only when the folder differs from the stored one.
  if (params.GetString(kFolderParameter, QString()) != folder) params.SetValue(kFolderParameter, folder);
}

// The folders are the given file's folder, the last remembered folder and the folder of every
// stored file name. The QSet makes each one scanned once, and paths that are not directories are
// skipped.
void RecoverRemittanceFiles(TDataBaseZUL& db, const QString& archivo) {
  QSet<QString> folders;
  if (!archivo.trimmed().isEmpty()) folders.insert(QFileInfo(archivo).absolutePath());
  const QString last = ParametrosApp(db).GetString(kFolderParameter, QString());
  if (!last.isEmpty()) folders.insert(last);
  auto files =
      Query(db, QStringLiteral("SELECT DISTINCT ArchivoT30 FROM T30Remesas WHERE ArchivoT30 Is Not Null"));
  for (files->First(); !files->Eof(); files->Next()) {
    const QString file = files->Fields(0).AsString().trimmed();
    if (!file.isEmpty()) folders.insert(QFileInfo(file).absolutePath());
  }
  for (const QString& folder : folders) {
    if (QFileInfo(folder).isDir()) RecoverFiles(db, folder);
  }
}

std::vector<TListedRemittance> Remittances(TDataBaseZUL& db) {
  // Recovery runs before the query, so the list is read after any pending files have been settled.
  RecoverRemittanceFiles(db);
  auto rows = Query(
      db, QStringLiteral(
              "SELECT T30Remesas.*, CodFormaCobroT17 FROM T30Remesas LEFT JOIN T17FormasCobro ON "
              "T30Remesas.IDFormaCobroT30 = T17FormasCobro.IDFormaCobroT17\nORDER BY IDNorma19T30 DESC"));
  std::vector<TListedRemittance> list;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const auto f = [&rows](const char* name) -> TField& {
      return rows->FieldByName(QString::fromLatin1(name));
    };
    list.push_back({f("IDNorma19T30").AsInteger(), f("FechaCreacionT30").AsDateTime(),
                    f("FechaCobroT30").AsDateTime(), f("CodFormaCobroT17").AsString(),
                    f("NumeroAdeudosT30").AsInteger(), f("ImporteTotalT30").AsCurrency(),
                    f("ArchivoT30").AsString()});
  }
  return list;
}

QStringList ListRemittances(TDataBaseZUL& db) {
  QStringList lines;
  for (const TListedRemittance& r : Remittances(db)) {
    // The columns are key, creation, collection date as dd/MM/yyyy, payment method code, debits,
    // total and file, joined by tabs.
    lines << QStringList{QString::number(r.id),
                         DayDate::ToDisplayString(r.creacion),
                         DayDate::ToDate(r.fechaCobro).toString(QStringLiteral("dd/MM/yyyy")),
                         r.formaCobro,
                         QString::number(r.adeudos),
                         r.total.ToString(),
                         r.archivo}
                 .join(QLatin1Char('\t'));
  }
  return lines;
}

void SaveFile(TDataBaseZUL& db, int remesa, const QString& archivo) {
  // Recovery includes the target's folder, so an unfinished file left there is settled before the
  // new write.
  RecoverRemittanceFiles(db, archivo);
  auto record = ReadRemittance(db, remesa);
  WriteFile(archivo, record->FieldByName(QStringLiteral("ContenidoT30")).AsString().toUtf8());
}

int CancelRemittance(TDataBaseZUL& db, int remesa) {
  ReadRemittance(db, remesa);
  // Any returned receipt blocks the cancellation before the user is asked.
  if (ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T15FacturasCab"),
                      InFile(remesa) + QStringLiteral(" AND DevueltaT15")) > 0)
    throw Exception(QStringLiteral("La remesa %1 tiene recibos devueltos: no se puede anular.\n"
                                   "Anule antes las devoluciones y borre las facturas que crearon.")
                        .arg(remesa));
  // Declining throws EAbort, so nothing inside the transaction runs.
  if (!Dialogs::AskYesNo(ccExeTranslate(10402), TDialogIcon::Warning)) throw EAbort();
  TTransaction transaction(db);
  const QString text = QStringLiteral("14-Anular cobro de factura");
  // The incidents are recorded before the update below, because ForEachInvoice selects by
  // IDNorma19T15, which that update clears.
  const int count = ForEachInvoice(db, remesa, [&db, &text](int factura) {
    Incidents::RegistraIncidenciaFactura(db, factura, text, text, true);
  });
  ModificaRegistres(db, QStringLiteral("T15FacturasCab"),
                    QStringLiteral("CobradaT15=FALSE,FechaCobroT15=NULL,IDNorma19T15=NULL"), InFile(remesa));
  EsborraRegistres(db, kTable, KeyCondition(remesa));
  transaction.Commit();
  return count;
}

// Unlike cancelling, this makes no check for returned receipts. Each invoice is deleted through
// the cascade before the remittance row is removed.
int DeleteRemittance(TDataBaseZUL& db, int remesa) {
  ReadRemittance(db, remesa);
  if (!Dialogs::AskYesNo(ccExeTranslate(10109), TDialogIcon::Warning)) throw EAbort();
  TTransaction transaction(db);
  const int count = ForEachInvoice(
      db, remesa, [&db](int factura) { DeletionCascades::EliminaFactura(db, factura, true, false); });
  EsborraRegistres(db, kTable, KeyCondition(remesa));
  transaction.Commit();
  return count;
}

}  // namespace Norma19
