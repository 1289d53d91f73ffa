/*
 * Steps a global 32-bit seed, wrapping modulo 2^32, and scales each draw to 0..n-1 or to [0, 1).
 */
#include "particles/hasard.h"

std::uint32_t graine_hasard = 0;

namespace {

std::uint32_t Suivant() {
  graine_hasard = graine_hasard * 134775813u + 1u;
  return graine_hasard;
}

}  // namespace

int Hasard(int n) {
  const std::uint64_t produit =
      static_cast<std::uint64_t>(Suivant()) * static_cast<std::uint32_t>(n);
  return static_cast<int>(produit >> 32);
}

long double HasardReel() {
  return static_cast<long double>(Suivant()) / 4294967296.0L;
}
