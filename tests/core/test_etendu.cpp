// The software extended type against the x87's long double, bit for bit: the
// ten bytes of every result must be the hardware's. On x86 only; elsewhere the
// table of results recorded on x86 stands in for the hardware.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calcul/etendu.h"
#include "calcul/etendu_logiciel.h"
#include "particles/Volcan.h"
#include "particles/feux.h"
#include "particles/jetdeau.h"
#include "particles/tornade.h"
#include "views/Outils.h"

namespace {

using E = EtenduLogiciel;

constexpr bool x87 = std::numeric_limits<long double>::digits == 64;

struct Bits {
  std::uint16_t se;
  std::uint64_t m;
  bool operator==(const Bits&) const = default;
};

Bits BitsDe(E e) {
  return {e.SigneExposant(), e.Mantisse()};
}

Bits BitsDe(long double v) {
  Bits b{};
  std::memcpy(&b.m, &v, sizeof b.m);
  std::memcpy(&b.se, reinterpret_cast<const char*>(&v) + 8, sizeof b.se);
  return b;
}

long double Materiel(Bits b) {
  long double v = 0;
  std::memcpy(&v, &b.m, sizeof b.m);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.se, sizeof b.se);
  return v;
}

E Logiciel(Bits b) {
  return E::DeBits(b.se, b.m);
}

std::string Texte(Bits b) {
  char s[40];
  std::snprintf(s, sizeof s, "%04x:%016llx", b.se, static_cast<unsigned long long>(b.m));
  return s;
}

void PrintTo(const Bits& b, std::ostream* os) {
  *os << Texte(b);
}

bool EstNaN(Bits b) {
  return (b.se & 0x7FFF) == 0x7FFF && (b.m << 1) != 0;
}

// Operands ten bytes at a time: random, awkward, and the scene's own kinds of
// values. Only the encodings the operations themselves produce (the integer
// bit set exactly when the exponent is not zero).
class Operandes {
 public:
  explicit Operandes(std::uint64_t graine) : g_(graine) {}

  Bits Un() {
    switch (g_() % 10) {
      case 0:
      case 1:
      case 2:
        return Normal(16383 + Entre(-40, 40), g_());
      case 3:
        return Normal(Entre(1, 0x7FFE), g_());
      case 4:  // subnormals and the smallest normals
        return Encoder(g_() & 1, Entre(0, 70), g_() >> Entre(0, 63));
      case 5:  // few significant bits: exact results and ties
        return Normal(16383 + Entre(-70, 70), PeuDeBits());
      case 6:
        return BitsDe(static_cast<long double>(Double()));
      case 7:
        return BitsDe(static_cast<long double>(Entre(-25, 25)) / Entre(1, 4));
      case 8:
        return BitsDe(static_cast<long double>(static_cast<std::uint32_t>(g_())) / 4294967296.0L);
      default:
        return Special();
    }
  }

  // A second operand near the first: the same or a near exponent (long
  // carries, cancellations), or the exponent that takes a product or a
  // quotient to the edges of the range.
  Bits Partenaire(Bits a) {
    const int xa = a.se & 0x7FFF;
    const auto s = static_cast<std::uint16_t>(g_() & 0x8000);
    switch (g_() % 6) {
      case 0:
        return Normal(xa + Entre(-3, 3), g_(), s);
      case 1: {
        Bits b = a;
        b.m ^= g_() >> Entre(0, 63) >> 1;  // the low bits changed
        b.se ^= s;
        return Valide(b);
      }
      case 2:
        return Normal(xa + Entre(-70, 70), PeuDeBits(), s);
      case 3:
        return Normal(16383 * 2 - xa + Entre(-66, 4), g_(), s);  // product at the edges
      case 4:
        return Normal(xa - 16383 + Entre(-4, 66) * (g_() & 1 ? 1 : -1), g_(), s);
      default:
        return Un();
    }
  }

