#pragma once

#include <cstdint>

#include "calcul/etendu.h"

// The program's random generator: a 32-bit linear congruential generator.
// Its seed starts at 0 and is never taken from the clock, so every run draws
// the same sequence.
class Generateur {
 public:
  std::uint32_t graine_hasard = 0;

  // A random integer in 0..n-1 (n > 0).
  int Hasard(int n) {
    const std::uint64_t produit =
        static_cast<std::uint64_t>(Suivant()) * static_cast<std::uint32_t>(n);
    return static_cast<int>(produit >> 32);
  }

  // A random real in [0, 1).
  Etendu HasardReel() { return Etendu(Suivant()) / Etendu(0x1p32); }

 private:
  std::uint32_t Suivant() {
    graine_hasard = graine_hasard * 134775813u + 1u;
    return graine_hasard;
  }
};
