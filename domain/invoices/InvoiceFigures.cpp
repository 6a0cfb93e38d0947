/*
 * Computes an invoice's totals from its line values and turns them, along with the text built from
 * a layout template, into header assignments. ComputeTotals reads each line's amounts, completes
 * lines given only by their total, orders the lines by VAT rate and adds them into the sums and up
 * to three VAT slots. TotalAssignments and TextAssignments turn the results into T15 field and
 * value pairs inside TAssignments. TAssignments keeps parallel name and value lists and renders
 * them as a SQL assignment list. ReadTemplate reads the layout parameters with built-in defaults,
 * and MakeText renders the lines into eight fixed text lines and a SEPA concept.
 */
#include "domain/invoices/InvoiceFigures.h"

#include <QVariant>
#include <algorithm>
#include <array>

#include "domain/concepts/SepaConcept.h"
#include "domain/dispatch/ExactAmount.h"
#include "platform/core/Variants.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/parameters/TParametrosApp.h"

namespace InvoiceFigures {

using InvoiceText::TValoresLinea;

namespace {

// This matches the header's text fields, Linea01T15 to Linea08T15.
constexpr int kLineasTexto = 8;
// The SEPA concept is cut to this length after all pieces are joined.
constexpr int kLargoConceptoSEPA = 140;

// The layout when its parameters are absent: a header of the concept and amount
// columns, a detail of the concept (72 columns) and the total (7), a footer rule.
const QString kCabecera1 =
    QString(32, u' ') + QStringLiteral("CONCEPTO") + QString(33, u' ') + QStringLiteral("IMPORTE");
const QString kCabecera2 = QString(72, u'-') + QStringLiteral(" ") + QString(7, u'-');
const QString kDetalle = QString(72, u'D') + QStringLiteral(" ") + QString(7, u'T');
const QString kPie1 = QString(80, u'=');

// The first slot that is empty or has the rate takes the line; with three other
// rates the line stays out of the breakdown.
void AddToSlots(std::array<TVatSlot, 3>& vatSlots, const ConceptAmounts& a) {
  for (TVatSlot& slot : vatSlots) {
    // A slot whose rate is -1 counts as empty. With rates 21, 10 and 4 filling the slots, a line
    // at 0 is left out of the breakdown, but AddToSums still counts it.
    if (slot.rate == Currency::FromInt(-1) || slot.rate == a.v) {
      slot.rate = a.v;
      slot.base += a.bi;
      // VAT is the total minus the taxable base.
      slot.vat += a.t - a.bi;
      return;
    }
  }
}

void AddToSums(TTotales& sums, const ConceptAmounts& a) {
  // The discount is the base minus units times price, rounded to four decimals. With 2 units at 10
  // and a base of 18, the discount is -2 and gross is 18 - (-2) = 20, that is, units times price.
  const Currency discount = (ExactAmount(a.bi) - ExactAmount(a.u) * a.p).Round4();
  sums.bases += a.bi;
  sums.vat += a.t - a.bi;
  sums.discounts += discount;
  sums.gross += a.bi - discount;
  sums.total += a.t;
}

// The lines of the layout parameters that the counts allow.
QStringList ParameterLines(const TParametrosApp& params, int count,
                           const QList<QPair<const char*, QString>>& lines) {
  QStringList out;
  // The count is capped by the number of lines offered: a header count of 5 still gives only 3
  // lines.
  for (int i = 0; i < count && i < lines.size(); ++i)
    out << params.GetString(QString::fromLatin1(lines[i].first), lines[i].second);
  return out;
}

}  // namespace

ConceptAmounts LineAmounts(const TValoresLinea& line) {
  ConceptAmounts a;
  a.p = Var::ToCurrency(line[InvoiceText::kImporteBase]);
  a.u = Var::ToCurrency(line[InvoiceText::kUnidades]);
  a.d = Var::ToCurrency(line[InvoiceText::kTPCDto]);
  a.v = Var::ToCurrency(line[InvoiceText::kTPCIva]);
  a.bi = Var::ToCurrency(line[InvoiceText::kBaseImponible]);
  a.t = Var::ToCurrency(line[InvoiceText::kImporteIvaIncluido]);
  return a;
}

bool CompleteFromTotal(ConceptAmounts& a) {
  // Only a line with a zero price and a non-zero total is completed by DesdeTotal. The return
  // value tells whether this happened.
  if (!a.p.IsZero() || a.t.IsZero()) return false;
  a.DesdeTotal();
  return true;
}

// Only the price and the taxable base are written back into the line.
void SaveAmounts(TValoresLinea& line, const ConceptAmounts& a) {
  line[InvoiceText::kImporteBase] = QVariant::fromValue(a.p);
  line[InvoiceText::kBaseImponible] = QVariant::fromValue(a.bi);
}

TTotales ComputeTotals(const std::vector<TValoresLinea>& lines) {
  struct TLine {
    ConceptAmounts a;
    bool noRate;
  };
  std::vector<TLine> sorted;
  sorted.reserve(lines.size());
  for (const TValoresLinea& line : lines) {
    // A null rate is recorded separately from the rate's converted value; the sort orders lines by
    // it.
    TLine l{LineAmounts(line), line[InvoiceText::kTPCIva].isNull()};
    CompleteFromTotal(l.a);
    sorted.push_back(l);
  }
  // As the file sorts them: highest rate first, no rate last.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TLine& x, const TLine& y) {
    if (x.noRate != y.noRate) return y.noRate;
    return !x.noRate && y.a.v < x.a.v;
  });
  TTotales totals;
  for (const TLine& l : sorted) {
    AddToSlots(totals.vatSlots, l.a);
    AddToSums(totals, l.a);
  }
  return totals;
}

