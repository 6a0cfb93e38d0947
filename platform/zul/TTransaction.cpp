#include "platform/zul/TTransaction.h"

#include <QtGlobal>
#include <exception>

#include "platform/zul/TDataBaseZUL.h"

TTransaction::TTransaction(TDataBaseZUL& db) : m_db(db), m_token(db.BeginTrans()) {}

TTransaction::~TTransaction() {
  // Already ended: an outer level was rolled back, or the connection closed. (When
  // the engine gave the transaction up after a severe error, RollbackTrans forgets it.)
  if (m_committed || !m_db.TransactionOpen(m_token)) return;
  try {
    m_db.RollbackTrans(m_token);
  } catch (const std::exception& e) {
    qWarning("No se ha podido deshacer la transacción: %s", e.what());
  } catch (...) {
    qWarning("No se ha podido deshacer la transacción");
  }
}

void TTransaction::Commit() {
  m_db.CommitTrans(m_token);
  m_committed = true;
}