  double Double() {
    if (g_() % 4 == 0) {
      double d;
      const std::uint64_t bits = g_();
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    return std::ldexp(static_cast<double>(static_cast<std::int64_t>(g_() >> 11)), Entre(-60, 0));
  }

  int Entre(int bas, int haut) {
    return bas + static_cast<int>(g_() % static_cast<std::uint64_t>(haut - bas + 1));
  }
  std::uint64_t Suivant() { return g_(); }

 private:
  std::uint64_t PeuDeBits() {
    const int n = Entre(1, 64);  // the bits kept, from the top
    return (g_() | (std::uint64_t{1} << 63)) & ~((~std::uint64_t{0} >> 1) >> (n - 1));
  }

  static Bits Encoder(bool negatif, int x, std::uint64_t m) {
    return Valide({static_cast<std::uint16_t>((negatif ? 0x8000 : 0) | x), m});
  }

  Bits Normal(int x, std::uint64_t m, std::uint16_t s = 0) {
    if (x < 1) x = 1;
    if (x > 0x7FFE) x = 0x7FFE;
    return {static_cast<std::uint16_t>(s | x | (g_() & 0x8000)), m | (std::uint64_t{1} << 63)};
  }

  // The canonical encoding of the same exponent and significand.
  static Bits Valide(Bits b) {
    const int x = b.se & 0x7FFF;
    if (x == 0) {
      b.m &= ~(std::uint64_t{1} << 63);
    } else {
      b.m |= std::uint64_t{1} << 63;
    }
    return b;
  }

  Bits Special() {
    static const Bits speciaux[] = {
        {0x0000, 0},                   // +0
        {0x8000, 0},                   // -0
        {0x7FFF, 0x8000000000000000},  // +infinity
        {0xFFFF, 0x8000000000000000},  // -infinity
        {0x7FFF, 0xC000000000000000},  // quiet NaN
        {0xFFFF, 0xC000000000000000},  // the indefinite
        {0x7FFF, 0xC000000000001234},  // quiet NaN with a payload
        {0x7FFF, 0x8000000000000001},  // signalling NaNs
        {0xFFFF, 0xA000000000000000},  //
        {0x0000, 1},                   // smallest subnormal
        {0x0000, 0x7FFFFFFFFFFFFFFF},  // largest subnormal
        {0x0001, 0x8000000000000000},  // smallest normal
        {0x7FFE, 0xFFFFFFFFFFFFFFFF},  // largest finite
        {0x3FFF, 0x8000000000000000},  // 1
        {0x3FFF, 0x8000000000000001},  // 1 + ulp
        {0x3FFE, 0xFFFFFFFFFFFFFFFF},  // 1 - ulp / 2
        {0x4000, 0xC000000000000000},  // 3
        {0x403E, 0xC000000000000000},  // 1.5 * 2^63
        {0x3BFF, 0x8000000000000000},  // 2^-1024, below the doubles' normals
        {0x43FE, 0xFFFFFFFFFFFFF800},  // the largest double
        {0x43FE, 0xFFFFFFFFFFFFFC00},  // halfway from it to 2^1024
    };
    Bits b = speciaux[g_() % std::size(speciaux)];
    if (g_() & 1) b.se ^= 0x8000;
    return b;
  }

  std::mt19937_64 g_;
};

// The number of random pairs: a few seconds in the normal suite;
// VORLANE_ETENDU_TIRAGES asks for more (the etendu-long preset).
std::uint64_t NombreDeTirages() {
  if (const char* n = std::getenv("VORLANE_ETENDU_TIRAGES")) return std::strtoull(n, nullptr, 10);
  return 2'000'000;
}

std::uint64_t Graine() {
  if (const char* n = std::getenv("VORLANE_ETENDU_GRAINE")) return std::strtoull(n, nullptr, 10);
  return 20261215;
}

using OperationMaterielle = long double (*)(long double, long double);
using OperationLogicielle = E (*)(E, E);

struct Operation {
  const char* nom;
  OperationMaterielle materiel;
  OperationLogicielle logiciel;
};

const Operation operations[] = {
    {"+", [](long double a, long double b) { return a + b; }, [](E a, E b) { return a + b; }},
    {"-", [](long double a, long double b) { return a - b; }, [](E a, E b) { return a - b; }},
    {"*", [](long double a, long double b) { return a * b; }, [](E a, E b) { return a * b; }},
    {"/", [](long double a, long double b) { return a / b; }, [](E a, E b) { return a / b; }},
};

// Compares every operation on one pair of operands and counts the results
// that differ, reporting the first few.
class Comparaison : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x87) GTEST_SKIP() << "long double is not the x87 extended format here";
  }

  void Paire(Bits a, Bits b) {
    const long double ha = Materiel(a), hb = Materiel(b);
    const E sa = Logiciel(a), sb = Logiciel(b);
    for (const Operation& op : operations) {
      const Bits attendu = BitsDe(op.materiel(ha, hb)), obtenu = BitsDe(op.logiciel(sa, sb));
      // Two NaNs that differ only in sign: the x87 manuals leave the sign of
      // the result open.
      const bool nans_jumeaux =
          EstNaN(a) && EstNaN(b) && (a.m | (1ull << 62)) == (b.m | (1ull << 62));
      if (nans_jumeaux ? attendu.m != obtenu.m : attendu != obtenu) {
        Ecart(std::string(op.nom), a, b, attendu, obtenu);
      }
    }
    Comparer(a, b, ha, hb, sa, sb);
  }

  void Comparer(Bits a, Bits b, long double ha, long double hb, E sa, E sb) {
    const int attendu = (ha < hb) | (ha <= hb) << 1 | (ha == hb) << 2 | (ha != hb) << 3 |
                        (ha > hb) << 4 | (ha >= hb) << 5;
    const int obtenu = (sa < sb) | (sa <= sb) << 1 | (sa == sb) << 2 | (sa != sb) << 3 |
                       (sa > sb) << 4 | (sa >= sb) << 5;
    if (attendu != obtenu)
      Ecart("comparisons", a, b, {0, std::uint64_t(attendu)}, {0, std::uint64_t(obtenu)});
  }

  void Seul(Bits a) {
    const long double ha = Materiel(a);
    const E sa = Logiciel(a);
    Verifier("sqrt", a, BitsDe(std::sqrt(ha)), BitsDe(sqrt(sa)));
    Verifier("-", a, BitsDe(-ha), BitsDe(-sa));
    Verifier("double", a, Bits{0, Octets(static_cast<double>(ha))},
             Bits{0, Octets(static_cast<double>(sa))});
    Verifier("float", a, Bits{0, Octets(static_cast<float>(ha))},
             Bits{0, Octets(static_cast<float>(sa))});
    if (std::isfinite(ha) && std::fabs(ha) < 0x1p63L) {
      Verifier("int64", a, Bits{0, std::uint64_t(static_cast<std::int64_t>(ha))},
               Bits{0, std::uint64_t(static_cast<std::int64_t>(sa))});
    }
    if (std::isfinite(ha) && std::fabs(ha) < 0x1p31L) {
      Verifier("int32", a, Bits{0, std::uint64_t(static_cast<std::int32_t>(ha))},
               Bits{0, std::uint64_t(static_cast<std::int32_t>(sa))});
    }
  }

  void Verifier(const char* nom, Bits a, Bits attendu, Bits obtenu) {
    if (attendu != obtenu) Ecart(nom, a, {}, attendu, obtenu);
  }

  static std::uint64_t Octets(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  }
  static std::uint64_t Octets(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  }

  void Ecart(const std::string& op, Bits a, Bits b, Bits attendu, Bits obtenu) {
    if (++ecarts <= 10) {
      ADD_FAILURE() << op << " of " << Texte(a) << " and " << Texte(b) << ": hardware "
                    << Texte(attendu) << ", software " << Texte(obtenu);
    }
  }

  void TearDown() override { EXPECT_EQ(ecarts, 0u) << "results that differ"; }

  std::uint64_t ecarts = 0;
};

