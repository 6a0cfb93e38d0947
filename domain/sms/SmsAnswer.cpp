#include "domain/sms/SmsAnswer.h"

#include "shell/catalogue/CCTranslate.h"

namespace {

constexpr int kShownCharacters = 300;

Currency Credits(const QString& text) { return Currency::TryParse(text).value_or(Currency()); }

// A text of the answer as the log and the messages show it: at most a few lines' worth
// (an HTML page or a long answer is cut).
QString Shown(const QString& text) {
  if (text.size() <= kShownCharacters) return text;
  const qsizetype cut =
      text.at(kShownCharacters - 1).isHighSurrogate() ? kShownCharacters - 1 : kShownCharacters;
  return text.left(cut) + QStringLiteral("… (%1 caracteres)").arg(text.size());
}

}  // namespace

namespace SmsAnswer {

TRespostaSendSMS Parse(const QString& body) {
  TRespostaSendSMS answer;
  // The first five fields; whatever follows is not read.
  QStringList fields;
  for (qsizetype from = 0; fields.size() < 5;) {
    const qsizetype bar = body.indexOf(QLatin1Char('|'), from);
    fields << body.mid(from, bar < 0 ? -1 : bar - from);
    if (bar < 0) break;
    from = bar + 1;
  }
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
      answer.error = QStringLiteral("ERROR: ") + Shown(answer.text);
      break;
    case 3:
    case 4:
    case 5:
      answer.error = ccTranslateFmt(2100 + answer.tipus, {Shown(answer.text)});
      break;
    default:
      answer.error = ccTranslateFmt(2106, {Shown(body)});
  }
  return answer;
}

}  // namespace SmsAnswer
