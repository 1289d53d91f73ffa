#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calcul/bits.h"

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

// The biased exponent field of a double: 0 for zeros and subnormals, 0x7FF
// for infinities and NaNs.
constexpr int ChampExposant(double v) {
  return static_cast<int>(MemesBits<std::uint64_t>(v) >> 52) & 0x7FF;
}

// Whether the sum of the doubles a and b is exact in the extended format:
// each zero or normal, and, both nonzero, their exponents at most 10 apart,
// so that the sum has at most 53 + 10 + 1 significant bits.
constexpr bool SommeExacteEnEtendu(double a, double b) {
  const int ea = ChampExposant(a), eb = ChampExposant(b);
  const bool za = a == 0, zb = b == 0;
  const bool na = static_cast<unsigned>(ea - 1) < 0x7FEu,
             nb = static_cast<unsigned>(eb - 1) < 0x7FEu;
  return (za || zb) ? (za || na) && (zb || nb) : na && nb && ea - eb <= 10 && eb - ea <= 10;
}

// double(Etendu(a) + b): the sum rounded to the extended format, then to a
// double. Where the extended type is computed with integers, a sum the
// extended format holds exactly rounds to the double that a + b rounds to,
// and the double addition gives it at a fraction of the cost.
[[gnu::noinline]] inline double SommeEtendueLongue(double a, double b) {
  return static_cast<double>(Etendu(a) + b);
}
inline double SommeEtendue(double a, double b) {
  if constexpr (!etendu_materiel) {
    if (SommeExacteEnEtendu(a, b)) return a + b;
    return SommeEtendueLongue(a, b);
  }
  return static_cast<double>(Etendu(a) + b);
}

// double(Etendu(a) - Etendu(b) / 2), the same way: b / 2 is exact in a
// double when b is zero or a normal above the smallest ones.
[[gnu::noinline]] inline double MoinsMoitieEtendueLongue(double a, double b) {
  return static_cast<double>(Etendu(a) - Etendu(b) / 2);
}
inline double MoinsMoitieEtendue(double a, double b) {
  if constexpr (!etendu_materiel) {
    const int eb = ChampExposant(b);
    const double moitie = b * 0.5;
    if ((b == 0 || (eb > 1 && eb < 0x7FF)) && SommeExacteEnEtendu(a, moitie)) return a - moitie;
    return MoinsMoitieEtendueLongue(a, b);
  }
  return static_cast<double>(Etendu(a) - Etendu(b) / 2);
}

// double(Etendu(a) / 3 + b), the same way: a zero a (a view's plane) and a
// finite b leave b, or the sum of two zeros, all exact in a double.
[[gnu::noinline]] inline double TiersPlusEtendueLong(double a, double b) {
  return static_cast<double>(Etendu(a) / 3 + b);
}
inline double TiersPlusEtendue(double a, double b) {
  if constexpr (!etendu_materiel) {
    const int eb = ChampExposant(b);
    if (a == 0 && eb != 0x7FF) return a / 3 + b;
    return TiersPlusEtendueLong(a, b);
  }
  return static_cast<double>(Etendu(a) / 3 + b);
}
