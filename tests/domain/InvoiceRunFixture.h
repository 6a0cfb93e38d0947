#pragma once
// A school ready to bill: a centre with a course and a group, a series "A", and
// helpers to enrol students with concepts and to run the invoice run with a
// scripted answer to its final question.

#include <QString>

#include "domain/invoices/InvoiceRun.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

class InvoiceRunFixture : public SchoolFixture {
protected:
  void SetUp() override;

  // An enrolment of the student in the group with `concepts` recurring concepts.
  int Enrol(int student, int concepts = 1);
  // A recurring (fee) or one-off concept of the enrolment, billed in every month.
  int Fee(int enrolment, bool recurring = true, const QString& text = QStringLiteral("Cuota"));
  // The month of 2025 (March by default), dated the 10th, series A, the given
  // students, default options.
  TInvoiceRunRequest Request(const TArrayOfInteger& students, int month = 3) const;
  // Runs GeneraFacturas answering the grand total with `answer`.
  TInvoiceRunResult Bill(const TInvoiceRunRequest& request, TDialogButton answer = dbYes);
  int NextNumber();

  ScriptedDialogs::Scope dialogs;
  int centre = 0;
  int group = 0;
  int series = 0;
};
