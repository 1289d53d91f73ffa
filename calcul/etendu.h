#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// The scene's arithmetic keeps the intermediates of each expression with a
// 64-bit mantissa; every value stored in a field is a double. On x86 that is
// the processor's own extended format, long double. Elsewhere (and on x86
// with VORLANE_ETENDU_LOGICIEL defined) it is EtenduLogiciel, the same format
// computed with integers, which gives the same bits: every processor shows
// the same show.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    !defined(VORLANE_ETENDU_LOGICIEL)
#define VORLANE_ETENDU_MATERIEL
using Etendu = long double;
inline constexpr bool etendu_materiel = true;
#else
#include "calcul/etendu_logiciel.h"
using Etendu = EtenduLogiciel;
inline constexpr bool etendu_materiel = false;
#endif

// The extended number of these ten bytes: sign and biased exponent, then the
// significand with its integer bit. Normal numbers only; for the constants
// that no short quotient of integers gives.
constexpr Etendu EtenduDeBits(std::uint16_t signe_exposant, std::uint64_t mantisse) {
#if defined(VORLANE_ETENDU_MATERIEL)
  Etendu v = static_cast<Etendu>(mantisse);  // exact, then exact powers of two
  for (int n = (signe_exposant & 0x7FFF) - 16383 - 63; n < 0; ++n) v /= 2;
  for (int n = (signe_exposant & 0x7FFF) - 16383 - 63; n > 0; --n) v *= 2;
  return signe_exposant & 0x8000 ? -v : v;
#else
  return Etendu::DeBits(signe_exposant, mantisse);
#endif
}

// The square root, correctly rounded.
inline Etendu Racine(Etendu v) {
  using std::sqrt;
  return sqrt(v);
}
