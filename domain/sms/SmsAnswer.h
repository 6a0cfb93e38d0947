#pragma once
// The gateway's answer "type|text|number|credits used|credits remaining". Types 0
// and 1 are accepted. An answer that is not of this form (empty, an HTML page, no
// "|", a type that is not a number) counts as not sent, never as sent.

#include <QString>

#include "platform/core/Currency.h"

struct TRespostaSendSMS {
  int tipus = -1;
  QString text;
  int numero = 0;
  Currency creditsUsats;
  Currency creditsRestants;
  int enviats = 0;
  int noEnviats = 0;
  QString error;

  bool Accepted() const { return tipus == 0 || tipus == 1; }
  // Types 3, 4 and 5: wrong account, wrong sender, no credit.
  bool AturaEnviament() const { return tipus >= 3 && tipus <= 5; }
};

namespace SmsAnswer {

// Reads the body; the error text follows the type (message 2106 with the body for a
// malformed answer). A text quoted in the error is cut after 300 characters.
TRespostaSendSMS Parse(const QString& body);

}  // namespace SmsAnswer
