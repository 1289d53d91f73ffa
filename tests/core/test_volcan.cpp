/*
 * Follows a volcano's ember from its counter through flight and cooling back to a new wait. Some
 * tests run the whole program through its menu and Ticks, others drive a single ember with Lancee
 * and TicksDeVol. Both kinds share the Monde's generator, so replaying a launch means saving the
 * seed first. Launch speeds depend on the parameters, which are set or taken from the preset
 * before an ember is launched.
 */
#include <algorithm>
#include <cmath>

#include "programme_complet.h"

namespace {

using Volcan = ProgrammeComplet;

int TicksDeVol(CparticuleVolcan& b, Monde& m) {
  int n = 0;
  // The tick that ends the flight is counted, and the cap stops an ember that never lands.
  while (b.etat == libelle::vol && n < 1000) {
    b.Animer(m);
    ++n;
  }
  return n;
}

CparticuleVolcan Lancee(Monde& m) {
  CparticuleVolcan b;
  b.etat = libelle::vol;
  b.InitVol(m);
  return b;
}

TEST_F(Volcan, CompteursDuProgrammeCompletEtPremiereEruptionAu26eTick) {
  const int attendus[10] = {49, 40, 42, 49, 38, 41, 42, 35, 36, 37};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.tab_volcan[i].compteur, attendus[i]) << i;
  EXPECT_EQ(std::count_if(m.tab_volcan.begin(), m.tab_volcan.end(),
                          [](const CparticuleVolcan& b) { return b.compteur == 26; }),
            6);
  for (const auto& b : m.tab_volcan) {
    EXPECT_GE(b.compteur, 26);
    EXPECT_LE(b.compteur, 50);
  }

  const auto en_vol = [&] {
    return std::count_if(m.tab_volcan.begin(), m.tab_volcan.end(),
                         [](const CparticuleVolcan& b) { return b.etat == libelle::vol; });
  };
  p.Volcan_menuClick();
  // A counter of 26 runs out on the 26th tick, so the six embers that have it leave together; they
  // are first drawn on the 27th.
  Ticks(25);
  EXPECT_EQ(en_vol(), 0);
  Ticks(1);
  EXPECT_EQ(en_vol(), 6);
  EXPECT_EQ(PixelsOu(Rouges), 0) << "erupting takes launch values only";
  Ticks(1);
  EXPECT_GT(PixelsOu(Rouges), 0);
}

TEST_F(Volcan, ValeursDeDepartDansLOrdreDesTirages) {
  Parametres(7, 11, -3);
  CparticuleVolcan b;
  const std::uint32_t graine = m.hasard.graine_hasard;
  b.InitVol(m);
  const std::uint32_t apres = m.hasard.graine_hasard;

  m.hasard.graine_hasard = graine;
  EXPECT_EQ(b.taille, m.Hasard(5) + 1);
  EXPECT_EQ(b.rouge, m.Hasard(200) + 55);
  EXPECT_EQ(b.vx, static_cast<double>(Etendu(3.5) - m.HasardReel() * 7));
  EXPECT_EQ(b.vy, static_cast<double>(m.HasardReel() * 11 + 3));
  // vx and vz share the form p / 2 - r * p: a parameter of 7 gives 3.5 - 7r, and -3 gives -1.5 +
  // 3r.
  EXPECT_EQ(b.vz, static_cast<double>(Etendu(-1.5) + m.HasardReel() * 3));
  EXPECT_EQ(b.ay, static_cast<double>(Etendu(1) / 10 * m.HasardReel() + Etendu(4) / 10));
  EXPECT_EQ(m.hasard.graine_hasard, apres) << "six draws, no more";

  EXPECT_EQ(b.vert, 0);
  EXPECT_EQ(b.bleu, 0);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.z, 0);
  EXPECT_EQ(b.ax, 0);
  EXPECT_EQ(b.az, 0);
}

TEST_F(Volcan, AvecLePresetLesBraisesAtterrissentDu9eAu35eTickDeVol) {
  p.Volcan_menuClick();
  int plus_court = 1000, plus_long = 0;
  for (int i = 0; i < 1000; ++i) {
    CparticuleVolcan b = Lancee(m);
    EXPECT_GE(b.vy, 3);
    EXPECT_LT(b.vy, 18);
    EXPECT_GE(b.ay, 0.4);
    EXPECT_LT(b.ay, 0.5);
    EXPECT_GE(b.taille, 1);
    EXPECT_LE(b.taille, 5);
    EXPECT_GE(b.rouge, 55);
    EXPECT_LE(b.rouge, 254);
    const double ay = b.ay;
    b.Animer(m);
    EXPECT_DOUBLE_EQ(b.ay, ay + 0.05) << "the pull grows on the first flight tick";
    // The 1 is the tick already taken above to look at ay.
    const int n = 1 + TicksDeVol(b, m);
    plus_court = std::min(plus_court, n);
    plus_long = std::max(plus_long, n);
  }
  EXPECT_GE(plus_court, 9);
  EXPECT_LE(plus_long, 35);

  // The two ends, with the generator's extreme reals 0 and 1 - 2^-32: slowest
  // and most pulled, fastest and least pulled.
  constexpr Etendu r_max = 1 - Etendu(0x1p-32);
  struct Cas {
    double vy, ay;
    int ticks;
  };
  // The counts agree with adding 0.05 to the pull, taking the pull from the speed, then adding the
  // speed to the height, each tick. With vy = 3 and ay just under 0.5 the height is 24 - 18 - 6,
  // barely above 0, at tick 8 and -3.75 at tick 9. With vy near 18 and ay = 0.4 it is 17 at tick
  // 34 and -10.5 at tick 35.
  for (const Cas c : {Cas{3, static_cast<double>(Etendu(1) / 10 * r_max + Etendu(4) / 10), 9},
                      Cas{static_cast<double>(r_max * 15 + 3), 0.4, 35}}) {
    CparticuleVolcan b = Lancee(m);
    b.vy = c.vy;
    b.ay = c.ay;
    EXPECT_EQ(TicksDeVol(b, m), c.ticks) << c.vy;
  }
}

