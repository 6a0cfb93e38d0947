/*
 * Checks how SmsAnswer::Parse turns a gateway answer, fields separated by "|" with a code first,
 * into a TRespostaSendSMS: whether the message counts as accepted, whether the sending must stop,
 * the error text, and the credits used and left. Text not shaped like an answer is quoted as an
 * undefined error, cut when long.
 */
#include <gtest/gtest.h>

#include "domain/sms/SmsAnswer.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

// Codes 0 and 1 accept the message, 2 fails only this one, and 3, 4 and 5 also stop the sending;
// unknown codes, and bodies not shaped like an answer, such as a bare "0" or one led by "OK", give
// an undefined error quoting the body.
TEST(SmsAnswerTest, EachTypeOfAnswer) {
  const struct {
    const char* body;
    bool accepted;
    bool stops;
    QString error;
  } cases[] = {
      {"0|OK|1|0.05|12.5", true, false, {}},
      {"1|OK parcial|2|0.1|3", true, false, {}},
      {"2|Destino erróneo|0|0|0", false, false, QStringLiteral("ERROR: Destino erróneo")},
      {"3|Cuenta|0|0|0", false, true, QStringLiteral("USUARIO/PASSWORD INCORRECTO: Cuenta")},
      {"4|Remitente|0|0|0", false, true, QStringLiteral("ERROR EN EL REMITENTE: Remitente")},
      {"5|Sin saldo|0|0|0", false, true, QStringLiteral("CRÉDITO INSUFICIENTE: Sin saldo")},
      {"9|Raro", false, false, QStringLiteral("ERROR INDEFINIDO: 9|Raro")},
      {"-1|Negativo", false, false, QStringLiteral("ERROR INDEFINIDO: -1|Negativo")},
      // Not the gateway's answer: never taken for sent.
      {"", false, false, QStringLiteral("ERROR INDEFINIDO: ")},
      {"<html><body>500</body></html>", false, false,
       QStringLiteral("ERROR INDEFINIDO: <html><body>500</body></html>")},
      {"0", false, false, QStringLiteral("ERROR INDEFINIDO: 0")},
      {"OK|0|1", false, false, QStringLiteral("ERROR INDEFINIDO: OK|0|1")},
  };
  for (const auto& c : cases) {
    const TRespostaSendSMS answer = SmsAnswer::Parse(QString::fromUtf8(c.body));
    EXPECT_EQ(answer.Accepted(), c.accepted) << c.body;
    EXPECT_EQ(answer.AturaEnviament(), c.stops) << c.body;
    EXPECT_EQ(answer.error, c.error) << c.body;
  }
  const TRespostaSendSMS sent = SmsAnswer::Parse(QStringLiteral("0|OK|1|0.05|12.5"));
  EXPECT_EQ(sent.creditsUsats, Currency::Parse(QStringLiteral("0.05")));
  EXPECT_EQ(sent.creditsRestants, Currency::Parse(QStringLiteral("12.5")));
  // 0.00005 credits are read as 0.0001: amounts are kept to four decimals, the half rounding up.
  EXPECT_EQ(SmsAnswer::Parse(QStringLiteral("0|OK|1|0.00005")).creditsUsats,
            Currency::Parse(QStringLiteral("0.0001")));
}

// A long answer (an error page, a hostile server) is quoted cut, not whole.
TEST(SmsAnswerTest, AQuotedTextIsCut) {
  // 100006 is the six characters of "<html>" plus the 100000 filler; the quote keeps the first 300
  // characters and adds the full length.
  const QString page = QStringLiteral("<html>") + QString(100000, QLatin1Char('x'));
  const QString cut = page.left(300) + QStringLiteral("… (100006 caracteres)");
  EXPECT_EQ(SmsAnswer::Parse(page).error, ccTranslateFmt(2106, {cut}));
  EXPECT_EQ(SmsAnswer::Parse(QStringLiteral("2|") + page).error, QStringLiteral("ERROR: ") + cut);
  // 100000 extra separators after a valid answer neither stop it being accepted nor change the
  // remaining credit read from its fifth field.
  const QString many = QStringLiteral("0|OK|1|0.05|12.5") + QString(100000, QLatin1Char('|'));
  EXPECT_TRUE(SmsAnswer::Parse(many).Accepted());
  EXPECT_EQ(SmsAnswer::Parse(many).creditsRestants, Currency::Parse(QStringLiteral("12.5")));
}

}  // namespace
