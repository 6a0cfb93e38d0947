#pragma once
// The ISO 20022 SEPA Core direct debit initiation (pain.008.001.02) as Spanish banks
// take it: a group header, one payment information block per collection date and
// sequence type, one transaction per debit. Texts are reduced to the SEPA character
// set and cut to their lengths here; the caller gives them as they are stored.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/core/Currency.h"

namespace Pain008 {

enum class TSecuencia { Primero, Recurrente };  // FRST, RCUR

struct TDebit {
  QString idExtremo;  // end-to-end id: finds the invoice again
  Currency importe;
  QString mandato;
  QDate fechaFirma;
  TSecuencia secuencia = TSecuencia::Primero;
  QDate fechaCobro;
  QString bicDeudor;  // empty or not a BIC: left out ("NOTPROVIDED")
  QString nombreDeudor;
  QString ibanDeudor;
  QString concepto;  // remittance text, 140 characters at most
};

struct TRemittance {
  QString idMensaje;
  QDateTime creacion;
  QString identificadorAcreedor;  // "ES..." creditor scheme identifier
  QString nombreAcreedor;
  QString ibanAcreedor;
  QString bicAcreedor;
  bool plazoReducido = false;  // COR1 (rulebook 19154) instead of CORE
  std::vector<TDebit> adeudos;
};

// The amount in whole cents, halves away from zero: what the file states.
Currency ACentimos(Currency value);

// The sum of the debits' amounts as the file states them.
Currency ControlSum(const std::vector<TDebit>& adeudos);

// "FRST" / "RCUR".
QString CodigoSecuencia(TSecuencia secuencia);

// Why the debit cannot go into a file that passes the schema: a holder's name or a
// mandate reference without any character of the SEPA set, an IBAN not in the form of
// one, a missing date, an amount that is not above zero. Empty when it can.
QString ProblemaAdeudo(const TDebit& adeudo);

// The same for the creditor's name, identifier and IBAN.
QString ProblemaAcreedor(const TRemittance& remesa);

// The file's UTF-8 content. Raises Exception, writing nothing, when a debit or the
// creditor has a problem above or an identifier is left empty: a file that the bank
// would refuse is never written.
QByteArray Write(const TRemittance& remesa);

// Whether the text is a well-formed BIC (8 or 11 characters).
bool EsBIC(const QString& bic);

}  // namespace Pain008