TEST_F(Comparaison, OperandesAuHasard) {
  Operandes o(Graine());
  const std::uint64_t n = NombreDeTirages();
  for (std::uint64_t i = 0; i < n; ++i) {
    const Bits a = o.Un();
    const Bits b = o.Suivant() & 1 ? o.Partenaire(a) : o.Un();
    Paire(a, b);
    Seul(a);
  }
}

// Every awkward operand against every other.
TEST_F(Comparaison, CasDifficilesDeuxADeux) {
  Operandes o(1);
  std::vector<Bits> cas;
  for (int i = 0; i < 400; ++i) cas.push_back(o.Un());
  const Bits choisis[] = {
      {0x3FBF, 0x8000000000000000},  // 2^-64: a tie against 1
      {0x3FBF, 0xC000000000000000},  // 1.5 * 2^-64: above the tie
      {0x3FBE, 0x8000000000000000},  // 2^-65
      {0x3FFF, 0x8000000000000003},  // 1 + 3 ulp
      {0x0000, 0x4000000000000000},  // a subnormal
      {0x3FFF, 0xB504F333F9DE6484},  // near sqrt(2)
      {0x400B, 0x9920000000000000},  // 4900
      {0x400B, 0x991FFFFFFFFFFFFF},  // just below 4900
      {0x4005, 0x8C00000000000000},  // 70
  };
  for (Bits b : choisis) {
    cas.push_back(b);
    b.se ^= 0x8000;
    cas.push_back(b);
  }
  for (Bits a : cas) {
    Seul(a);
    for (Bits b : cas) Paire(a, b);
  }
}

