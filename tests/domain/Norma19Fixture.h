#pragma once
// A school that collects by direct debit: a payment method with the creditor's data
// and pending invoices with account, holder, mandate and remittance text, ready to go
// into a remittance.

#include <QString>

#include "domain/sepa/Norma19Remittance.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

class Norma19Fixture : public SchoolFixture {
protected:
  void SetUp() override;

  // A pending invoice of the direct-debit method: total, holder's name, mandate.
  int DebitInvoice(const QString& total, const QString& holder = QStringLiteral("Ana Gil"),
                   const QString& mandate = QStringLiteral("A250101120000001"));
  // A remittance of the invoices on 05/03/2025 into `file` (in the test folder),
  // accepting the count; the file written must validate against the schema.
  Norma19::TRemittanceResult Remit(const TArrayOfInteger& invoices,
                                   const QString& file = QStringLiteral("r.xml"));
  // The file's content.
  QString Read(const QString& file) const;

  ScriptedDialogs::Scope dialogs;
  int centre = 0;
  int student = 0;
  int series = 0;
  int method = 0;  // direct debit
  int other = 0;   // cash
  int nextNumber = 1;
};
