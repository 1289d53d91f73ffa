// The 128-bit product and quotient on 64-bit words, against the compiler's
// 128-bit integers: random operands and the edges of their ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "calcul/mots.h"

namespace {

// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;

constexpr u64 tout = ~u64{0};
constexpr u64 haut_bit = u64{1} << 63;

TEST(Mots, ProduitCommeLEntierDe128Bits) {
  std::vector<u64> valeurs{0,        1,   2, 0xFFFF'FFFFu, u64{1} << 32, haut_bit, haut_bit + 1,
                           tout - 1, tout};
  std::mt19937_64 g(7);
  // The random shift gives operands of all lengths, where plain 64-bit draws would nearly all be
  // large.
  for (int i = 0; i < 200'000; ++i) valeurs.push_back(g() >> (g() % 64));
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const u64 a = valeurs[i], b = valeurs[(i * 7 + 3) % valeurs.size()];
    u64 haut = 0, bas = 0;
    ProduitEnMots(a, b, haut, bas);
    const u128 p = u128{a} * b;
    ASSERT_EQ(haut, static_cast<u64>(p >> 64)) << a << " * " << b;
    ASSERT_EQ(bas, static_cast<u64>(p)) << a << " * " << b;
  }
}

// Each case keeps two conditions: the divisor has its top bit set, and the high word is below the
// divisor. The second makes the quotient fit in 64 bits, as the cast of n / c.d needs.
TEST(Mots, QuotientEtResteCommeLEntierDe128Bits) {
  struct Cas {
    u64 haut, bas, d;
  };
  std::vector<Cas> cas{{0, 0, haut_bit},
                       {0, tout, haut_bit},
                       {haut_bit - 1, tout, haut_bit},
                       {tout - 1, tout, tout},
                       {tout - 1, 0, tout},
                       {0, 1, tout},
                       {1, 0, haut_bit + 1},
                       {0xFFFF'FFFEu, tout, haut_bit | 0xFFFF'FFFFu}};
  std::mt19937_64 g(11);
  for (int i = 0; i < 200'000; ++i) {
    // Divisors near the powers of two of their halves are the hard cases.
    u64 d = g() | haut_bit;
    // One draw in four has an upper half of exactly 2^31, and another has a lower half of all
    // ones.
    if (i % 4 == 1) d = haut_bit | (g() & 0xFFFF'FFFFu);
    if (i % 4 == 2) d = (d | 0xFFFF'FFFFu);
    // Every third high word lies within 256 of the divisor, which gives the largest quotients. The
    // divisor is at least 2^63, so the subtraction cannot wrap.
    const u64 haut = i % 3 == 0 ? d - 1 - (g() & 0xFF) % d : g() % d;
    cas.push_back({haut, g(), d});
  }
  for (const Cas& c : cas) {
    u64 reste = 0;
    const u64 q = DiviserEnMots(c.haut, c.bas, c.d, reste);
    const u128 n = (u128{c.haut} << 64) | c.bas;
    ASSERT_EQ(q, static_cast<u64>(n / c.d)) << c.haut << ':' << c.bas << " / " << c.d;
    ASSERT_EQ(reste, static_cast<u64>(n % c.d)) << c.haut << ':' << c.bas << " / " << c.d;
  }
}

}  // namespace
