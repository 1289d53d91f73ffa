// The core's own bit_cast and double-to-text conversions against the C++
// library's, character for character and bit for bit, where the library has
// them (x86's); elsewhere the table of texts that library wrote stands in.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calcul/bits.h"
#include "calcul/ecrire_reel.h"

namespace {

// Checked while compiling, so MemesBits has to stay usable in constant expressions. 1.0 has the
// exponent field 0x3FF above 52 zero bits, and -0.0f has only its sign bit set, which a conversion
// by value would lose.
static_assert(MemesBits<std::uint64_t>(1.0) == 0x3FF0000000000000);
static_assert(MemesBits<double>(std::uint64_t{0xC00921FB54442D18}) == -3.141592653589793);
static_assert(MemesBits<std::uint32_t>(-0.0f) == 0x80000000);

// The text is not terminated, so the string is cut at the returned end. EXPECT and not ASSERT,
// which would need a function returning void.
std::string Court(double v) {
  char buf[400];
  const auto [fin, e] = EcrireReel(buf, buf + sizeof buf, v);
  EXPECT_EQ(e, std::errc());
  return std::string(buf, fin);
}

std::string General(double v, int precision) {
  char buf[400];
  const auto [fin, e] = EcrireReel(buf, buf + sizeof buf, v, precision);
  EXPECT_EQ(e, std::errc());
  return std::string(buf, fin);
}

struct Cas {
  double v;
  const char* court;
  const char* general15;
};

// Texts written by the C++ library on x86.
const Cas cas[] = {
    {0.0, "0", "0"},
    {-0.0, "-0", "-0"},
    {std::numeric_limits<double>::infinity(), "inf", "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
    {-std::numeric_limits<double>::quiet_NaN(), "-nan", "-nan"},
    {0.1, "0.1", "0.1"},
    {0.3, "0.3", "0.3"},
    {1.0 / 3, "0.3333333333333333", "0.333333333333333"},
    {-2.0 / 3, "-0.6666666666666666", "-0.666666666666667"},
    {1234567.0, "1234567", "1234567"},
    {0.0001, "1e-04", "0.0001"},
    {0.00001, "1e-05", "1e-05"},
    {0.00012345, "0.00012345", "0.00012345"},
    {123456789012345.0, "123456789012345", "123456789012345"},
    {1234567890123456.0, "1234567890123456", "1.23456789012346e+15"},
    {1e15, "1e+15", "1e+15"},
    {1e22, "1e+22", "1e+22"},
    {1e23, "1e+23", "1e+23"},
    {123456789012345680.0, "123456789012345680", "1.23456789012346e+17"},
    // A whole number in fixed form is written exactly, beyond the shortest
    // digits.
    {1.2345678901234568e+20, "123456789012345683968", "1.23456789012346e+20"},
    {9223372036854775808.0, "9223372036854775808", "9.22337203685478e+18"},
    // Ties at the 15th digit round to the even digit.
    {1234567890123455.0, "1234567890123455", "1.23456789012346e+15"},
    {1234567890123445.0, "1234567890123445", "1.23456789012344e+15"},
    {12345678901234.25, "12345678901234.25", "12345678901234.2"},
    {12345678901234.75, "12345678901234.75", "12345678901234.8"},
    {99999999999999.95, "99999999999999.95", "100000000000000"},
    {999999999999999.9, "999999999999999.9", "1e+15"},
    {5e-324, "5e-324", "4.94065645841247e-324"},
    {2.2250738585072014e-308, "2.2250738585072014e-308", "2.2250738585072e-308"},
    {1.7976931348623157e308, "1.7976931348623157e+308", "1.79769313486232e+308"},
    {-25.5, "-25.5", "-25.5"},
    {4.35, "4.35", "4.35"},
};

TEST(EcrireReel, TextesDeLaBibliothequeSurX86) {
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.court);
    EXPECT_EQ(Court(c.v), c.court);
    EXPECT_EQ(General(c.v, 15), c.general15);
  }
  // One digit shows the ties: 2.5 goes to the even 2, while 9.5 goes up to 10, whose exponent 1 is
  // no longer below the precision 1 and so takes the scientific form.
  EXPECT_EQ(General(1.0 / 3, 1), "0.3");
  EXPECT_EQ(General(2.5, 1), "2");
  EXPECT_EQ(General(9.5, 1), "1e+01");
  // 17 digits go beyond the shortest text and show the binary value's own error. The exponent -4
  // is the last that is still written in fixed form.
  EXPECT_EQ(General(0.000123456, 17), "0.00012345600000000001");
}

