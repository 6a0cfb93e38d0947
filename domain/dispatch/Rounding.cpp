#include "domain/dispatch/Rounding.h"

#include <cmath>

double RedondeaDecimales(int n, double x) {
  const long double p = std::pow(10.0L, static_cast<long double>(n));
  const long double y = static_cast<long double>(x) * p;
  const long double whole = std::trunc(y);
  // A fraction of one half or more (either sign) doubles to a whole unit away from zero.
  const long double carry = std::trunc((y - whole) * 2.0L);
  return static_cast<double>((carry + whole) / p);
}
