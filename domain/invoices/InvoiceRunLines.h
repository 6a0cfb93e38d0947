#pragma once
// The lines of the invoice run: each billed concept row becomes a line of its
// invoice (with the concept's text for the billed month and year), and a one-off
// concept is deactivated once billed. Then each invoice is recalculated.

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "domain/invoices/InvoiceFigures.h"
#include "platform/core/Currency.h"

class TDataBaseZUL;
class TBoundInsert;
class TForwardQuery;

namespace InvoiceRunLines {

// The lines of the run's invoices, kept until their invoice is written whole: the
// header with its totals and texts first, then its lines with the header's key.
class TLineWriter {
public:
  TLineWriter(TDataBaseZUL& db, int year, int month);
  ~TLineWriter();
  // Keeps the line of the run's current row for invoice number `invoice` of the run
  // (its position); a one-off concept is kept for DeactivateOneOffs.
  void Write(int invoice, const TForwardQuery& row);
  // Deactivates the one-off concepts billed (once the selection has been read).
  void DeactivateOneOffs();
  // The invoice's totals, VAT groups and texts from its lines, as
  // InvoiceTotals::RecalculaFactura would write them; the detail-template errors are
  // added to `templateErrors`, each once.
  struct TFigures {
    Currency total;
    InvoiceFigures::TAssignments fields;
  };
  TFigures Compute(int invoice, const InvoiceText::THeaderValues& header,
                   const InvoiceFigures::TTemplate& plantilla, QStringList& templateErrors);
  // Inserts the lines kept for `invoice` into the invoice whose key is `key`, and
  // forgets them.
  void Inserta(int invoice, int key);

private:
  // The line's description: the concept's text with its fields put in, worked out
  // once per distinct text of the run.
  QString ConceptDescription(const QString& text);

  TDataBaseZUL& m_db;
  int m_year;
  int m_month;
  const TForwardQuery* m_row = nullptr;
  std::vector<int> m_sources;
  std::vector<qint64> m_oneOff;  // the one-off concepts billed
  // The records of each invoice's lines, by the invoice's position in the run.
  std::vector<std::vector<QVariantList>> m_records;
  std::vector<InvoiceText::TValoresLinea> m_lines;  // the invoice being worked out
  std::unique_ptr<TBoundInsert> m_insert;
  QHash<QString, QString> m_texts;
};

}  // namespace InvoiceRunLines