// "0.125" takes 5 characters: with room for 4 the call fails and returns the end of the buffer,
// with exactly 5 it succeeds, as no terminator is written. "1.25" at 15 digits likewise fits in 4.
TEST(EcrireReel, TamponTropPetit) {
  char buf[5];
  const auto r = EcrireReel(buf, buf + 4, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + 4);
  EXPECT_EQ(EcrireReel(buf, buf + 5, 0.125).ptr, buf + 5);
  EXPECT_EQ(EcrireReel(buf, buf + 2, 1.25, 15).ec, std::errc::value_too_large);
  EXPECT_EQ(EcrireReel(buf, buf + 4, 1.25, 15).ptr, buf + 4);
}

// Doubles of every kind, the same on every processor: any bits, whole numbers
// and halves, short decimals, powers of two and ten and their neighbours,
// subnormals.
std::vector<double> Valeurs() {
  std::vector<double> v;
  // The standard fixes this generator's sequence but not that of its distributions, hence the bare
  // draws and remainders below. Adding, removing or reordering a draw changes the values and so
  // the recorded print.
  std::mt19937_64 g(20261215);
  for (int i = 0; i < 20000; ++i) v.push_back(MemesBits<double>(g()));
  for (int i = 0; i < 5000; ++i) {
    // The left draw is made before the right one, as C++17 orders the operands of a shift.
    // Shifting by 0 to 63 gives whole numbers of every magnitude.
    const std::uint64_t n = g() >> (g() % 64);
    v.push_back(static_cast<double>(n));
    v.push_back(static_cast<double>(n) / 2);
    v.push_back(static_cast<double>(n % 100000000) / 1000);
    // At most 53 bits remain after the shift, so the conversion to double is exact before the
    // scaling.
    v.push_back(std::ldexp(static_cast<double>(n >> 11), -static_cast<int>(g() % 80)));
    v.push_back(MemesBits<double>(g() % (std::uint64_t{1} << 52)));  // subnormal
    // Signed before the subtraction, which would otherwise wrap: 0 to 1200000000 becomes -600 to
    // 600 with six decimals.
    v.push_back(static_cast<double>(static_cast<std::int64_t>(g() % 1200000001) - 600000000) / 1e6);
  }
  // From the smallest subnormal to the largest power of two a double holds.
  for (int x = -1074; x <= 1023; ++x) v.push_back(std::ldexp(1.0, x));
  double dix = 1;
  for (int x = 0; x <= 22; ++x, dix *= 10) {  // exact
    v.push_back(dix);
    v.push_back(1 / dix);
  }
  // The size is taken first because the loop appends to the vector it reads; for the same reason
  // it goes by index, since growth would invalidate iterators.
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    v.push_back(std::nextafter(v[i], 0.0));
    v.push_back(std::nextafter(v[i], std::numeric_limits<double>::infinity()));
  }
  return v;
}

// FNV-1a of the shortest and the 15-digit texts of every fifth value.
template <class Ecrire>
std::uint64_t Empreinte(Ecrire ecrire) {
  // The newline keeps neighbouring texts apart, so that "1", "23" and "12", "3" hash differently.
  // The step of 5 shares no factor with the six kinds pushed per turn in Valeurs, so each kind is
  // sampled.
  std::uint64_t h = 0xcbf29ce484222325;
  const std::vector<double> v = Valeurs();
  for (std::size_t i = 0; i < v.size(); i += 5) {
    for (const char c : ecrire(v[i]) + '\n')
      h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }
  return h;
}

// That of the C++ library's texts on x86.
constexpr std::uint64_t empreinte_x86 = 0x1cb8323ab25570fe;

TEST(EcrireReel, EmpreinteDesTextesDeLaBibliothequeSurX86) {
  EXPECT_EQ(Empreinte([](double x) { return Court(x) + ' ' + General(x, 15); }), empreinte_x86);
}

#if defined(__cpp_lib_to_chars) && defined(__cpp_lib_bit_cast)

