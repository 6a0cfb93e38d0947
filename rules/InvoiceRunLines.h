#pragma once
// The lines of the invoice run: each billed concept row becomes a line of its
// invoice (with the concept's text for the billed month and year), and a one-off
// concept is deactivated once billed. Then each invoice is recalculated.

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "rules/InvoiceFigures.h"

class TDataBaseZUL;
class TInsercioLligada;
class TModificacioLligada;
class TField;
class TSQLDataSet;

namespace InvoiceRunLines {

class TLineWriter {
public:
  TLineWriter(TDataBaseZUL& db, int year, int month);
  ~TLineWriter();
  // Writes the line of the run's current row into `invoice`.
  void Write(int invoice, TSQLDataSet& row);
  // The values of the lines written into `invoice`, in their order.
  const std::vector<InvoiceText::TValoresLinea>& LinesOf(int invoice) const;
  // Writes the invoice's totals, VAT groups and texts from the lines written into it,
  // as InvoiceTotals::RecalculaFactura would; returns the invoice total. The
  // detail-template errors are added to `templateErrors`, each once.
  Currency Recalcula(int invoice, const InvoiceText::TValoresCabecera& header,
                     const InvoiceFigures::TPlantilla& plantilla, QStringList& templateErrors);

private:
  // The line's description: the concept's text with its fields put in, worked out
  // once per distinct text of the run.
  QString ConceptDescription(const QString& text);

  TDataBaseZUL& m_db;
  int m_year;
  int m_month;
  TSQLDataSet* m_row = nullptr;
  std::vector<TField*> m_sources;
  QHash<int, std::vector<InvoiceText::TValoresLinea>> m_lines;
  std::unique_ptr<TInsercioLligada> m_insert;
  QHash<QString, QString> m_texts;
  std::unique_ptr<TModificacioLligada> m_update;
};

}  // namespace InvoiceRunLines
