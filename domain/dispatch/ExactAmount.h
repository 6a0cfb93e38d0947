#pragma once
// An amount expression kept as an exact fraction, so that a formula such as
// price × units × (1 − discount/100) is rounded once, when its result becomes a
// Currency, and never step by step as Currency's own operators do.

#include "platform/core/Currency.h"

class ExactAmount {
public:
  ExactAmount(Currency value);  // NOLINT: every currency value is an exact amount
  static ExactAmount FromInt(std::int64_t value);

  // These throw EConvertError on overflow; the quotient also on division by zero.
  friend ExactAmount operator+(const ExactAmount& a, const ExactAmount& b);
  friend ExactAmount operator-(const ExactAmount& a, const ExactAmount& b);
  friend ExactAmount operator*(const ExactAmount& a, const ExactAmount& b);
  friend ExactAmount operator/(const ExactAmount& a, const ExactAmount& b);

  bool IsZero() const { return m_num == 0; }
  int Sign() const { return m_num > 0 ? 1 : (m_num < 0 ? -1 : 0); }

  // To four decimals, ties to even: how every result is stored into a currency value.
  Currency Round4() const;
  // To two decimals, halves away from zero (-0.005 gives -0.01).
  Currency Round2() const;

private:
  __extension__ typedef __int128 Int128;
  ExactAmount(Int128 num, Int128 den);
  Int128 RoundedTo(Int128 perUnit, bool tiesToEven) const;

  Int128 m_num;
  Int128 m_den;  // above 0, the fraction reduced
};
