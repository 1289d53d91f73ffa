/*
 * Checks the water jet: a droplet waits on a counter, flies until it is back at y = 0 or below,
 * dries by losing its blue, then waits again with a new counter. Tests of the whole pool go
 * through the menu and Ticks; tests of one droplet set its state by hand and call Animer or
 * InitVol. Random values come from the one generator in the Monde, so what a droplet gets depends
 * on the number and order of the draws before it.
 */
#include <cmath>
#include <vector>

#include "programme_complet.h"

namespace {

using JetDeau = ProgrammeComplet;

// Flies a launched droplet until it lands; returns the number of flight ticks.
int TicksDeVol(CparticuleJetEau& g, Monde& m) {
  int n = 0;
  // The cap ends the loop for a droplet that never lands; one that is not in flight gives 0.
  while (g.etat == libelle::vol && n < 1000) {
    g.Animer(m);
    ++n;
  }
  return n;
}

TEST_F(JetDeau, CompteursDesDixPremieresGouttesEtDesDepartsImmediats) {
  const int attendus[10] = {47, 42, 29, 14, 14, 95, 87, 54, 14, 19};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.tab_jeteau[i].compteur, attendus[i]) << i;
  int zeros = 0, uns = 0;
  for (const auto& g : m.tab_jeteau) {
    zeros += g.compteur == 0;
    uns += g.compteur == 1;
  }
  // Counters of 0 and 1 both leave on the first tick, which makes the 19 + 8 = 27 departures of
  // the next test.
  EXPECT_EQ(zeros, 19);
  EXPECT_EQ(uns, 8);
}

TEST_F(JetDeau, PremierTickApresF1LanceVingtSeptGouttesSansLesDessiner) {
  // Read before the first tick, while the counters still have their starting values. Both lists
  // are filled in index order, so they can be compared directly.
  std::vector<int> pretes;
  for (int i = 0; i < Monde::taille_jeteau; ++i) {
    if (m.tab_jeteau[i].compteur <= 1) pretes.push_back(i);
  }
  p.Jetdeau_menuClick();
  Ticks(1);

  std::vector<int> parties;
  for (int i = 0; i < Monde::taille_jeteau; ++i) {
    if (m.tab_jeteau[i].etat == libelle::vol) parties.push_back(i);
  }
  EXPECT_EQ(parties.size(), 27u);
  EXPECT_EQ(parties, pretes);
  ASSERT_FALSE(parties.empty());
  EXPECT_EQ(parties.front(), 17);
  // Launch values are taken, but nothing is drawn before the first flight step.
  EXPECT_EQ(f.Allumes(), PixelsDeCouleur(gris_axes));

  const CparticuleJetEau& g = m.tab_jeteau[17];
  EXPECT_EQ(g.bleu, 254);
  EXPECT_NEAR(g.vx, 11.77388, 5e-6);
  EXPECT_NEAR(g.vy, 10.40441, 5e-6);
  EXPECT_NEAR(g.vz, 10.74904, 5e-6);

  // Tick 1 only launched it, so these are 24 flight steps. With its vy of 10.40441 the droplet is
  // then at y = -3.7, and the 25th step takes it to 12.9.
  Ticks(24);
  EXPECT_EQ(g.etat, libelle::vol);
  EXPECT_LT(g.y, 0);
  Ticks(1);
  EXPECT_EQ(g.etat, libelle::sechage);
  EXPECT_GE(g.y, 0);
}

TEST_F(JetDeau, DepartSurLeTickOuLeCompteurEstEpuise) {
  struct Cas {
    int compteur, tick_du_depart;
  };
  // The departure tick equals the counter, but is at least 1.
  for (const Cas c : {Cas{0, 1}, Cas{1, 1}, Cas{2, 2}, Cas{99, 99}}) {
    CparticuleJetEau g;
    g.compteur = c.compteur;
    const int pens = f.pens;
    int tick = 0;
    while (g.etat == libelle::attente && tick < 200) {
      g.Animer(m);
      ++tick;
    }
    EXPECT_EQ(tick, c.tick_du_depart) << c.compteur;
    EXPECT_EQ(f.pens, pens) << "waiting draws nothing";
  }
}

