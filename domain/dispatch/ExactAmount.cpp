/*
 * Implements exact fraction arithmetic on a 128-bit numerator and denominator. Every construction
 * moves the sign into the numerator and reduces by the gcd, so the operators only build raw cross
 * products and let the constructor normalise them. Each intermediate multiply and add is checked
 * and raises EConvertError on overflow. A result reaches Currency only through RoundedTo and the
 * 64-bit range check of ToCurrency.
 */
#include "domain/dispatch/ExactAmount.h"

#include <limits>

#include "platform/core/Exceptions.h"

namespace {

__extension__ typedef __int128 Int128;

[[noreturn]] void Overflow() {
  throw EConvertError(QStringLiteral("Desbordamiento en una operación con importes"));
}

Int128 Mul(Int128 a, Int128 b) {
  Int128 r;
  if (__builtin_mul_overflow(a, b, &r)) Overflow();
  return r;
}

Int128 Add(Int128 a, Int128 b) {
  Int128 r;
  if (__builtin_add_overflow(a, b, &r)) Overflow();
  return r;
}

Int128 Gcd(Int128 a, Int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Currency holds its raw value in 64 bits, so a rounded result outside that range raises instead
// of being truncated.
Currency ToCurrency(Int128 raw) {
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
    Overflow();
  return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

ExactAmount::ExactAmount(Int128 num, Int128 den) {
  if (den == 0) throw EConvertError(QStringLiteral("División por cero en una operación con importes"));
  if (den < 0) {
    // This keeps the denominator above zero, which the sign tests in RoundedTo rely on; Mul raises
    // rather than wrapping when negating the most negative value.
    num = Mul(num, -1);
    den = Mul(den, -1);
  }
  const Int128 g = Gcd(num, den);
  // With num 0, Gcd returns den, so any zero reduces to 0/1.
  m_num = g > 1 ? num / g : num;
  m_den = g > 1 ? den / g : den;
}

ExactAmount::ExactAmount(Currency value) : ExactAmount(value.Raw(), Currency::Scale) {}

ExactAmount ExactAmount::FromInt(std::int64_t value) { return ExactAmount(Int128(value), Int128(1)); }

ExactAmount operator+(const ExactAmount& a, const ExactAmount& b) {
  return ExactAmount(Add(Mul(a.m_num, b.m_den), Mul(b.m_num, a.m_den)), Mul(a.m_den, b.m_den));
}

ExactAmount operator-(const ExactAmount& a, const ExactAmount& b) {
  return a + ExactAmount(Mul(b.m_num, -1), b.m_den);
}

ExactAmount operator*(const ExactAmount& a, const ExactAmount& b) {
  return ExactAmount(Mul(a.m_num, b.m_num), Mul(a.m_den, b.m_den));
}

ExactAmount operator/(const ExactAmount& a, const ExactAmount& b) {
  return ExactAmount(Mul(a.m_num, b.m_den), Mul(a.m_den, b.m_num));
}

// The value in units of 1/perUnit, rounded to the nearest integer.
ExactAmount::Int128 ExactAmount::RoundedTo(Int128 perUnit, bool tiesToEven) const {
  const Int128 n = Mul(m_num, perUnit);
  Int128 q = n / m_den;
  const Int128 r2 = Mul(n % m_den < 0 ? -(n % m_den) : n % m_den, 2);
  // Worked example: 1/8 with perUnit 100 gives n 100 and q 12, and r2 8 equals den, which is a
  // tie. Ties to even keep 12, while away from zero gives 13.
  const bool away = r2 > m_den || (r2 == m_den && (!tiesToEven || q % 2 != 0));
  if (away) q += n < 0 ? -1 : 1;
  return q;
}

Currency ExactAmount::Round4() const { return ToCurrency(RoundedTo(Currency::Scale, true)); }

// The rounded hundredths are scaled back up into Currency's raw units.
Currency ExactAmount::Round2() const { return ToCurrency(Mul(RoundedTo(100, false), Currency::Scale / 100)); }
