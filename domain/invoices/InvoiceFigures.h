#pragma once
// What an invoice header derives from its lines, computed from the line values alone:
// the totals with the breakdown by VAT rate (three slots), and the eight text lines
// with the remittance text. InvoiceTotals reads them from the file, computes and
// writes; the invoice run computes them from the lines it has just written.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

#include "domain/concepts/ConceptAmounts.h"
#include "domain/invoices/InvoiceText.h"
#include "platform/core/Currency.h"

class TDataBaseZUL;

class TDataBaseZUL;

namespace InvoiceFigures {

struct TVatSlot {
  Currency rate = Currency::FromInt(-1);  // below 0: empty
  Currency base;
  Currency vat;
};

struct TTotales {
  Currency gross, discounts, bases, vat, total;
  std::array<TVatSlot, 3> vatSlots;
};

// The line's amounts as stored.
ConceptAmounts LineAmounts(const InvoiceText::TValoresLinea& line);
// A line entered by its total (price 0) gets its price and base back: true then.
bool CompleteFromTotal(ConceptAmounts& a);
// Stores the completed price and base in the line's values.
void SaveAmounts(InvoiceText::TValoresLinea& line, const ConceptAmounts& a);

// The sums of the lines (completed first); the VAT slots go to the highest rates
// first, lines without a rate last.
TTotales ComputeTotals(const std::vector<InvoiceText::TValoresLinea>& lines);
// Header fields and their new values.
struct TAssignments {
  QStringList fields;
  QVariantList values;
  void Add(const QString& field, const QVariant& value);
  void Add(const TAssignments& other);
  // "Field=literal,..." for an UPDATE's SET.
  QString Text(const TDataBaseZUL& db) const;
};

// The header's totals and slots.
TAssignments TotalAssignments(const TTotales& totals);

// The layout settings ("GR_D_...") of a database, read once for many invoices.
struct TTemplate {
  QStringList cabecera;
  QStringList pie;
  QString detalle;
  InvoiceText::TDetailFields campos;  // the fields of `detalle`
  QString sepa;
};
TTemplate ReadTemplate(TDataBaseZUL& db);

struct TText {
  QStringList lineas;   // `Linea01T15`..`Linea08T15`
  QString sepa;         // `ConceptoSEPAT15`
  QStringList errores;  // the remittance template's errors, one per line that had one
};
// The texts of the lines in their order.
TText MakeText(const TTemplate& plantilla, const InvoiceText::THeaderValues& header,
               const std::vector<InvoiceText::TValoresLinea>& lines);
// The header assignments of the texts.
TAssignments TextAssignments(const TText& texto);

}  // namespace InvoiceFigures