TEST_F(JetDeau, ValeursDeDepartDansLOrdreDesTirages) {
  // Three different values, so that a mix-up between axes would show.
  Parametres(3, -7, 12);
  CparticuleJetEau g;
  const std::uint32_t graine = m.hasard.graine_hasard;
  g.InitVol(m);
  const std::uint32_t apres = m.hasard.graine_hasard;

  // Rewinds the generator to replay the draws of InitVol. They share one sequence, so blue, vx, vy
  // and vz must be drawn here in that same order.
  m.hasard.graine_hasard = graine;
  EXPECT_EQ(g.bleu, m.Hasard(55) + 200);
  EXPECT_EQ(g.vx, static_cast<double>(2 * m.HasardReel() + 3));
  EXPECT_EQ(g.vy, static_cast<double>(2 * m.HasardReel() - 7));
  EXPECT_EQ(g.vz, static_cast<double>(2 * m.HasardReel() + 12));
  EXPECT_EQ(m.hasard.graine_hasard, apres) << "four draws, no more";

  EXPECT_EQ(g.taille, 2);
  EXPECT_EQ(g.rouge, 0);
  EXPECT_EQ(g.vert, 0);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_EQ(g.z, 0);
  EXPECT_EQ(g.ax, 0);
  EXPECT_EQ(g.ay, 0.3);
  EXPECT_EQ(g.az, 0);
}

TEST_F(JetDeau, AvecLePresetChaqueGoutteAtterritEntreLe24eEtLe27eTickDeVol) {
  p.Jetdeau_menuClick();
  int plus_court = 1000, plus_long = 0;
  for (int i = 0; i < 500; ++i) {
    CparticuleJetEau g;
    g.etat = libelle::vol;
    g.InitVol(m);
    for (double v : {g.vx, g.vy, g.vz}) {
      EXPECT_GE(v, 10);
      EXPECT_LT(v, 12);
    }
    // The first step is made apart to see ay go from 0.3 to 0.36, hence the 1 added to the count
    // below.
    g.Animer(m);
    EXPECT_EQ(g.ay, 0.36);
    const int n = 1 + TicksDeVol(g, m);
    plus_court = std::min(plus_court, n);
    plus_long = std::max(plus_long, n);
  }
  EXPECT_GE(plus_court, 24);
  EXPECT_LE(plus_long, 27);

  // The two ends: a vertical speed of 10, and the highest below 12 that the
  // generator can give.
  struct Cas {
    double vy;
    int ticks;
  };
  // From 10, the droplet is at y = -9.2 after 23 steps and at 6 after 24. From just under 12, it
  // is at about -10.1 after 26 and 8.6 after 27.
  for (const Cas c : {Cas{10, 24}, Cas{static_cast<double>(2 * (1 - Etendu(0x1p-32)) + 10), 27}}) {
    CparticuleJetEau g;
    g.etat = libelle::vol;
    g.InitVol(m);
    g.vy = c.vy;
    EXPECT_EQ(TicksDeVol(g, m), c.ticks) << c.vy;
  }
}

TEST_F(JetDeau, LePasDeVolArrondiUneSeuleFoisDepuisLaPrecisionEtendue) {
  // 1 + (2^-53 + 2^-105): extended precision keeps 1 + 2^-53, a tie that
  // rounds to 1; a sum in doubles would round up to 1 + 2^-52.
  CparticuleJetEau g;
  g.etat = libelle::vol;
  g.taille = 2;
  g.x = g.z = 1;
  // The two bits are 52 places apart, so a double holds this speed exactly and the only rounding
  // is that of the step.
  g.vx = g.vz = 0x1p-53 + 0x1p-105;
  // High enough for the droplet to stay in flight.
  g.y = -100;
  g.Animer(m);
  EXPECT_EQ(g.x, 1.0);
  EXPECT_EQ(g.z, 1.0);
}

TEST_F(JetDeau, UnJetTropBasAtterritAuPremierTickDeVolLaOuLePasLAPose) {
  Parametres(10, -2, 10);  // vy in [-2, 0)
  for (int i = 0; i < 20; ++i) {
    CparticuleJetEau g;
    g.etat = libelle::vol;
    g.InitVol(m);
    const double vx = g.vx, vy = g.vy, vz = g.vz;
    const int pens = f.pens;
    g.Animer(m);
    EXPECT_EQ(g.etat, libelle::sechage);
    EXPECT_EQ(f.pens, pens + 2) << "erased, then drawn on the landing tick";
    EXPECT_EQ(g.x, vx);
    // The step takes 0.36 from vy, then the new vy from a y of 0; with vy = -2 the droplet lands
    // at 2.36.
    EXPECT_DOUBLE_EQ(g.y, 0.36 - vy);
    EXPECT_EQ(g.z, vz);
  }

  // The limit is a vertical speed of 0.36 at launch.
  struct Cas {
    double vy;
    bool atterrit;
  };
  // 0.36 leaves y at exactly 0, which counts as landed; 0.37 leaves it at -0.01, still in flight.
  for (const Cas c : {Cas{0.36, true}, Cas{0.37, false}}) {
    CparticuleJetEau g;
    g.etat = libelle::vol;
    g.InitVol(m);
    g.vy = c.vy;
    g.Animer(m);
    EXPECT_EQ(g.etat == libelle::sechage, c.atterrit) << c.vy;
  }
}

