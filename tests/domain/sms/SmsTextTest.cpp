/*
 * Checks SmsText: phone numbers normalised or rejected, the character count of the longest
 * personalised text over the chosen rows, placeholder replacement and rewriting to the field's own
 * case, and the refusals for a placeholder that names no field or for braces that do not pair.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/sms/SmsText.h"
#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

TEST(SmsTextTest, PhoneValidity) {
  const struct {
    const char* stored;
    const char* normalised;
  } cases[] = {
      {"612345678", "612345678"},
      {"0034612345678", "0034612345678"},
      {"+34612345678", "+34612345678"},
      {"34612345678", "34612345678"},
      {"34 612 345 678", "34612345678"},
      {"912345678", ""},
      {"12345678", ""},
      {"7123456789", ""},
      {"6+12345678", "612345678"},
      {"", ""},
      {"0044612345678", ""},
  };
  // An empty result means rejected: nine digits starting with 6, alone or after 34, +34 or 0034,
  // are kept, with spaces and a "+" inside the number dropped; a leading 9, eight or ten digits,
  // and another country prefix are refused.
  for (const auto& c : cases)
    EXPECT_EQ(SmsText::NormalizaTelefono(QString::fromUtf8(c.stored)), QLatin1String(c.normalised))
        << c.stored;
}

TEST(SmsTextTest, CharacterCountOfTheLongestPersonalisedText) {
  TSmsData data;
  data.Set(data.AddRow(), QStringLiteral("Nombre"), QStringLiteral("Ana"));
  data.Set(data.AddRow(), QStringLiteral("Nombre"), QStringLiteral("Bernardo"));
  const struct {
    QString message;
    int count;
  } cases[] = {
      {QString(160, QLatin1Char('a')), 160},
      {QString(161, QLatin1Char('a')), 161},
      {QStringLiteral("Hola {Nombre}"), 13},  // the longer name
      {QStringLiteral("Hola {NOMBRE}"), 13},  // names match without regard to case
      {QStringLiteral("a;b\r\nc"), 6},        // ";" counts twice, carriage returns not at all
      {QString(), 0},
  };
  // The count takes the longest row: "Hola " plus "Bernardo" is 13. In "a;b\r\nc" the ";" counts 2
  // and "\r" nothing, so 1+2+1+1+1 = 6.
  for (const auto& c : cases)
    EXPECT_EQ(SmsText::CountCharacters(c.message, data, {0, 1}), c.count) << c.message.toStdString();
  EXPECT_EQ(SmsText::Personalise(QStringLiteral("Hola {nombre}"), data, 1), QStringLiteral("Hola Bernardo"));
  EXPECT_EQ(SmsText::Normaliza(QStringLiteral("{nombre}!"), data), QStringLiteral("{Nombre}!"));
}

// Left out, an unknown name would send a text other than the one written.
TEST(SmsTextTest, APlaceholderThatIsNoFieldIsRefusedByName) {
  TSmsData data;
  data.Set(data.AddRow(), QStringLiteral("Nombre"), QStringLiteral("Ana"));
  const QString refusal =
      QStringLiteral("El mensaje nombra {Otro}, que no es ningún dato de los destinatarios");
  // All three entry points refuse the same way, naming the placeholder as it was written.
  for (const auto& call : std::initializer_list<std::function<void()>>{
           [&] { SmsText::CountCharacters(QStringLiteral("Hola {Otro}"), data, {0}); },
           [&] { SmsText::Personalise(QStringLiteral("Hola {Otro}"), data, 0); },
           [&] { SmsText::Normaliza(QStringLiteral("{nombre}{Otro}"), data); }}) {
    try {
      call();
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), refusal);
    }
  }
}

TEST(SmsTextTest, UnbalancedBracesRaiseMessage2136) {
  TSmsData data;
  data.AddRow();
  // An unclosed brace, a stray closing one, a nested placeholder, and a close before any open.
  for (const char* message : {"Hola {Nombre", "Hola }", "{a{b}}", "x}{y}"}) {
    try {
      SmsText::CountCharacters(QLatin1String(message), data, {0});
      ADD_FAILURE() << message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), ccTranslate(2136));
    }
  }
}

}  // namespace
