/*
 * Works out the number the next invoice of a series would take, reading it without reserving it.
 */
#include "domain/invoices/InvoiceNumbering.h"

#include <QString>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace InvoiceNumbering {

// A series record takes precedence, whatever its counter holds. Without one, the result is one
// above the highest NumeroT15 among invoices with a null series, whatever `serie` is; for example,
// a highest of 41 gives 42.
int SiguienteNumeroFactura(TDataBaseZUL& db, int serie) {
  auto series =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T18Series WHERE IDSerieT18=") + QString::number(serie),
                        nullptr, TOpenMode::ReadOnly);
  series->Open();
  if (!series->IsEmpty())
    return VarAEnter(series->FieldByName(QStringLiteral("NSiguienteFacturaT18")).Value());
  auto highest = db.GetTSQLDataSet(
      QStringLiteral("SELECT MAX(NumeroT15) AS MAXNUM\nFROM T15FacturasCab\nWHERE (IDSerieT15 IS NULL)"),
      nullptr, TOpenMode::ReadOnly);
  highest->Open();
  return VarAEnter(highest->Fields(0).Value()) + 1;
}

}  // namespace InvoiceNumbering
