/*
 * Holds the remittance window's state without any UI. The constructor loads the direct-debit
 * methods, ordered by code, and proposes a file name. SetGrid decides whether a single invoice can
 * be offered. Aceptar turns the chosen method, date, scope and file into a request for
 * Norma19::MakeRemittance.
 */
#include "domain/sepa/Norma19Form.h"

#include "domain/dispatch/GridKeys.h"
#include "platform/core/Exceptions.h"
#include "platform/os/DocumentsFolder.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

TNorma19Form::TNorma19Form(TDataBaseZUL& db) : m_db(db), m_date(DayDate::Today()) {
  auto rows = m_db.GetTSQLDataSet(
      QStringLiteral("SELECT IDFormaCobroT17, CodFormaCobroT17, DescFormaCobroT17 FROM T17FormasCobro WHERE "
                     "UsaNorma19T17\nORDER BY CodFormaCobroT17"),
      nullptr, TOpenMode::ReadOnly);
  rows->Open();
  // Each method's text is "code-description"; ProposedFile splits it at the first dash to get the
  // code.
  for (rows->First(); !rows->Eof(); rows->Next())
    m_methods.push_back({rows->Fields(0).AsInteger(),
                         rows->Fields(1).AsString() + QLatin1Char('-') + rows->Fields(2).AsString()});
  // m_method starts at 0, so the proposal uses the first method's code, or "Banco" when no method
  // exists.
  m_file = ProposedFile();
}

void TNorma19Form::SetGrid(TDBGrid* grid) {
  m_current = 0;
  if (grid != nullptr) {
    TArrayOfInteger keys;
    try {
      if (GetIDsDelDBGrid(*grid, QStringLiteral("IDFacturaCabT15"), gkCurrent, keys) > 0)
        m_current = keys.front();
    } catch (const Exception&) {
      // An empty list or another list: only "all" is offered.
    }
  }
  // Without a current invoice from the grid, only "all" can be chosen, and SetAll keeps the same
  // rule afterwards.
  m_all = m_current <= 0;
}

QString TNorma19Form::ProposedFile() const {
  QString code = QStringLiteral("Banco");
  if (m_method >= 0 && m_method < static_cast<int>(m_methods.size()))
    code = m_methods[static_cast<size_t>(m_method)].text.section(QLatin1Char('-'), 0, 0).trimmed();
  code.replace(QLatin1Char('/'), QLatin1Char('_'));  // a file name, not a folder
  // In the person's documents folder, made when missing so that saving there works.
  return DocumentsFolder::FilePath(
      QStringLiteral("Remesa_%1_%2.xml")
          .arg(code, DayDate::ToDate(m_date).toString(QStringLiteral("yyyyMMdd"))));
}

Norma19::TRemittanceResult TNorma19Form::Aceptar() {
  if (m_method < 0 || m_method >= static_cast<int>(m_methods.size()))
    throw Exception(QStringLiteral("No hay ninguna forma de cobro que use la Norma 19"));
  Norma19::TRemittanceRequest request;
  request.formaCobro = m_methods[static_cast<size_t>(m_method)].id;
  request.fechaCobro = m_date;
  request.todas = m_all;
  if (!m_all) request.facturas << m_current;
  request.archivo = m_file;
  return Norma19::MakeRemittance(m_db, request);
}