TEST_F(Comparaison, DesEntiersEtDesDoubles) {
  Operandes o(Graine() + 1);
  const std::int64_t entiers[] = {0,         1,         -1,        25,        -25,
                                  INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, 1ll << 53 | 1};
  for (std::int64_t n : entiers) {
    EXPECT_EQ(BitsDe(E(n)), BitsDe(static_cast<long double>(n))) << n;
    const auto n32 = static_cast<std::int32_t>(n);
    EXPECT_EQ(BitsDe(E(n32)), BitsDe(static_cast<long double>(n32))) << n32;
    const auto u32 = static_cast<std::uint32_t>(n);
    EXPECT_EQ(BitsDe(E(u32)), BitsDe(static_cast<long double>(u32))) << u32;
  }
  for (int i = 0; i < 200000; ++i) {
    const double d = o.Double();
    ASSERT_EQ(BitsDe(E(d)), BitsDe(static_cast<long double>(d))) << d;
    const auto n = static_cast<std::int64_t>(o.Suivant()) >> o.Entre(0, 63);
    ASSERT_EQ(BitsDe(E(n)), BitsDe(static_cast<long double>(n))) << n;
    const auto f = static_cast<float>(d);
    ASSERT_EQ(BitsDe(E(f)), BitsDe(static_cast<long double>(f))) << f;
  }
  // A signalling NaN double comes in quiet.
  volatile double sn = std::numeric_limits<double>::signaling_NaN();
  EXPECT_EQ(BitsDe(E(sn)), BitsDe(static_cast<long double>(sn)));
}

