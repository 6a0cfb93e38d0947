#pragma once
// Rounding to a number of decimals with halves away from zero.

// x rounded to n decimals, worked in extended precision: 0.125 -> 0.13, -2.5 -> -3.
double RedondeaDecimales(int n, double x);