// Checks the recorded constant itself against the library at hand. The text must be put together
// exactly as in the test above, space included, since both are held to the same print.
TEST(EcrireReel, EmpreinteDeLaBibliotheque) {
  const auto texte = [](double x) {
    char c[400], g[400];
    const auto fc = std::to_chars(c, c + sizeof c, x).ptr;
    const auto fg = std::to_chars(g, g + sizeof g, x, std::chars_format::general, 15).ptr;
    return std::string(c, fc) + ' ' + std::string(g, fg);
  };
  EXPECT_EQ(Empreinte(texte), empreinte_x86);
}

TEST(EcrireReel, CommeLaBibliotheque) {
  int ecarts = 0;
  for (const double x : Valeurs()) {
    char attendu[400], obtenu[400];
    const auto a = std::to_chars(attendu, attendu + sizeof attendu, x);
    const auto o = EcrireReel(obtenu, obtenu + sizeof obtenu, x);
    // Copied into strings now, because the 15-digit calls below reuse both buffers.
    const std::string sa(attendu, a.ptr), so(obtenu, o.ptr);
    const auto ag =
        std::to_chars(attendu, attendu + sizeof attendu, x, std::chars_format::general, 15);
    const auto og = EcrireReel(obtenu, obtenu + sizeof obtenu, x, 15);
    const std::string sag(attendu, ag.ptr), sog(obtenu, og.ptr);
    // The count goes up only when a text differs, and just the first ten are printed; the final
    // check still fails on the full total.
    if ((sa != so || sag != sog) && ++ecarts <= 10) {
      ADD_FAILURE() << std::hexfloat << x << ": " << so << " for " << sa << ", " << sog << " for "
                    << sag;
    }
  }
  EXPECT_EQ(ecarts, 0);
}

TEST(EcrireReel, ToutesLesPrecisionsCommeLaBibliotheque) {
  const std::vector<double> v = Valeurs();
  int ecarts = 0;
  // One value in seven, as each is written at six precisions. 17 digits are enough to tell any two
  // doubles apart; 40 asks for the digits of the exact binary value.
  for (std::size_t i = 0; i < v.size(); i += 7) {
    for (const int p : {1, 2, 6, 16, 17, 40}) {
      char attendu[400], obtenu[400];
      const auto a =
          std::to_chars(attendu, attendu + sizeof attendu, v[i], std::chars_format::general, p);
      const auto o = EcrireReel(obtenu, obtenu + sizeof obtenu, v[i], p);
      const std::string sa(attendu, a.ptr), so(obtenu, o.ptr);
      if (sa != so && ++ecarts <= 10) ADD_FAILURE() << "%." << p << "g: " << so << " for " << sa;
    }
  }
  EXPECT_EQ(ecarts, 0);
}

TEST(MemesBits, CommeLaBibliotheque) {
  using Octets = std::array<unsigned char, sizeof(long double)>;
  std::mt19937_64 g(7);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t b = g();
    const double d = std::bit_cast<double>(b);
    // Compared as integers, since random bits include NaNs, which never equal themselves.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(MemesBits<double>(b)), b);
    ASSERT_EQ(MemesBits<std::uint64_t>(d), b);
    ASSERT_EQ(MemesBits<std::int64_t>(d), std::bit_cast<std::int64_t>(d));
    const auto b32 = static_cast<std::uint32_t>(b);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(MemesBits<float>(b32)), b32);
    ASSERT_EQ(MemesBits<std::uint32_t>(std::bit_cast<float>(b32)), b32);
    // A long double's ten bytes of value (the rest is padding), both ways.
    const long double l = static_cast<long double>(d) * 0.3L;
    // The product with 0.3L generally fills the significand bits below a double's 53, so the low
    // bytes are tested too.
    const Octets ol = MemesBits<Octets>(l), sl = std::bit_cast<Octets>(l);
    ASSERT_EQ(std::memcmp(ol.data(), sl.data(), 10), 0);
    // The way back starts from the library's bytes, so an error in the first direction cannot
    // cancel out in the second.
    const Octets retour = std::bit_cast<Octets>(MemesBits<long double>(sl));
    ASSERT_EQ(std::memcmp(retour.data(), sl.data(), 10), 0);
  }
}

#endif

}  // namespace