// The expressions of the scene with the values it meets: launch parameters
// -25..25, random reals (a 32-bit draw over 2^32), coordinates of a few
// hundred pixels, the rounding to a window coordinate.
TEST_F(Comparaison, ExpressionsDeLaScene) {
  Operandes o(Graine() + 2);
  const long double decalage = 0x1.8p63L;
  const E decalage_logiciel = 0x1.8p63;
  for (int i = 0; i < 200000; ++i) {
    const long double hr =
        static_cast<long double>(static_cast<std::uint32_t>(o.Suivant())) / 4294967296.0L;
    const E sr = Logiciel(BitsDe(hr));
    const int p = o.Entre(-25, 25);
    const double x =
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(o.Suivant() >> 11)), -44) - 300;
    const double v =
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(o.Suivant() >> 11)), -50) - 4;
    const long double hp = p;
    const E sp = p;
    auto memes = [&](const char* nom, long double h, E s) {
      Verifier(nom, BitsDe(hr), BitsDe(h), BitsDe(s));
    };
    memes("2 * r + p", 2 * hr + p, 2 * sr + p);
    memes("10 * (1 - 2 * r)", 10 * (1 - 2 * hr), 10 * (1 - 2 * sr));
    memes("px / 2 - r * px", hp / 2 - hr * hp, sp / 2 - sr * sp);
    memes("r * py + 3", hr * hp + 3, sr * sp + 3);
    memes("x + v", static_cast<long double>(x) + v, E(x) + v);
    memes("x - z / 2", x - static_cast<long double>(v) / 2, x - E(v) / 2);
    memes("z / 3 + y", static_cast<long double>(v) / 3 + x, E(v) / 3 + x);
    // Constant divisors take the reciprocal's way.
    memes("x / 360", static_cast<long double>(x) / 360, E(x) / 360);
    memes("x / 7", static_cast<long double>(x) / 7, E(x) / 7);
    memes("r / 10", hr / 10, sr / 10);
    memes("origine + x", p * 37 + static_cast<long double>(x), p * 37 + E(x));
    memes("arrondi", (x + decalage) - decalage, (E(x) + decalage_logiciel) - decalage_logiciel);
    const long double hd = static_cast<long double>(x) / 4 + 70;
    const E sd = E(x) / 4 + 70;
    memes("sqrt(d*d + d*d)", std::sqrt(hd * hd + hd * hd), sqrt(sd * sd + sd * sd));
    Verifier(">= 70", BitsDe(hd), {0, std::sqrt(hd * hd) >= 70}, {0, sqrt(sd * sd) >= 70});
  }
}

// Results recorded on x86, checked wherever the software type is built: on a
// processor without the x87 they stand in for the hardware.
struct Resultat {
  char op;
  Bits a, b, r;
};
const Resultat enregistres[] = {
    {'+',
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},  // 1 + 2^-64, a tie to even
    {'+',
     {0x3FFF, 0x8000000000000001},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000002}},  // 1 + ulp + 2^-64, a tie up
    {'+', {0x3FFB, 0xCCCCCCCCCCCCCCCD}, {0x3FFC, 0xCCCCCCCCCCCCD000}, {0x3FFD, 0x9999999999999B33}},
    {'+',
     {0xC000, 0xE000000000000000},
     {0x4000, 0xE000000000000000},
     {0x0000, 0x0000000000000000}},  // +0
    {'-',
     {0x3FFF, 0x8000000000000000},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF},
     {0x3FBF, 0x8000000000000000}},  // cancellation
    {'-', {0x4005, 0xF6E978D4FDF3B800}, {0x4001, 0xE800000000000000}, {0x4005, 0xE86978D4FDF3B800}},
    {'*', {0x3FFA, 0xF5C28F5C28F5C28F}, {0x4000, 0xC000000000000000}, {0x3FFC, 0xB851EB851EB851EB}},
    {'*', {0x4003, 0x8000000000000000}, {0x4000, 0xC90FDAA22168C235}, {0x4004, 0xC90FDAA22168C235}},
    {'*',
     {0x0001, 0x8000000000000000},
     {0x3FFE, 0xC000000000000000},
     {0x0000, 0x6000000000000000}},  // a subnormal result
    {'*',
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x4000, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},  // overflow
    {'*', {0x3FFB, 0xCCCCCCCCCCCCCCCD}, {0x3FFB, 0xCCCCCCCCCCCCCCCD}, {0x3FF8, 0xA3D70A3D70A3D70B}},
    {'/', {0x3FFF, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {'/', {0x4004, 0xC90FDAA22168C235}, {0x4007, 0xB400000000000000}, {0x3FFC, 0x8EFA351294E9C8AE}},
    {'/', {0xC001, 0xE000000000000000}, {0x4000, 0xC000000000000000}, {0xC000, 0x9555555555555555}},
    {'/',
     {0x0001, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x0000, 0x2AAAAAAAAAAAAAAB}},  // a subnormal result
    {'/',
     {0x3FFF, 0x8000000000000000},
     {0x0000, 0x0000000000000000},
     {0x7FFF, 0x8000000000000000}},  // infinity
    {'/',
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0xC000000000000000}},  // the indefinite
    {'/', {0x401E, 0xDC6DAC1F00000000}, {0x401F, 0x8000000000000000}, {0x3FFE, 0xDC6DAC1F00000000}},
    {'r', {0x4000, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x3FFF, 0xB504F333F9DE6484}},
    {'r',
     {0x400B, 0x991FFFFFFFFFFFFF},
     {0x0000, 0x0000000000000000},
     {0x4005, 0x8C00000000000000}},  // just below 4900
    {'r',
     {0x0000, 0x0000000000001235},
     {0x0000, 0x0000000000000000},
     {0x1FE6, 0xC119DBC7D9B8548B}},  // a subnormal
    {'r',
     {0xBFFF, 0x8000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0xC000000000000000}},  // the indefinite
    {'d',
     {0x3FFF, 0x8000000000000400},
     {0x0000, 0x0000000000000000},
     {0x3FFF, 0x8000000000000000}},  // 1 + 2^-53, a tie to even
    {'d',
     {0x3FFF, 0x8000000000000C00},
     {0x0000, 0x0000000000000000},
     {0x3FFF, 0x8000000000001000}},  // 1 + 3 * 2^-53, a tie up
    {'d',
     {0x3BCD, 0xC000000000000000},
     {0x0000, 0x0000000000000000},
     {0x3BCE, 0x8000000000000000}},  // a tie among the doubles' subnormals
    {'d',
     {0x43FE, 0xFFFFFFFFFFFFFC00},
     {0x0000, 0x0000000000000000},
     {0x7FFF, 0x8000000000000000}},  // rounds to infinity
};

