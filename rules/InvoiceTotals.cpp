/*
 * Recomputes an invoice's header from its lines and rebuilds the header's printed texts.
 * RecalculaFactura reads each line once. For a line entered by its total, LineAmounts first
 * restores the price and base. The line's amounts then go to the three VAT slots and to the
 * running sums. The totals and slots are written to the header in one update, and then
 * GeneraTextoFactura runs a second pass: it joins header and lines, builds up to eight 80-column
 * text lines from parameter templates and concatenates the remittance concept.
 * RecalculaFacturasConDescuento recalculates the affected invoices inside one transaction that it
 * commits only when the user answers yes.
 */
#include "rules/InvoiceTotals.h"

#include <QStringList>
#include <QVariant>
#include <array>

#include "App/CodiComu/SqlBuilders.h"
#include "App/CodiComu/TParametrosApp.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "rules/ConceptAmounts.h"
#include "rules/ExactAmount.h"
#include "rules/InvoiceText.h"
#include "rules/RowLoop.h"
#include "rules/SepaConcept.h"

namespace InvoiceTotals {

namespace {

// Number of header text columns, Linea01T15 to Linea08T15; built lines past the eighth are
// dropped, and missing ones are written as empty strings.
constexpr int kLineasTexto = 8;
// The stored remittance concept is cut to this many characters.
constexpr int kLargoConceptoSEPA = 140;

// The layout when its parameters are absent: a header of the concept and amount
// columns, a detail of the concept (72 columns) and the total (7), a footer rule.
const QString kCabecera1 =
    QString(32, u' ') + QStringLiteral("CONCEPTO") + QString(33, u' ') + QStringLiteral("IMPORTE");
// Each default line is 80 columns wide: 72 + 1 + 7 here, and 32 + 8 + 33 + 7 in the first header
// line.
const QString kCabecera2 = QString(72, u'-') + QStringLiteral(" ") + QString(7, u'-');
// The runs of 'D' and 'T' mark the two fields of the detail template, the concept and the total.
const QString kDetalle = QString(72, u'D') + QStringLiteral(" ") + QString(7, u'T');
const QString kPie1 = QString(80, u'=');

// One VAT rate of the header breakdown, with the base and VAT summed for it; the rate -1 marks a
// slot no line has taken yet.
struct TVatSlot {
  Currency rate = Currency::FromInt(-1);  // below 0: empty
  Currency base;
  Currency vat;
};

// Running invoice totals; gross ends up as the sum of units times price, because each line adds
// its base minus its discount (see AddToSums).
struct TSums {
  Currency gross, discounts, bases, vat, total;
};

// Renders a value as SQL literal text through ValorSQL, for building the SET clauses.
QString Literal(Currency value) { return ValorSQL(QVariant::fromValue(value)); }
QString Literal(const QString& value) { return ValorSQL(QVariant(value)); }

Currency Field(TSQLDataSet& row, const char* name) {
  return row.FieldByName(QString::fromLatin1(name)).AsCurrency();
}

// A line entered by its total (price 0) gets its base and price back, written to the
// line; the amounts returned are those it adds to the sums.
ConceptAmounts LineAmounts(TSQLDataSet& row) {
  ConceptAmounts a;
  a.p = Field(row, "ImporteBaseT16");
  a.u = Field(row, "UnidadesT16");
  a.d = Field(row, "TPCDtoT16");
  a.v = Field(row, "TPCIvaT16");
  a.bi = Field(row, "BaseImponibleT16");
  a.t = Field(row, "ImporteIvaIncluidoT16");
  // A price of 0 with a nonzero total marks a line entered by its total. Only the price and base
  // columns are written back, keyed by the line's own ID.
  if (a.p.IsZero() && !a.t.IsZero()) {
    a.DesdeTotal();
    ModificaRegistres(
        DefaultDataBase::Required(), QStringLiteral("T16FacturasCue"),
        QStringLiteral("ImporteBaseT16=") + Literal(a.p) + QStringLiteral(",BaseImponibleT16=") +
            Literal(a.bi),
        QStringLiteral("IDFacturaCueT16=") + row.FieldByName(QStringLiteral("IDFacturaCueT16")).AsString());
  }
  return a;
}

// The first slot that is empty or has the rate takes the line; with three other
// rates the line stays out of the breakdown.
void AddToSlots(std::array<TVatSlot, 3>& vatSlots, const ConceptAmounts& a) {
  // Lines arrive ordered by rate, highest first, so when there are more than three rates the three
  // highest take the slots. Example: rates 21, 10, 4 and 0 leave the 0 lines in the sums but out
  // of the breakdown.
  for (TVatSlot& slot : vatSlots) {
    if (slot.rate == Currency::FromInt(-1) || slot.rate == a.v) {
      slot.rate = a.v;
      slot.base += a.bi;
      // A line's VAT is its total minus its base, so any rounding in the stored amounts carries
      // into the slot.
      slot.vat += a.t - a.bi;
      return;
    }
  }
}

void AddToSums(TSums& sums, const ConceptAmounts& a) {
  // The discount is the base minus units times price, rounded to four decimals, so it is negative
  // for a discounted line. Example: units 2, price 10 and base 18 give -2, and gross adds 18 -
  // (-2) = 20.
  const Currency discount = (ExactAmount(a.bi) - ExactAmount(a.u) * a.p).Round4();
  sums.bases += a.bi;
  sums.vat += a.t - a.bi;
  sums.discounts += discount;
  sums.gross += a.bi - discount;
  sums.total += a.t;
}

QString SlotClause(const TVatSlot& slot, int n) {
  const QString number = QString::number(n);
  // Only a negative rate means empty, and such a slot writes NULL in all three columns; a real
  // rate of 0 is written as 0.
  const bool empty = slot.rate < Currency();
  const auto value = [empty](Currency v) { return empty ? QStringLiteral("NULL") : Literal(v); };
  // Slot 2, for example, yields "TPCIva2T15=…,BaseImponible2T15=…,ImporteIva2T15=…".
  return QStringLiteral("TPCIva") + number + QStringLiteral("T15=") + value(slot.rate) +
         QStringLiteral(",BaseImponible") + number + QStringLiteral("T15=") + value(slot.base) +
         QStringLiteral(",ImporteIva") + number + QStringLiteral("T15=") + value(slot.vat);
}

// The lines of the layout parameters that the counts allow.
QStringList ParameterLines(int count, const QList<QPair<const char*, QString>>& lines) {
  QStringList out;
  // Reads no more parameters than both the count and the list allow, so a header count of 5 still
  // reads three. Each parameter that is absent takes the default text paired with it.
  for (int i = 0; i < count && i < lines.size(); ++i)
    out << ParametrosApp().GetString(QString::fromLatin1(lines[i].first), lines[i].second);
  return out;
}

}  // namespace

Currency RecalculaFactura(int idFactura, const TTemplateErrorSink& onTemplateError) {
  const QString id = QString::number(idFactura);
  std::array<TVatSlot, 3> vatSlots;
  TSums sums;
  // The descending rate order decides which rates get VAT slots (see AddToSlots).
  RowLoop::ForEachRow(QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCabT16=") + id +
                          QStringLiteral("\nORDER BY TPCIvaT16 DESC"),
                      [&](TSQLDataSet& row, int, int) {
                        const ConceptAmounts a = LineAmounts(row);
                        AddToSlots(vatSlots, a);
                        AddToSums(sums, a);
                      });
  // The five totals come first, then one clause per slot, so all three slots' columns are
  // rewritten even when the invoice has fewer rates.
  QStringList set = {QStringLiteral("ImporteArticulosT15=") + Literal(sums.gross),
                     QStringLiteral("ImporteDescuentosT15=") + Literal(sums.discounts),
                     QStringLiteral("ImporteTotalT15=") + Literal(sums.total),
                     QStringLiteral("ImporteBasesImponiblesT15=") + Literal(sums.bases),
                     QStringLiteral("ImporteIvasT15=") + Literal(sums.vat)};
  for (int n = 1; n <= 3; ++n) set << SlotClause(vatSlots[static_cast<size_t>(n - 1)], n);
  ModificaRegistres(DefaultDataBase::Required(), QStringLiteral("T15FacturasCab"), set.join(u','),
                    QStringLiteral("IDFacturaCabT15=") + id);
  // The texts are rebuilt only after the new totals are stored, so the second query reads the
  // updated header.
  GeneraTextoFactura(idFactura, onTemplateError);
  return sums.total;
}

void GeneraTextoFactura(int idFactura, const TTemplateErrorSink& onTemplateError) {
  TParametrosApp& params = ParametrosApp();
  // Up to three header lines (count defaults to 2) and up to two footer lines (count defaults to
  // 1), each taken from its parameter or from the built-in layout.
  QStringList list = ParameterLines(params.GetInteger(QStringLiteral("GR_D_NLineasCabecera"), 2),
                                    {{"GR_D_Linea1Cabecera", kCabecera1},
                                     {"GR_D_Linea2Cabecera", kCabecera2},
                                     {"GR_D_Linea3Cabecera", QString()}});
  const QStringList footer = ParameterLines(params.GetInteger(QStringLiteral("GR_D_NLineasPie"), 1),
                                            {{"GR_D_Linea1Pie", kPie1}, {"GR_D_Linea2Pie", QString()}});
  const QString detail = params.GetString(QStringLiteral("GR_D_LineaDetalle"), kDetalle);
  const QString sepaTemplate =
      params.GetString(QStringLiteral("GR_D_ConceptoSepa"), QStringLiteral("{concepto}"));

  const QString id = QString::number(idFactura);
  QString remittance;
  // Lines are taken by key and then by NOrdenT16, and each adds one detail line after the header
  // lines.
  RowLoop::ForEachRow(
      QStringLiteral(
          "SELECT T16FacturasCue.*,T15FacturasCab.* \nFROM T15FacturasCab INNER JOIN T16FacturasCue ON "
          "T15FacturasCab.IDFacturaCabT15 = T16FacturasCue.IDFacturaCabT16\nWHERE IDFacturaCabT16=") +
          id + QStringLiteral("\nORDER BY IDFacturaCueT16,NOrdenT16"),
      [&](TSQLDataSet& row, int, int) {
        list << InvoiceText::LineaDetalle(detail, row);
        // The flag is true while nothing has yet been added to the remittance, which always holds
        // for the first line.
        const SepaConcept::TConceptoSEPA piece = SepaConcept::FormateaConceptoSEPA(
            remittance.isEmpty(), sepaTemplate, InvoiceText::ValoresConceptoSEPA(row));
        remittance += piece.text;
        // A template error is reported for every line that raises it, to the caller's sink when
        // one is given, otherwise as a warning dialog; the line's text has already been appended.
        if (piece.error.isEmpty()) return;
        if (onTemplateError)
          onTemplateError(piece.error);
        else
          Dialogs::Notify(piece.error, TDialogIcon::Warning);
      });
  // The footer comes after the details, so with many lines it falls past the eighth column and is
  // dropped.
  list << footer;

  QStringList set;
  for (int n = 1; n <= kLineasTexto; ++n) {
    // The zero padding turns n=3 into "Linea03T15"; list.value gives an empty string past the end,
    // so unused columns are cleared.
    set << QStringLiteral("Linea%1T15=").arg(n, 2, 10, QLatin1Char('0')) +
               Literal(list.value(n - 1).left(InvoiceText::kAnchoLinea));
  }
  set << QStringLiteral("ConceptoSEPAT15=") + Literal(remittance.left(kLargoConceptoSEPA));
  ModificaRegistres(DefaultDataBase::Required(), QStringLiteral("T15FacturasCab"), set.join(u','),
                    QStringLiteral("IDFacturaCabT15=") + id);
}

void RecalculaFacturasConDescuento() {
  // Every recalculation below runs inside this one transaction.
  TTransaction transaction(DefaultDataBase::Required());
  int count = 0;
  // GROUP BY yields each invoice once when it has a discounted line, or a line with price 0 and a
  // positive total.
  RowLoop::ForEachRow(
      QStringLiteral("SELECT IDFacturaCabT16 FROM T16FacturasCue WHERE ((TPCDtoT16>0) OR "
                     "((ImporteBaseT16=0) AND (ImporteIvaIncluidoT16>0))) GROUP BY IDFacturaCabT16"),
      [&count](TSQLDataSet& row, int, int) {
        RecalculaFactura(row.Fields(0).AsInteger());
        ++count;
      });
  const QString text = QStringLiteral("El proceso ha finalizado correctamente\n\nSe han recalculado ") +
                       QString::number(count) + QStringLiteral(" facturas\n\n¿Aceptar el proceso?");
  // Any answer but yes returns without calling Commit.
  if (Dialogs::Current().Ask(QString(), text, TDialogIcon::Information, dbYes | dbNo, dbYes) != dbYes) return;
  transaction.Commit();
}

}  // namespace InvoiceTotals
