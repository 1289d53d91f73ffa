// The program-wide generator: seed = seed * 134775813 + 1 (mod 2^32), from 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "particles/hasard.h"

namespace {

// The seeds of the first six draws from 0, worked out by hand from the
// recurrence, with the integer draws below 100 and 1000 (upper half of
// seed * n).
struct Tirage {
  std::uint32_t graine;
  int sur_100;
  int sur_1000;
};
const Tirage premiers[] = {
    {1u, 0, 0},
    {134775814u, 3, 31},
    {3698175007u, 86, 861},
    {870078620u, 20, 202},
    {1172187917u, 27, 272},
    {2884733762u, 67, 671},
};

TEST(Hasard, PremiersTiragesEntiers) {
  Generateur g;
  for (const Tirage& t : premiers) {
    EXPECT_EQ(g.Hasard(100), t.sur_100);
    EXPECT_EQ(g.graine_hasard, t.graine);
  }
  Generateur h;
  for (const Tirage& t : premiers) EXPECT_EQ(h.Hasard(1000), t.sur_1000);
}

TEST(Hasard, PremiersTiragesReels) {
  Generateur g;
  for (const Tirage& t : premiers) {
    // seed / 2^32, exact in every floating type.
    EXPECT_EQ(g.HasardReel(), Etendu(t.graine) / Etendu(0x1p32));
  }
}

TEST(Hasard, EntiersEtReelsPuisentDansLaMemeSuite) {
  Generateur g;
  EXPECT_EQ(g.Hasard(100), 0);
  EXPECT_EQ(g.HasardReel(), Etendu(134775814) / Etendu(0x1p32));
  EXPECT_EQ(g.Hasard(100), 86);
  EXPECT_EQ(g.graine_hasard, 3698175007u);
}

TEST(Hasard, LaPlusGrandeGraineResteSousLaBorne) {
  // 1298181734 is the seed whose successor is 2^32 - 1, the largest there is:
  // the integer draw is then n - 1 and the real draw stays below 1.
  Generateur g;
  for (int n : {1, 2, 7, 100, 5000, 2147483647}) {
    g.graine_hasard = 1298181734u;
    EXPECT_EQ(g.Hasard(n), n - 1) << n;
    EXPECT_EQ(g.graine_hasard, 0xffffffffu);
  }
  g.graine_hasard = 1298181734u;
  EXPECT_EQ(g.HasardReel(), Etendu(4294967295u) / Etendu(0x1p32));
  EXPECT_LT(Etendu(4294967295u) / Etendu(0x1p32), 1);
}

}  // namespace