TEST(Etendu, ResultatsEnregistresSurX86) {
  for (const Resultat& c : enregistres) {
    const E a = Logiciel(c.a), b = Logiciel(c.b);
    E r = a;
    switch (c.op) {
      case '+':
        r = a + b;
        break;
      case '-':
        r = a - b;
        break;
      case '*':
        r = a * b;
        break;
      case '/':
        r = a / b;
        break;
      case 'r':
        r = sqrt(a);
        break;
      case 'd':
        r = E(static_cast<double>(a));
        break;
    }
    EXPECT_EQ(BitsDe(r), c.r) << c.op << " " << Texte(c.a) << " " << Texte(c.b);
    if constexpr (x87) {
      const long double ha = Materiel(c.a), hb = Materiel(c.b);
      long double hr = ha;
      switch (c.op) {
        case '+':
          hr = ha + hb;
          break;
        case '-':
          hr = ha - hb;
          break;
        case '*':
          hr = ha * hb;
          break;
        case '/':
          hr = ha / hb;
          break;
        case 'r':
          hr = std::sqrt(ha);
          break;
        case 'd':
          hr = static_cast<double>(ha);
          break;
      }
      EXPECT_EQ(BitsDe(hr), c.r) << "recorded wrong: " << c.op << " " << Texte(c.a);
    }
  }
}

