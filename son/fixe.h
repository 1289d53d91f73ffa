#pragma once

#include <cstdint>

#include "calcul/bits.h"

// The sound's arithmetic: integers only, so that every processor makes the
// same samples. The scene's doubles are read through their bits.

// v in 1/2^fraction units (fraction 0 to 16), truncated toward zero and
// saturated to +-2^30; 0 for a NaN.
constexpr std::int32_t Fixe(double v, int fraction) {
  constexpr std::uint64_t mantisse = (std::uint64_t{1} << 52) - 1;
  const std::uint64_t bits = MemesBits<std::uint64_t>(v);
  const int exposant = static_cast<int>(bits >> 52 & 0x7FF);
  // A normal v is (2^52 + its mantissa) / 2^(1075 - exposant).
  const int decalage = 1075 - fraction - exposant;
  std::int32_t n;
  if (decalage >= 64) {
    n = 0;  // zeros, subnormals, and what is below the unit
  } else if (decalage > 22) {
    n = static_cast<std::int32_t>(((bits & mantisse) | (mantisse + 1)) >> decalage);
  } else if (exposant == 0x7FF && (bits & mantisse) != 0) {
    return 0;
  } else {
    n = 1 << 30;
  }
  return bits >> 63 ? -n : n;
}

static_assert(Fixe(2.75, 0) == 2 && Fixe(-2.75, 0) == -2 && Fixe(2.75, 2) == 11);
static_assert(Fixe(0.3, 16) == 19660 && Fixe(-0.0, 4) == 0 && Fixe(1e-320, 16) == 0);
static_assert(Fixe(1e10, 0) == 1 << 30 && Fixe(-1e300, 16) == -(1 << 30));

// The integer square root (the largest r with r * r <= n).
constexpr std::uint32_t RacineEntiere(std::uint64_t n) {
  std::uint64_t r = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (n >= r + bit) {
      n -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
  }
  return static_cast<std::uint32_t>(r);
}

// A sine of the phase (a full turn is 2^32), in -32767..32767, from two
// parabolas: within 6 % of the true sine, its third harmonic 29 dB down.
constexpr std::int32_t Sinus(std::uint32_t phase) {
  const std::int32_t t = static_cast<std::int32_t>(phase) >> 16;  // -32768..32767
  const std::int32_t a = t < 0 ? -t : t;
  const std::int32_t s = static_cast<std::int32_t>((std::int64_t{t} * (32768 - a)) >> 13);
  return s > 32767 ? 32767 : s < -32767 ? -32767 : s;
}

// A seed for generator n of the sound's own noise (not the show's, whose
// sequence the picture depends on), mixed from the show's seed.
constexpr std::uint32_t GraineDuBruit(std::uint32_t graine, std::uint32_t n) {
  std::uint32_t z = graine + (n + 1) * 0x9E3779B9u;
  z ^= z >> 16;
  z *= 0x85EBCA6Bu;
  z ^= z >> 13;
  z *= 0xC2B2AE35u;
  z ^= z >> 16;
  return z;
}

// pi in 1/2^30.
inline constexpr std::int64_t pi_q30 = 3'373'259'426;

// The coefficient (1/65536) of a one-pole lowpass filter cutting at fc Hz
// (below a quarter of the rate) at this rate: 1 - e^(-2 pi fc / rate), by its
// series.
constexpr std::int32_t Pole(std::int32_t fc, std::int32_t cadence = 48'000) {
  const std::int64_t w = 2 * pi_q30 * fc / cadence;  // below pi/2
  std::int64_t terme = std::int64_t{1} << 30, exponentielle = terme;
  for (int n = 1; n < 20; ++n) {
    terme = -((terme * w) >> 30) / n;
    exponentielle += terme;
  }
  return static_cast<std::int32_t>(((std::int64_t{1} << 30) - exponentielle) >> 14);
}

// The frequency coefficient (1/65536) of a state-variable filter tuned to fc
// Hz (below a quarter of the rate) at this rate: 2 sin(pi fc / rate), by its
// series.
constexpr std::int32_t FrequenceFiltre(std::int32_t fc, std::int32_t cadence = 48'000) {
  const std::int64_t t = pi_q30 * fc / cadence;  // below pi/4
  const std::int64_t t2 = (t * t) >> 30;
  std::int64_t terme = t, sinus = t;
  for (int n = 2; n < 12; n += 2) {
    terme = -((terme * t2) >> 30) / (n * (n + 1));
    sinus += terme;
  }
  return static_cast<std::int32_t>(sinus >> 13);
}

static_assert(Pole(1000) >= 8040 && Pole(1000) <= 8041);
static_assert(FrequenceFiltre(1000) >= 8572 && FrequenceFiltre(1000) <= 8573);
