// Halves go away from zero, on either side; less than a half is cut off.
#include <gtest/gtest.h>

#include "domain/dispatch/Rounding.h"

TEST(RoundingTest, RoundsHalvesAwayFromZero) {
  const struct {
    int decimals;
    double value;
    double expected;
  } cases[] = {
      {2, 0.125, 0.13},   {2, -0.125, -0.13}, {0, 2.5, 3.0},           {0, -2.5, -3.0}, {2, 0.124, 0.12},
      {2, -0.124, -0.12}, {0, 2.4999, 2.0},   {2, 1234.5650, 1234.57}, {0, 0.0, 0.0},   {1, -0.05, -0.1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RedondeaDecimales(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
  }
}
