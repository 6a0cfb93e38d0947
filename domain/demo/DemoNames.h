#pragma once
// The made-up people and accounts of the demo school, drawn from a seeded generator
// so that a seed always gives the same school on every platform.

#include <QString>
#include <cstdint>
#include <random>

class TDemoRandom {
public:
  explicit TDemoRandom(std::uint32_t seed) : m_engine(seed) {}
  // 0 .. n-1 (the engine's output is fixed by the standard; distributions are not).
  int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
  // Digits only, `count` of them.
  QString Digits(int count);

private:
  std::mt19937 m_engine;
};

struct TDemoPerson {
  QString nombre;
  QString apellidos;
  QString nif;  // a valid Spanish NIF
};

namespace DemoNames {

TDemoPerson Person(TDemoRandom& random);
// A street address of a school town, and that town's postcode.
QString Street(TDemoRandom& random);

// A Spanish IBAN whose CCC and IBAN check digits are computed, at a real bank (so
// its BIC is found by the bank code).
struct TDemoAccount {
  QString iban;
  QString bic;
};
TDemoAccount Account(TDemoRandom& random);

}  // namespace DemoNames
