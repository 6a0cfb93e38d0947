/*
 * Derives an invoice's state from the collected and returned flags of its header record, and
 * refuses changes with an exception unless the invoice is pending. ExigeFacturaModificable opens
 * the header by its key and relies on EstadoFactura, so both agree on what pending means.
 */
#include "domain/invoices/InvoiceState.h"

#include <QString>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"

TInvoiceState EstadoFactura(TSQLDataSet& record) {
  TField* collected = record.FindField(QStringLiteral("CobradaT15"));
  TField* returned = record.FindField(QStringLiteral("DevueltaT15"));
  // The columns are looked up before the emptiness check, so a query lacking either column is
  // undetermined even when it has no rows.
  if (collected == nullptr || returned == nullptr) return efIndeterminado;
  if (record.IsEmpty()) return efPendiente;
  // Returned is tested first, so a record flagged both collected and returned counts as returned.
  if (returned->AsBoolean()) return efDevuelta;
  if (collected->AsBoolean()) return efCobrada;
  return efPendiente;
}

void ExigeFacturaModificable(TDataBaseZUL& db, int idFactura) {
  // An id with no header gives an empty record, which EstadoFactura treats as pending, so the call
  // passes without an exception.
  auto header = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDFacturaCabT15=") +
                                  QString::number(idFactura));
  header->Open();
  switch (EstadoFactura(*header)) {
    case efIndeterminado:
      throw Exception(ccExeTranslate(10102));
    case efCobrada:
      throw Exception(ccExeTranslateFmt(10103, {header->FieldByName(QStringLiteral("NumeroT15")).AsString(),
                                                header->FieldByName(QStringLiteral("SerieT15")).AsString()}));
    case efDevuelta:
      throw Exception(ccExeTranslate(10104));
    case efPendiente:
      break;
  }
}