void TAssignments::Add(const QString& field, const QVariant& value) {
  fields << field;
  values << value;
}

void TAssignments::Add(const TAssignments& other) {
  fields.reserve(fields.size() + other.fields.size());
  values.reserve(values.size() + other.values.size());
  fields << other.fields;
  values << other.values;
}

QString TAssignments::Text(const TDataBaseZUL& db) const {
  QStringList set;
  for (qsizetype i = 0; i < fields.size(); ++i) set << fields[i] + QLatin1Char('=') + ValorSQL(db, values[i]);
  return set.join(u',');
}

TAssignments TotalAssignments(const TTotales& sums) {
  TAssignments set;
  // Fourteen is five sums plus three slots of three fields; the nine text assignments may be added
  // after them.
  set.fields.reserve(14 + kLineasTexto + 1);  // the texts usually follow
  set.values.reserve(14 + kLineasTexto + 1);
  const auto money = [](Currency v) { return QVariant::fromValue(v); };
  set.Add(QStringLiteral("ImporteArticulosT15"), money(sums.gross));
  set.Add(QStringLiteral("ImporteDescuentosT15"), money(sums.discounts));
  set.Add(QStringLiteral("ImporteTotalT15"), money(sums.total));
  set.Add(QStringLiteral("ImporteBasesImponiblesT15"), money(sums.bases));
  set.Add(QStringLiteral("ImporteIvasT15"), money(sums.vat));
  for (int n = 1; n <= 3; ++n) {
    const TVatSlot& slot = sums.vatSlots[static_cast<size_t>(n - 1)];
    // An empty slot is cleared.
    const auto value = [&slot](Currency v) {
      // An empty slot writes null to its three fields, which clears them.
      return slot.rate < Currency() ? QVariant() : QVariant::fromValue(v);
    };
    // The slots' field names, made once.
    static const std::array<std::array<QString, 3>, 3> names = [] {
      std::array<std::array<QString, 3>, 3> out;
      for (int i = 1; i <= 3; ++i) {
        out[static_cast<size_t>(i - 1)] = {QStringLiteral("TPCIva%1T15").arg(i),
                                           QStringLiteral("BaseImponible%1T15").arg(i),
                                           QStringLiteral("ImporteIva%1T15").arg(i)};
      }
      return out;
    }();
    const std::array<QString, 3>& slotNames = names[static_cast<size_t>(n - 1)];
    set.Add(slotNames[0], value(slot.rate));
    set.Add(slotNames[1], value(slot.base));
    set.Add(slotNames[2], value(slot.vat));
  }
  return set;
}

TTemplate ReadTemplate(TDataBaseZUL& db) {
  const TParametrosApp& params = ParametrosApp(db);
  TTemplate p;
  p.cabecera = ParameterLines(params, params.GetInteger(QStringLiteral("GR_D_NLineasCabecera"), 2),
                              {{"GR_D_Linea1Cabecera", kCabecera1},
                               {"GR_D_Linea2Cabecera", kCabecera2},
                               {"GR_D_Linea3Cabecera", QString()}});
  p.pie = ParameterLines(params, params.GetInteger(QStringLiteral("GR_D_NLineasPie"), 1),
                         {{"GR_D_Linea1Pie", kPie1}, {"GR_D_Linea2Pie", QString()}});
  p.detalle = params.GetString(QStringLiteral("GR_D_LineaDetalle"), kDetalle);
  p.campos = InvoiceText::TDetailFields(p.detalle);
  p.sepa = params.GetString(QStringLiteral("GR_D_ConceptoSepa"), QStringLiteral("{concepto}"));
  return p;
}

TText MakeText(const TTemplate& plantilla, const InvoiceText::THeaderValues& header,
               const std::vector<TValoresLinea>& lines) {
  TText out;
  QStringList list;
  list.reserve(plantilla.cabecera.size() + static_cast<qsizetype>(lines.size()) + plantilla.pie.size());
  list << plantilla.cabecera;
  for (const TValoresLinea& line : lines) {
    list << InvoiceText::DetailLine(plantilla.campos, line);
    // Only the first piece is told it starts the concept, since out.sepa is still empty then. A
    // piece's error is collected and does not stop the text.
    const SepaConcept::TSepaConcept piece = SepaConcept::FormateaConceptoSEPA(
        out.sepa.isEmpty(), plantilla.sepa,
        [&](qsizetype i) { return InvoiceText::SepaConceptValue(header, line, i); });
    out.sepa += piece.text;
    if (!piece.error.isEmpty()) out.errores << piece.error;
  }
  list << plantilla.pie;
  out.lineas.reserve(kLineasTexto);
  // value() yields an empty string beyond the end, so short texts are padded to eight lines and
  // longer ones are cut. Each line is cut to kAnchoLinea.
  for (int n = 0; n < kLineasTexto; ++n) out.lineas << list.value(n).left(InvoiceText::kAnchoLinea);
  out.sepa = out.sepa.left(kLargoConceptoSEPA);
  return out;
}

TAssignments TextAssignments(const TText& texto) {
  TAssignments set;
  static const QStringList names = [] {
    QStringList out;
    for (int n = 1; n <= kLineasTexto; ++n)
      out << QStringLiteral("Linea%1T15").arg(n, 2, 10, QLatin1Char('0'));
    return out;
  }();
  set.fields.reserve(kLineasTexto + 1);
  set.values.reserve(kLineasTexto + 1);
  // A text with fewer than eight lines writes empty strings for the missing ones.
  for (int n = 1; n <= kLineasTexto; ++n) set.Add(names[n - 1], texto.lineas.value(n - 1));
  set.Add(QStringLiteral("ConceptoSEPAT15"), texto.sepa);
  return set;
}

}  // namespace InvoiceFigures