TEST_F(JetDeau, SechageDe20A26TicksEtPlusDessineeQuandElleSEteint) {
  struct Cas {
    int bleu, ticks;
  };
  // Blue loses 10 a tick and stops at 0: 200 takes 20 ticks, 201 has 1 left after 20 and needs one
  // more, and 254 has 4 left after 25.
  for (const Cas c : {Cas{200, 20}, Cas{201, 21}, Cas{254, 26}}) {
    f.Repaint();
    CparticuleJetEau g;
    g.etat = libelle::sechage;
    g.taille = 2;
    g.bleu = c.bleu;
    g.x = 30;
    g.y = 0;
    const int X = m.origine_3D.x + 30, Y = m.origine_3D.y;
    int ticks = 0;
    while (g.etat == libelle::sechage && ticks < 100) {
      const int pens = f.pens;
      g.Animer(m);
      ++ticks;
      if (g.etat == libelle::sechage) {
        EXPECT_EQ(f.pens, pens + 2);
        EXPECT_EQ(f.Pixel(X, Y), Raster::Argb(65536 * g.bleu));
        EXPECT_EQ(g.x, 30) << "a drying droplet does not move";
      } else {
        EXPECT_EQ(f.pens, pens + 1) << "erased only";
        EXPECT_EQ(f.Pixel(X, Y), FenetreMemoire::noir);
      }
    }
    EXPECT_EQ(ticks, c.ticks) << c.bleu;
    EXPECT_EQ(g.etat, libelle::attente);
    // A dried droplet goes back to waiting with a new counter in the same range as at the start.
    EXPECT_GE(g.compteur, 0);
    EXPECT_LE(g.compteur, 99);
  }
}

TEST_F(JetDeau, LePremierPasDeVolNoircitLeCroisementDesAxesDeChaqueVue) {
  p.Vues2D_menuClick();
  p.Jetdeau_menuClick();
  const std::uint32_t gris = Raster::Argb(gris_axes);
  const Origine vues[4] = {m.origine_3D, m.origine_XY, m.origine_XZ, m.origine_YZ};
  Ticks(1);
  for (const Origine& o : vues) EXPECT_EQ(f.Pixel(o.x, o.y), gris);
  // The first tick only launches. On the second, each launched droplet is erased in black at its
  // starting point, which falls on the origin of all four views, before it is drawn further on.
  Ticks(1);
  for (const Origine& o : vues) {
    EXPECT_EQ(f.Pixel(o.x, o.y), FenetreMemoire::noir) << o.x << "," << o.y;
    EXPECT_EQ(f.Pixel(o.x + 60, o.y), gris) << "the rest of the X axis stays";
  }
}

TEST_F(JetDeau, ChangerDAnimationGeleLeJetQuiReprendEnsuite) {
  p.Jetdeau_menuClick();
  Ticks(30);
  // A copy of the whole pool, to be compared with it after the volcano's ticks.
  const std::vector<CparticuleJetEau> gele = m.tab_jeteau;

  p.Volcan_menuClick();
  Ticks(40);
  for (int i = 0; i < Monde::taille_jeteau; ++i) {
    const CparticuleJetEau& a = gele[i];
    const CparticuleJetEau& b = m.tab_jeteau[i];
    ASSERT_TRUE(a.etat == b.etat && a.compteur == b.compteur && a.x == b.x && a.y == b.y &&
                a.z == b.z && a.vy == b.vy && a.ay == b.ay && a.bleu == b.bleu)
        << i;
  }
  EXPECT_EQ(PixelsOu(Bleus), 0) << "no droplet drawn while the volcano runs";
  EXPECT_GT(PixelsOu(Rouges), 0);

  // Back to the water jet: a droplet in flight goes on with its next step.
  int i = 0;
  while (m.tab_jeteau[i].etat != libelle::vol) ++i;
  // The next step is played on a copy, and the pool's own droplet must then reach the same place,
  // speed and state.
  CparticuleJetEau suite = gele[i];
  suite.Voler(m);
  p.Jetdeau_menuClick();
  Ticks(1);
  EXPECT_EQ(m.tab_jeteau[i].x, suite.x);
  EXPECT_EQ(m.tab_jeteau[i].y, suite.y);
  EXPECT_EQ(m.tab_jeteau[i].vy, suite.vy);
  EXPECT_EQ(m.tab_jeteau[i].etat, suite.etat);
}

}  // namespace
