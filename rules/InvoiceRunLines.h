#pragma once
// The lines of the invoice run: each billed concept row becomes a line of its
// invoice (with the concept's text for the billed month and year), and a one-off
// concept is deactivated once billed. Then each invoice is recalculated.

#include <QStringList>
#include <vector>

#include "platform/core/Currency.h"

class TDataBaseZUL;
class TField;
class TSQLDataSet;

namespace InvoiceRunLines {

class TLineWriter {
public:
  TLineWriter(TDataBaseZUL& db, int year, int month) : m_db(db), m_year(year), m_month(month) {}
  // Writes the line of the run's current row into `invoice`.
  void Write(int invoice, TSQLDataSet& row);

private:
  TDataBaseZUL& m_db;
  int m_year;
  int m_month;
  TSQLDataSet* m_row = nullptr;
  std::vector<TField*> m_sources;
};

// The invoice's totals, VAT groups and texts from its lines; the invoice total. The
// detail-template errors are added to `templateErrors`, each once.
Currency Recalcula(int invoice, QStringList& templateErrors);

}  // namespace InvoiceRunLines