// The double sums the scene takes short cuts for where the extended type is
// computed with integers: wherever SommeExacteEnEtendu holds, the double sum
// is the extended one rounded to a double; and SommeEtendue,
// MoinsMoitieEtendue and TiersPlusEtendue give the extended expressions' doubles whatever the
// operands. Operands a few exponents apart on either side of the bound,
// cancellations, zeros of both signs, the smallest normals (sums among the
// subnormals), the largest (sums to infinity), subnormals, infinities, NaNs;
// and TiersPlusEtendue the same, with zeros of both signs over 3.
TEST(Etendu, LesSommesExactesDeDoubles) {
  std::mt19937_64 g(19);
  auto au_hasard = [&g](int exposant) {
    const std::uint64_t signe = g() & (std::uint64_t{1} << 63);
    const std::uint64_t mantisse = g() & ((std::uint64_t{1} << 52) - 1);
    return MemesBits<double>(signe | (static_cast<std::uint64_t>(exposant) << 52) | mantisse);
  };
  const double speciaux[] = {0.0,
                             -0.0,
                             4.9e-324,
                             -2.2e-308,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             1.0,
                             -3.5};
  int exactes = 0;
  for (int i = 0; i < 300'000; ++i) {
    const int genre = i % 6;
    const int ea = genre == 0   ? 1 + static_cast<int>(g() % 14)
                   : genre == 1 ? 0x7FE - static_cast<int>(g() % 14)
                                : 1010 + static_cast<int>(g() % 30);
    const double a = au_hasard(ea);
    double b = au_hasard(std::clamp(ea + static_cast<int>(g() % 27) - 13, 1, 0x7FE));
    if (genre == 3) b = -a + au_hasard(std::max(1, ea - static_cast<int>(g() % 12)));  // cancels
    if (genre == 4) b = speciaux[g() % std::size(speciaux)];
    if (genre == 5 && i % 2)
      b = static_cast<double>(static_cast<std::int32_t>(g()));  // a view's origin
    const std::uint64_t attendu = MemesBits<std::uint64_t>(static_cast<double>(E(a) + E(b)));
    if (SommeExacteEnEtendu(a, b)) {
      ++exactes;
      ASSERT_EQ(MemesBits<std::uint64_t>(a + b), attendu) << a << " + " << b;
    }
    ASSERT_EQ(MemesBits<std::uint64_t>(SommeEtendue(a, b)), attendu) << a << " + " << b;
    ASSERT_EQ(MemesBits<std::uint64_t>(MoinsMoitieEtendue(a, b)),
              MemesBits<std::uint64_t>(static_cast<double>(E(a) - E(b) / 2)))
        << a << " - " << b << " / 2";
    const double zero = i % 3 ? 0.0 : -0.0;
    for (const double z : {a, zero}) {
      ASSERT_EQ(MemesBits<std::uint64_t>(TiersPlusEtendue(z, b)),
                MemesBits<std::uint64_t>(static_cast<double>(E(z) / 3 + E(b))))
          << z << " / 3 + " << b;
    }
  }
  // Most pairs take the short cut, and some do not.
  EXPECT_GT(exactes, 100'000);
  EXPECT_LT(exactes, 290'000);
  EXPECT_FALSE(SommeExacteEnEtendu(1.0, 0x1p-11));
  EXPECT_TRUE(SommeExacteEnEtendu(1.0, 0x1p-10));
  EXPECT_FALSE(SommeExacteEnEtendu(4.9e-324, 0.0));
}

// The scene's constants, in whichever type the scene uses, are the extended
// values the literals give on x86.
TEST_F(Comparaison, ConstantesDeLaScene) {
  const long double angle = DegEnRad(8);
  const struct {
    const char* nom;
    Etendu valeur;
    long double attendu;
  } cas[] = {
      {"0.06", CparticuleJetEau::hausse_ay, 0.06L},
      {"0.06 (fireworks)", CparticuleFeux<GenreFeux::boule>::hausse_ay, 0.06L},
      {"0.05", CparticuleVolcan::hausse_ay, 0.05L},
      {"0.1", CparticuleVolcan::ay_alea, 0.1L},
      {"0.4", CparticuleVolcan::ay_depart, 0.4L},
      {"0.39", CparticuleTornade::vy_alea, 0.39L},
      {"cos 8 degrees", CparticuleTornade::cos_tour, std::cos(angle)},
      {"sin 8 degrees", CparticuleTornade::sin_tour, std::sin(angle)},
      {"pi", EtenduDeBits(0x4000, 0xC90FDAA22168C235), 3.1415926535897932385L},
  };
  for (const auto& c : cas) EXPECT_EQ(BitsDe(c.valeur), BitsDe(c.attendu)) << c.nom;
}

}  // namespace
