#pragma once

#include <cstdint>

// 128-bit products and quotients on 64-bit words, for the processors with no
// 64 x 64 -> 128 product or 128 / 64 division of their own: there (in
// WebAssembly) the compiler makes every 128-bit multiplication, division and
// variable shift a call to a helper that passes its result through memory.

// a * b = haut * 2^64 + bas, from four 32 x 32 -> 64 products.
constexpr void ProduitEnMots(std::uint64_t a, std::uint64_t b, std::uint64_t& haut,
                             std::uint64_t& bas) {
  constexpr std::uint64_t bas32 = 0xFFFF'FFFFu;
  const std::uint64_t a0 = a & bas32, a1 = a >> 32, b0 = b & bas32, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // At most 3 * (2^32 - 1): no carry lost.
  const std::uint64_t milieu = (p00 >> 32) + (p01 & bas32) + (p10 & bas32);
  bas = (milieu << 32) | (p00 & bas32);
  haut = p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32);
}

// (haut * 2^64 + bas) / d and its remainder, with haut < d and d's top bit
// set (so the quotient fits 64 bits): two steps of schoolbook division on
// 32-bit digits, each digit estimated from the divisor's high half and
// corrected at most twice.
constexpr std::uint64_t DiviserEnMots(std::uint64_t haut, std::uint64_t bas, std::uint64_t d,
                                      std::uint64_t& reste) {
  constexpr std::uint64_t base = std::uint64_t{1} << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & (base - 1);
  const std::uint64_t b1 = bas >> 32, b0 = bas & (base - 1);
  // The digit of haut:b1 over d, then the remainder.
  std::uint64_t q1 = haut / d1, r = haut - q1 * d1;
  while (q1 >= base || q1 * d0 > ((r << 32) | b1)) {
    --q1;
    r += d1;
    if (r >= base) break;
  }
  const std::uint64_t milieu = (haut << 32) + b1 - q1 * d;  // below d
  std::uint64_t q0 = milieu / d1;
  r = milieu - q0 * d1;
  while (q0 >= base || q0 * d0 > ((r << 32) | b0)) {
    --q0;
    r += d1;
    if (r >= base) break;
  }
  reste = (milieu << 32) + b0 - q0 * d;
  return (q1 << 32) + q0;
}
