/*
 * Rebuilds an invoice header's derived fields from its lines in the database. RecalculaFactura
 * reads the lines, writes back price and base for lines entered by their total, and writes the
 * totals to the header. It then calls GeneraTextoFactura, which rereads the lines joined with the
 * header and writes the detail and remittance texts. Because that reread happens after the totals
 * are written, the texts read the header as just updated. RecalculaFacturasConDescuento runs
 * RecalculaFactura over many invoices inside one transaction.
 */
#include "domain/invoices/InvoiceTotals.h"

#include <QStringList>
#include <QVariant>
#include <vector>

#include "domain/concepts/ConceptAmounts.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/invoices/InvoiceFigures.h"
#include "domain/invoices/InvoiceText.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace InvoiceTotals {

using InvoiceText::TValoresLinea;

namespace {

// Renders a currency as an SQL literal of db's dialect, through ValorSQL.
QString Literal(TDataBaseZUL& db, Currency value) { return ValorSQL(db, QVariant::fromValue(value)); }

void WriteHeader(TDataBaseZUL& db, int idFactura, const InvoiceFigures::TAssignments& set) {
  // Updates only the header row with this key; the assignments supply the SET list.
  ModificaRegistres(db, QStringLiteral("T15FacturasCab"), set.Text(db),
                    QStringLiteral("IDFacturaCabT15=") + QString::number(idFactura));
}

}  // namespace

Currency RecalculaFactura(TDataBaseZUL& db, int idFactura, const TTemplateErrorSink& onTemplateError) {
  const QString id = QString::number(idFactura);
  std::vector<TValoresLinea> lines;
  RowLoop::ForEachRow(db,
                      QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCabT16=") + id +
                          QStringLiteral("\nORDER BY TPCIvaT16 DESC"),
                      [&](TSQLDataSet& row, int, int) {
                        lines.push_back(InvoiceText::ReadLineValues(row));
                        // A line entered by its total gets its base and price back.
                        ConceptAmounts a = InvoiceFigures::LineAmounts(lines.back());
                        // When CompleteFromTotal reports nothing to complete, the stored line is
                        // left untouched.
                        if (!InvoiceFigures::CompleteFromTotal(a)) return;
                        // Writes the completed price (p) and base (bi) back to this line only,
                        // matched by the line's own key.
                        ModificaRegistres(db, QStringLiteral("T16FacturasCue"),
                                          QStringLiteral("ImporteBaseT16=") + Literal(db, a.p) +
                                              QStringLiteral(",BaseImponibleT16=") + Literal(db, a.bi),
                                          QStringLiteral("IDFacturaCueT16=") +
                                              row.FieldByName(QStringLiteral("IDFacturaCueT16")).AsString());
                      });
  const InvoiceFigures::TTotales totals = InvoiceFigures::ComputeTotals(lines);
  // The header totals are written before the texts are generated, because GeneraTextoFactura reads
  // the header's total from the database.
  WriteHeader(db, idFactura, InvoiceFigures::TotalAssignments(totals));
  GeneraTextoFactura(db, idFactura, onTemplateError);
  return totals.total;
}

void GeneraTextoFactura(TDataBaseZUL& db, int idFactura, const TTemplateErrorSink& onTemplateError) {
  InvoiceText::THeaderValues header;
  std::vector<TValoresLinea> lines;
  RowLoop::ForEachRow(
      db,
      QStringLiteral(
          "SELECT T16FacturasCue.*,T15FacturasCab.* \nFROM T15FacturasCab INNER JOIN T16FacturasCue ON "
          "T15FacturasCab.IDFacturaCabT15 = T16FacturasCue.IDFacturaCabT16\nWHERE IDFacturaCabT16=") +
          QString::number(idFactura) + QStringLiteral("\nORDER BY IDFacturaCueT16,NOrdenT16"),
      [&](TSQLDataSet& row, int, int) {
        // Every joined row repeats the same header columns, so overwriting header on each row
        // changes nothing. With no lines the inner join gives no rows, and header keeps its
        // defaults: a null number, date 0 and a zero total.
        header = {row.FieldByName(QStringLiteral("NumeroT15")).Value(),
                  row.FieldByName(QStringLiteral("FechaT15")).AsDateTime(),
                  row.FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency()};
        lines.push_back(InvoiceText::ReadLineValues(row));
      });
  const InvoiceFigures::TText text =
      InvoiceFigures::MakeText(InvoiceFigures::ReadTemplate(db), header, lines);
  // Errors go to the sink when one is given, otherwise each opens a warning box; either way the
  // texts are still written below.
  for (const QString& error : text.errores) {
    if (onTemplateError)
      onTemplateError(error);
    else
      Dialogs::Notify(error, TDialogIcon::Warning);
  }
  WriteHeader(db, idFactura, InvoiceFigures::TextAssignments(text));
}

void RecalculaFacturasConDescuento(TDataBaseZUL& db) {
  // Commit is reached only when the person answers yes; otherwise the transaction object leaves
  // scope without committing any of the recalculations.
  TTransaction transaction(db);
  int count = 0;
  RowLoop::ForEachRow(
      db,
      QStringLiteral("SELECT IDFacturaCabT16 FROM T16FacturasCue WHERE ((TPCDtoT16>0) OR "
                     "((ImporteBaseT16=0) AND (ImporteIvaIncluidoT16>0))) GROUP BY IDFacturaCabT16"),
      [&db, &count](TSQLDataSet& row, int, int) {
        // No sink is passed, so any template error of each invoice shows as a warning box during
        // the loop.
        RecalculaFactura(db, row.Fields(0).AsInteger());
        ++count;
      });
  const QString text = QStringLiteral("El proceso ha finalizado correctamente\n\nSe han recalculado ") +
                       QString::number(count) + QStringLiteral(" facturas\n\n¿Aceptar el proceso?");
  if (Dialogs::Current().Ask(QString(), text, TDialogIcon::Information, dbYes | dbNo, dbYes) != dbYes) return;
  transaction.Commit();
}

}  // namespace InvoiceTotals
