#pragma once
// The recorded remittances (T30Remesas) and what is done with one afterwards: listed,
// its file saved again ("GUARDA_ARCHIVO_NORMA19"), cancelled so that its invoices are
// pending again ("ANULAR_NORMA19"), or deleted with its invoices.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;

namespace Pain008 {
struct TRemittance;
}

namespace Norma19 {

// The creditor's data of a payment method that collects by direct debit.
struct TPaymentMethod {
  int id = 0;
  QString descripcion;  // code - description
  QString nombre;       // presenter's name: the creditor
  QString iban;
  QString bic;
  QString identificador;  // SEPA creditor identifier
};

// Raises when the method does not exist, does not use direct debit, or lacks the
// creditor's name, account or identifier, or has them in a form no SEPA file takes.
TPaymentMethod ReadPaymentMethod(TDataBaseZUL& db, int id);

struct TSavedRemittance {
  int id = 0;
  QString idMensaje;
  TDateTime creacion = 0;
};

// Records a new remittance (inside the caller's transaction) and returns its key.
TSavedRemittance NewRemittance(TDataBaseZUL& db, const TPaymentMethod& forma, TDateTime fechaCobro,
                               const QString& archivo);
// The file's header for the method and the remittance; "N19_VersionCuaderno" 19154 (a
// setting of `db`) is COR1.
Pain008::TRemittance RemesaSEPA(TDataBaseZUL& db, const TPaymentMethod& forma,
                                const TSavedRemittance& remesa);
// Stores the count, the control sum and the content.
void CompleteRemittance(TDataBaseZUL& db, int remesa, int adeudos, Currency total,
                        const QByteArray& contenido);

// The end-to-end id of an invoice in a remittance ("R<remesa>F<factura>") and back;
// false when the text is not one of ours.
QString EndToEndId(int remesa, int factura);
bool ReadEndToEndId(const QString& id, int& remesa, int& factura);

// Writes the whole file or nothing (written aside and renamed); raises EFileError,
// "No queda espacio en el disco ..." when the disk is full, the old file kept.
void WriteFile(const QString& archivo, const QByteArray& contenido);

// A remittance's file is written under an unfinished name and renamed only after its
// remittance was committed; a remittance killed in between leaves that file behind.
// At the next start of the remittance work each such file in `folder` (of a process
// no longer running, holding a SEPA remittance) is put in its place when its
// remittance was recorded with that very content, and removed otherwise; unfinished
// files of other writers are left alone. Returns how many were handled.
int RecoverFiles(TDataBaseZUL& db, const QString& folder);
// The same in the folder of `archivo` (when given), in that of the last remittance
// begun and in those of the recorded remittances' files.
void RecoverRemittanceFiles(TDataBaseZUL& db, const QString& archivo = QString());
// Keeps the folder of a remittance's file about to be written (application parameter
// "N19_CarpetaRemesa" of `db`), before and apart from the remittance's transaction, so that
// the next start finds what a killed remittance left there although it recorded nothing.
void RememberFolder(TDataBaseZUL& db, const QString& archivo);

// A recorded remittance as the lists show it.
struct TListedRemittance {
  int id = 0;
  TDateTime creacion = 0;
  TDateTime fechaCobro = 0;
  QString formaCobro;  // the payment method's code
  int adeudos = 0;
  Currency total;
  QString archivo;
};
// The remittances, the newest first (the unfinished files recovered first).
std::vector<TListedRemittance> Remittances(TDataBaseZUL& db);
// One line per remittance, the newest first: key, creation, collection date, method,
// debits, control sum, file.
QStringList ListRemittances(TDataBaseZUL& db);
// Writes the stored content of the remittance to `archivo` (whole or not at all).
void SaveFile(TDataBaseZUL& db, int remesa, const QString& archivo);
// After 10402: the remittance's invoices become pending, outside any remittance, and
// the record goes. Refused when one of them was returned (the return made a pending
// copy, so the invoice would be billed twice). EAbort when not confirmed.
int CancelRemittance(TDataBaseZUL& db, int remesa);
// After 10109: the remittance and its invoices are deleted. EAbort when not confirmed.
int DeleteRemittance(TDataBaseZUL& db, int remesa);

}  // namespace Norma19
