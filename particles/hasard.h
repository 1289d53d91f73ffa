#pragma once

#include <cstdint>

// The program-wide random generator: a 32-bit linear congruential generator
// whose seed starts at 0 and is never taken from the clock, so every run draws
// the same sequence.
extern std::uint32_t graine_hasard;

// A random integer in 0..n-1 (n > 0).
int Hasard(int n);

// A random real in [0, 1).
long double HasardReel();
