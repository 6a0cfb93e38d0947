/*
 * Draws demo people, street addresses and Spanish bank accounts from fixed lists and the seeded
 * TDemoRandom, so each value depends only on the seed and the order of the draws. Every helper
 * advances the same generator, so calling them in a different order changes everything drawn
 * afterwards.
 */
#include "domain/demo/DemoNames.h"

#include <QStringList>
#include <array>

#include "domain/banking/BicCodes.h"
#include "domain/banking/Ccc.h"
#include "domain/banking/Iban.h"
#include "domain/banking/Nif.h"

namespace {

// Picks an index from 0 to N-1 and reads that item as UTF-8, since the lists hold accented names.
template <std::size_t N>
QString Pick(TDemoRandom& random, const std::array<const char*, N>& items) {
  return QString::fromUtf8(items[static_cast<std::size_t>(random.Below(static_cast<int>(N)))]);
}

const std::array<const char*, 24> kNames = {"Lucía",   "Hugo",   "Martina", "Martín", "Sofía", "Lucas",
                                            "María",   "Leo",    "Julia",   "Pablo",  "Paula", "Daniel",
                                            "Valeria", "Álvaro", "Emma",    "Mateo",  "Alba",  "Adrián",
                                            "Noa",     "Manuel", "Carla",   "Javier", "Elena", "Marcos"};

const std::array<const char*, 24> kSurnames = {
    "García",  "Rodríguez", "González", "Fernández", "López",     "Martínez", "Sánchez",   "Pérez",
    "Gómez",   "Martín",    "Jiménez",  "Ruiz",      "Hernández", "Díaz",     "Moreno",    "Muñoz",
    "Álvarez", "Romero",    "Alonso",   "Gutiérrez", "Navarro",   "Torres",   "Domínguez", "Vázquez"};

const std::array<const char*, 8> kStreets = {"Calle Mayor",      "Avenida de la Constitución",
                                             "Calle Real",       "Plaza de España",
                                             "Calle del Carmen", "Paseo del Prado",
                                             "Calle Alcalá",     "Ronda de Valencia"};

// Banks that appear in the BIC table.
const std::array<const char*, 6> kBanks = {"2100", "0049", "0182", "0081", "2085", "0128"};

}  // namespace

// Each draw of 0..9 is added to '0'; for example, draws 3 then 7 give "37", and a count of 0 gives
// an empty string.
QString TDemoRandom::Digits(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar(u'0' + Below(10));
  return text;
}

namespace DemoNames {

TDemoPerson Person(TDemoRandom& random) {
  TDemoPerson person;
  person.nombre = Pick(random, kNames);
  // The two surnames are drawn independently, so the same surname can appear twice.
  person.apellidos = Pick(random, kSurnames) + QLatin1Char(' ') + Pick(random, kSurnames);
  // Below(89999999) gives 0..89999998, so the number runs from 10000000 to 99999998 and always has
  // eight digits.
  const int number = 10000000 + random.Below(89999999);
  // The letter is chosen by the number modulo 23; for example, 12345678 % 23 = 14.
  person.nif = QString::number(number) + LetraNIF(number % 23);
  return person;
}

QString Street(TDemoRandom& random) {
  return Pick(random, kStreets) + QStringLiteral(", ") + QString::number(1 + random.Below(120));
}

TDemoAccount Account(TDemoRandom& random) {
  const QString bank = Pick(random, kBanks);
  const QString office = random.Digits(4);
  const QString number = random.Digits(10);
  // When no check digits can be computed, "00" keeps the 20-digit layout: a 4-digit bank, a
  // 4-digit office, 2 check digits and a 10-digit number.
  const QString control = CalculaDigitosControlCCC(bank, office, number).value_or(QStringLiteral("00"));
  TDemoAccount account;
  account.iban = CalculaIBAN(QStringLiteral("ES"), bank + office + control + number, true);
  // The BIC is looked up by the bank code, which is why banks come only from kBanks.
  account.bic = BuscaBICEntidad(bank);
  return account;
}

}  // namespace DemoNames
