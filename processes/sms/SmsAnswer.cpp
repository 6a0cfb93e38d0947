#include "processes/sms/SmsAnswer.h"

#include "App/CodiComu/CCTranslate.h"

namespace {

Currency Credits(const QString& text) { return Currency::TryParse(text).value_or(Currency()); }

}  // namespace

namespace SmsAnswer {

TRespostaSendSMS Parse(const QString& body) {
  TRespostaSendSMS answer;
  const QStringList fields = body.split(QLatin1Char('|'));
  bool numeric = false;
  const int type = fields.value(0).trimmed().toInt(&numeric);
  // A body without a separator or with a type that is not a number is not the
  // gateway's answer: it is never taken for an accepted one.
  answer.tipus = fields.size() > 1 && numeric ? type : -1;
  answer.text = fields.value(1);
  answer.numero = fields.value(2).trimmed().toInt();
  answer.creditsUsats = Credits(fields.value(3));
  answer.creditsRestants = Credits(fields.value(4));
  switch (answer.tipus) {
    case 0:
    case 1:
      break;
    case 2:
      answer.error = QStringLiteral("ERROR: ") + answer.text;
      break;
    case 3:
    case 4:
    case 5:
      answer.error = ccTranslateFmt(2100 + answer.tipus, {answer.text});
      break;
    default:
      answer.error = ccTranslateFmt(2106, {body});
  }
  return answer;
}

}  // namespace SmsAnswer
