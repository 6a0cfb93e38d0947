#pragma once
// One pass of an invoice action over chosen invoices: every invoice checked against
// the action (all of them must allow it), the action applied to each, and the whole
// pass committed in one transaction only when the person accepts the count and total.

#include <QString>
#include <vector>

#include "domain/dispatch/GridKeys.h"
#include "domain/invoices/InvoiceState.h"
#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

enum class TInvoiceAction { None, Collect, Return, CancelReturn, CancelCollection, Delete };

struct TInvoiceActionRequest {
  TInvoiceAction action = TInvoiceAction::None;
  TArrayOfInteger invoices;  // in the order they are processed
  TDateTime collectionDate = 0;
  TDateTime returnDate = 0;
  int paymentMethod = -1;  // collection: -1 keeps each invoice's payment method
  QString returnReason;    // return: the bank's reason code, empty for none
  bool rebill = true;      // deletion: the invoice's concepts become billable again
};

// An invoice the pass processed, described as it was before the action.
struct TProcessedInvoice {
  int key = 0;
  QString description;
};

struct TInvoiceActionResult {
  std::vector<TProcessedInvoice> invoices;
  Currency total;
};

class TDataBaseZUL;

namespace InvoiceActionPass {

// The question keys of the collection's two decisions, forgotten at the start of a pass.
extern const char* const kNumberKey;
extern const char* const kDateKey;

// The refusal (catalogue number) of the action for an invoice in that state, in a
// direct-debit file or not; 0 when the action is allowed. `TInvoiceAction::None` is 10445.
int Refusal(TInvoiceAction action, TInvoiceState state, bool inDirectDebitFile);

// The pass. Cancelling a return or a collection first asks for confirmation (No
// stops silently, raising EAbort); a question answered Cancel stops silently too.
// Raises 10433 without an action, the refusal of the first invoice that does not
// allow it, 10455 with nothing processed and 10454 when the total is refused;
// nothing is kept then.
TInvoiceActionResult ApplyReturns(TDataBaseZUL& db, const TInvoiceActionRequest& request);

}  // namespace InvoiceActionPass