TEST_F(Volcan, LaDispersionHorizontaleSuitPx) {
  // px = 0: no horizontal speed at all; a negative px spreads like a positive one.
  struct Cas {
    int px;
    double min, max;
  };
  for (const Cas c : {Cas{0, 0, 0}, Cas{5, -2.5, 2.5}, Cas{-5, -2.5, 2.5}, Cas{-25, -12.5, 12.5}}) {
    Parametres(c.px, 15, 5);
    double bas = 1e9, haut = -1e9, somme = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
      const CparticuleVolcan b = Lancee(m);
      if (c.px == 0) {
        ASSERT_EQ(b.vx, 0.0);
        // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
        ASSERT_FALSE(std::signbit(b.vx));
      }
      bas = std::min(bas, b.vx);
      haut = std::max(haut, b.vx);
      somme += b.vx;
    }
    EXPECT_GE(bas, c.min) << c.px;
    EXPECT_LE(haut, c.max) << c.px;
    // The sample must also come near both ends, or too narrow a spread would pass: for px = 5 the
    // lowest vx must be within 0.1 of -2.5.
    EXPECT_NEAR(bas, c.min, 0.02 * std::abs(c.px) + 1e-12) << c.px;
    EXPECT_NEAR(haut, c.max, 0.02 * std::abs(c.px) + 1e-12) << c.px;
    EXPECT_NEAR(somme / n, 0, 0.05 * std::abs(c.px) + 1e-12) << c.px;
  }
  // The open end of the interval is on the side of -px / 2.
  Parametres(4, 15, 5);
  // A px of 4 gives 2 - 4r: r can be 0, which reaches 2, but stays below 1, so -2 is never
  // reached. With -4 the open end changes sides.
  for (int i = 0; i < 500; ++i) EXPECT_GT(Lancee(m).vx, -2);
  Parametres(-4, 15, 5);
  for (int i = 0; i < 500; ++i) EXPECT_LT(Lancee(m).vx, 2);
}

TEST_F(Volcan, UneBraiseDeTaille1NeLaissePasDeTrace) {
  p.Volcan_menuClick();
  for (int taille = 1; taille <= 5; ++taille) {
    f.Repaint();
    CparticuleVolcan b = Lancee(m);
    b.taille = taille;
    b.rouge = 200;
    // Five ticks end before the earliest landing, on the 9th, so the ember is still in flight when
    // the pixels are counted.
    for (int t = 0; t < 5; ++t) b.Animer(m);
    EXPECT_EQ(f.Allumes() > 0, taille >= 2) << taille;
  }
}

TEST_F(Volcan, RefroidissementDe6A26TicksEtPlusDessineeQuandElleSEteint) {
  struct Cas {
    int rouge, ticks;
  };
  // Red loses 10 a tick and the ember goes out once none is left: 60 reaches 0 on the 6th tick, 61
  // still has 1 then and needs a 7th, and 254 has 4 after 25.
  for (const Cas c : {Cas{55, 6}, Cas{60, 6}, Cas{61, 7}, Cas{254, 26}}) {
    f.Repaint();
    CparticuleVolcan b;
    b.etat = libelle::refroidissement;
    b.taille = 3;
    b.rouge = c.rouge;
    b.x = -40;
    b.z = 12;
    int ticks = 0;
    while (b.etat == libelle::refroidissement && ticks < 100) {
      const int pens = f.pens;
      b.Animer(m);
      ++ticks;
      // A tick that leaves the ember cooling takes two pens, to erase and to redraw; the last one
      // only erases.
      EXPECT_EQ(f.pens, pens + (b.etat == libelle::refroidissement ? 2 : 1));
      EXPECT_EQ(b.x, -40);
      EXPECT_EQ(b.z, 12);
    }
    EXPECT_EQ(ticks, c.ticks) << c.rouge;
    EXPECT_EQ(b.etat, libelle::attente);
    EXPECT_GE(b.compteur, 26);
    EXPECT_LE(b.compteur, 50);
    EXPECT_EQ(f.Allumes(), 0) << "the last fade leaves nothing";
  }
}

}  // namespace
