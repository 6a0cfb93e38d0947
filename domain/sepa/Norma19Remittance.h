#pragma once
// A direct-debit remittance for the bank ("FormularioGeneraNorma19"): the chosen
// pending invoices of one payment method checked one by one (the questions of the
// generation), then in one transaction the remittance recorded, its invoices
// collected into it and the SEPA file written; committed only once the file is on disk.

#include <QString>
#include <QStringList>

#include "domain/dispatch/GridKeys.h"
#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;

namespace Norma19 {

struct TRemittanceRequest {
  int formaCobro = 0;        // a payment method with UsaNorma19T17
  TDateTime fechaCobro = 0;  // requested collection date
  TArrayOfInteger facturas;  // the chosen invoices; empty with `todas`
  bool todas = false;        // every pending invoice of the method (current centre)
  QString archivo;           // the file to write
};

struct TRemittanceResult {
  int remesa = 0;
  int adeudos = 0;
  Currency total;
  QStringList omitidas;  // one line per invoice left out, with the reason
};

// Raises with a Spanish text (10311 when no invoice is left); EAbort when the person
// cancels or does not accept the count (10312). Nothing is kept then.
TRemittanceResult MakeRemittance(TDataBaseZUL& db, const TRemittanceRequest& peticion);

// The questions' keys, forgotten at the start of each remittance.
QStringList QuestionKeys();

}  // namespace Norma19
