/*
 * Checks the fireworks, a ball and a willow, from waiting through climb, burst and drying to their
 * end. Some tests run the program through the fixture's menu clicks and Ticks, then read the
 * particle pools and the window's pixels and pens; others build single particles and call Animer
 * by hand. The burst point is kept in the Monde as centre_boule or centre_saule, from which the
 * sparks measure their distance. Ticks add up along a test, so changing one Ticks call shifts the
 * checks that follow it.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "programme_complet.h"

namespace {

using Feux = ProgrammeComplet;

// True when each particle of the pool is in the state etat; an empty pool passes too.
template <typename Pool>
bool TousDansLEtat(const Pool& pool, std::string_view etat) {
  return std::all_of(pool.begin(), pool.end(), [&](const auto& q) { return q.etat == etat; });
}

struct Montee {
  int ticks;        // climbing ticks, the bursting one included
  double y;         // where it burst
  double vy_avant;  // the upward speed before the bursting step
  double vy_apres;  // the one that made it burst
};

// Runs Animer until the rocket leaves the launch state. Both speeds are overwritten on each pass,
// so the ones returned belong to the bursting step. The cap of 1000 ticks ends the loop if a
// rocket never bursts.
template <typename Fusee>
Montee Monter(Fusee& f, Monde& monde) {
  Montee m{0, 0, 0, 0};
  while (f.etat == libelle::lancement && m.ticks < 1000) {
    m.vy_avant = f.vy;
    // The step's own arithmetic, since the burst replaces the velocity.
    m.vy_apres = f.vy - (f.ay + 0.06);
    f.Animer(monde);
    ++m.ticks;
  }
  // The burst leaves the particle where it is, so y is still the height of the burst.
  m.y = f.y;
  return m;
}

// What a re-arm leaves: a waiting, black particle with a counter of 10, which falls by 2 a tick
// and so gives five waiting ticks.
template <typename Pool>
bool Rearmees(const Pool& pool) {
  return std::all_of(pool.begin(), pool.end(), [](const auto& q) {
    return q.etat == libelle::attente && q.compteur == 10 && q.rouge == 0 && q.vert == 0 &&
           q.bleu == 0;
  });
}

// Gives a rocket ready for its first climbing step, without the five waiting ticks. A test that
// wants other speeds calls Parametres first.
template <typename Fusee>
Fusee Lancee(Monde& monde) {
  Fusee f;
  f.etat = libelle::lancement;
  f.InitLancement(monde);
  return f;
}

TEST_F(Feux, LesFuseesPrennentLeursValeursAu5eTickEtSeDessinentAu6e) {
  p.Feuxdartifice_menuClick();
  Ticks(4);
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::attente));
  EXPECT_TRUE(TousDansLEtat(m.tab_saule, libelle::attente));
  // 10 less 2 for each of the four ticks; the fifth brings it to 0 and launches.
  EXPECT_EQ(m.tab_boule[0].compteur, 2);

  Ticks(1);
  ASSERT_TRUE(TousDansLEtat(m.tab_boule, libelle::lancement));
  ASSERT_TRUE(TousDansLEtat(m.tab_saule, libelle::lancement));
  EXPECT_EQ(PixelsOu(Blancs), 0);
  struct Attendu {
    const Cparticule& q;
    double vx, vy, vz;
  };
  for (const Attendu a :
       {Attendu{m.tab_boule[37], 4, 8, -2}, Attendu{m.tab_saule[37], 8, 16, -4}}) {
    EXPECT_EQ(a.q.taille, 2);
    EXPECT_EQ(a.q.rouge, 255);
    EXPECT_EQ(a.q.vert, 255);
    EXPECT_EQ(a.q.bleu, 255);
    EXPECT_EQ(a.q.x, 0);
    EXPECT_EQ(a.q.y, 0);
    EXPECT_EQ(a.q.z, 0);
    EXPECT_EQ(a.q.vx, a.vx);
    EXPECT_EQ(a.q.vy, a.vy);
    EXPECT_EQ(a.q.vz, a.vz);
    EXPECT_EQ(a.q.ax, 0);
    EXPECT_EQ(a.q.ay, 0.3);
    EXPECT_EQ(a.q.az, 0);
  }

  // The launch tick only sets values. The first step is made and drawn on the next one, so x is
  // then exactly one vx.
  Ticks(1);
  EXPECT_GT(PixelsOu(Blancs), 0);
  EXPECT_EQ(m.tab_boule[0].x, 4);
  EXPECT_EQ(m.tab_saule[0].x, 8);
}

TEST_F(Feux, AvecLePresetLaBouleEclateAu20eTickDeMonteeEtLeSauleAu25e) {
  p.Feuxdartifice_menuClick();
  // Each climbing step adds 0.06 to ay, takes ay from vy, then takes vy from y. From 8, vy is -9.1
  // after 19 steps and -10.6 after 20, past the limit of -10, so the ball bursts on tick 5 + 20 =
  // 25.
  Ticks(24);  // 5 waiting ticks, then climbing
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::lancement));
  Ticks(1);
  ASSERT_TRUE(TousDansLEtat(m.tab_boule, libelle::Explosion));
  // Twenty steps of 4 and of -2 give 80 and -40. The twenty vertical speeds add up to 160 - 69.3 -
  // 86.1 = 4.6, and y is the opposite of that sum.
  EXPECT_NEAR(m.centre_boule.x, 80, 1e-9);
  EXPECT_NEAR(m.centre_boule.y, -4.6, 1e-9);
  EXPECT_NEAR(m.centre_boule.z, -40, 1e-9);
  EXPECT_TRUE(TousDansLEtat(m.tab_saule, libelle::lancement));
  Ticks(4);
  EXPECT_TRUE(TousDansLEtat(m.tab_saule, libelle::lancement));
  // Tick 30 is the willow's 25th step: from 16, vy is -9.2 after 24 steps and -11 after 25.
  Ticks(1);
  ASSERT_TRUE(TousDansLEtat(m.tab_saule, libelle::Explosion));
  EXPECT_NEAR(m.centre_saule.x, 200, 1e-9);
  EXPECT_NEAR(m.centre_saule.y, -127, 1e-9);
  EXPECT_NEAR(m.centre_saule.z, -100, 1e-9);
  // The ball's centre stays where it burst.
  EXPECT_NEAR(m.centre_boule.y, -4.6, 1e-9);

  // Every spark leaves its own centre with a velocity in (-10, 10].
  for (const auto& s : m.tab_saule) {
    // Exact equality holds because the willow burst on this very tick and its sparks have not
    // moved yet. The ball's have flown for five ticks, so their positions are not compared.
    EXPECT_EQ(s.x, m.centre_saule.x);
    EXPECT_EQ(s.y, m.centre_saule.y);
    EXPECT_EQ(s.z, m.centre_saule.z);
    EXPECT_EQ(s.rouge, 0);
    EXPECT_EQ(s.vert, 0);
    EXPECT_GE(s.bleu, 200);
    EXPECT_LE(s.bleu, 254);
  }
  double bas = 10, haut = -10;
  int petites = 0;
  const auto verifier = [&](const Cparticule& s) {
    for (double v : {s.vx, s.vy, s.vz}) {
      EXPECT_GT(v, -10);
      EXPECT_LE(v, 10);
      bas = std::min(bas, v);
      haut = std::max(haut, v);
    }
    EXPECT_EQ(s.ax, 0);
    EXPECT_EQ(s.ay, 0);
    EXPECT_EQ(s.az, 0);
    EXPECT_GE(s.taille, 0);
    EXPECT_LE(s.taille, 7);
    petites += s.taille <= 1;
  };
  // The ball's sparks still have the colours of the burst. The fastest possible one does 10 *
  // sqrt(3) = 17.32 pixels a tick, 69.3 in four ticks, so none reaches the drying distance of 70
  // before the fifth.
  for (const auto& b : m.tab_boule) {
    verifier(b);
    EXPECT_GE(b.rouge, 200);
    EXPECT_LE(b.rouge, 254);
    EXPECT_EQ(b.vert, 0);
    EXPECT_EQ(b.bleu, 0);
  }
  for (const auto& s : m.tab_saule) verifier(s);
  EXPECT_LT(bas, -9);
  EXPECT_GT(haut, 9);
  // Sizes run from 0 to 7 and two of the eight count as small, so about 50 are expected.
  EXPECT_GT(petites, 20);  // about a quarter of 200 leave no mark
  EXPECT_LT(petites, 80);
}

TEST_F(Feux, LeTestDExplosionPorteSurChaqueTickDeMontee) {
  // A rocket bursts on the first climbing tick on which it falls at 10 pixels a
  // tick or faster, the very first included: when py <= -10 (willow: -18). It
  // bursts below the origin level when py <= 7 (willow: -1).
  for (int py = -25; py <= 25; ++py) {
    Parametres(4, py, -2);
    auto b = Lancee<CparticuleFeux_boule>(m);
    const Montee boule = Monter(b, m);
    auto s = Lancee<CparticuleFeux_saule>(m);
    const Montee saule = Monter(s, m);
    // The first step takes 0.36 off: -10 becomes -10.36 and bursts, -9 becomes -9.36 and does not.
    // The willow starts at py + 8, so its limits lie 8 lower.
    EXPECT_EQ(boule.ticks == 1, py <= -10) << py;
    EXPECT_EQ(saule.ticks == 1, py <= -18) << py;
    // y grows downwards, so a positive y is below the origin. From 7 the ball bursts on step 19 at
    // y = 3.8; from 8, on step 20 at -4.6.
    EXPECT_EQ(boule.y > 0, py <= 7) << py;
    EXPECT_EQ(saule.y > 0, py <= -1) << py;
    for (const Montee& montee : {boule, saule}) {
      EXPECT_LE(montee.vy_apres, -10 + 1e-9) << py;
      // On a first-tick burst vy_avant is the launch speed, which may itself be below -10.
      if (montee.ticks > 1) {
        EXPECT_GT(montee.vy_avant, -10) << py;
      }
    }
    EXPECT_EQ(b.etat, libelle::Explosion);
    EXPECT_EQ(s.etat, libelle::Explosion);
  }
  // Falling at exactly 10 pixels a tick is enough: -9.64 - 0.36 is -10.
  struct Limite {
    double vy;
    bool eclate;
  };
  for (const Limite l : {Limite{-9.64, true}, Limite{-9.63, false}}) {
    auto juste = Lancee<CparticuleFeux_boule>(m);
    juste.vy = l.vy;
    juste.Animer(m);
    EXPECT_EQ(juste.etat == libelle::Explosion, l.eclate) << l.vy;
  }

  // With the preset: the 20th and 25th climbing ticks.
  Parametres(4, 8, -2);
  auto b = Lancee<CparticuleFeux_boule>(m);
  EXPECT_EQ(Monter(b, m).ticks, 20);
  auto s = Lancee<CparticuleFeux_saule>(m);
  EXPECT_EQ(Monter(s, m).ticks, 25);
}

TEST_F(Feux, UneEtincelleCommenceASecherA70PixelsDuCentre) {
  struct Cas {
    double vx, vy, vz;
    int ticks;  // 0: still flying after seven seconds
  };
  // Speed times ticks reaches 70: 10 * 7, 5 * 14, and sqrt(36 + 4 + 9) = 7 over 10 ticks. The last
  // one covers only 0.4 * 140 = 56.
  const Cas cas[] = {{10, 0, 0, 7}, {0, -5, 0, 14}, {6, -2, 3, 10}, {-0.4, 0, 0, 0}};
  // The sparks measure their distance from these, so they are set before any Animer and each spark
  // starts on its own.
  m.centre_boule = {80, -4.6, -40};
  m.centre_saule = {200, -127, -100};
  for (const Cas c : cas) {
    CparticuleFeux_boule b;
    b.etat = libelle::Explosion;
    b.x = m.centre_boule.x;
    b.y = m.centre_boule.y;
    b.z = m.centre_boule.z;
    b.vx = c.vx;
    b.vy = c.vy;
    b.vz = c.vz;
    b.rouge = 220;
    CparticuleFeux_saule s;
    s.etat = libelle::Explosion;
    s.x = m.centre_saule.x;
    s.y = m.centre_saule.y;
    s.z = m.centre_saule.z;
    s.vx = c.vx;
    s.vy = c.vy;
    s.vz = c.vz;
    s.bleu = 220;
    int n_boule = 0, n_saule = 0;
    for (int t = 1; t <= 140; ++t) {
      // No step is made once the spark dries, so the accelerations checked below are those set on
      // that tick.
      if (b.etat == libelle::Explosion) {
        b.Animer(m);
        if (b.etat == libelle::sechage) n_boule = t;
      }
      if (s.etat == libelle::Explosion) {
        s.Animer(m);
        if (s.etat == libelle::sechage) n_saule = t;
      }
    }
    EXPECT_EQ(n_boule, c.ticks) << c.vx << " " << c.vy << " " << c.vz;
    EXPECT_EQ(n_saule, c.ticks) << c.vx << " " << c.vy << " " << c.vz;
    if (c.ticks) {
      EXPECT_EQ(b.ay, 0) << "the ball keeps its zero accelerations";
      EXPECT_EQ(s.ax, 0);
      EXPECT_EQ(s.ay, -1);
      EXPECT_EQ(s.az, 0);
    }
  }
}

TEST_F(Feux, LeSauleDescendDUnPixelParTickEnSEteignant) {
  p.Feuxdartifice_menuClick();
  Ticks(30);  // the willow has just burst
  CparticuleFeux_saule& s = m.tab_saule[0];
  while (s.etat == libelle::Explosion) s.Animer(m);
  ASSERT_EQ(s.etat, libelle::sechage);
  const double x = s.x, z = s.z, vx = s.vx;
  int ticks = 0;
  double y = s.y;
  int bleu = s.bleu;
  while (s.etat == libelle::sechage && ticks < 100) {
    const int pens = f.pens;
    s.Animer(m);
    ++ticks;
    EXPECT_EQ(s.y, y + 1);
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.z, z);
    EXPECT_EQ(s.vx, vx);
    EXPECT_EQ(s.bleu, std::max(bleu - 10, 0));
    // A drying tick erases and redraws, one pen each; the tick that ends the drying only erases.
    EXPECT_EQ(f.pens, pens + (s.etat == libelle::sechage ? 2 : 1));
    y = s.y;
    bleu = s.bleu;
  }
  EXPECT_EQ(s.etat, libelle::destruction);
  EXPECT_EQ(bleu, 0);
}

TEST_F(Feux, LaBouleSEclaircitJusquAuBlancEtNEstPasDessineeAlors) {
  f.Repaint();
  CparticuleFeux_boule b;
  b.etat = libelle::sechage;
  // Large enough to leave a mark on the window.
  b.taille = 3;
  b.rouge = 207;
  b.x = 20;
  b.y = -30;
  const int X = m.origine_3D.x + 20, Y = m.origine_3D.y - 30;
  struct Etape {
    int eclaircir, rouge, vert, bleu;
  };
  // Each step adds 10 to the three colours, capped at 255: after 5 steps red would be 207 + 50 =
  // 257 and stays at 255; after 25, green and blue are 250, one step short of white.
  const Etape etapes[] = {{1, 217, 10, 10}, {5, 255, 50, 50}, {25, 255, 250, 250}};
  int n = 0;
  for (const Etape e : etapes) {
    while (n < e.eclaircir) {
      b.Animer(m);
      ++n;
    }
    EXPECT_EQ(b.etat, libelle::sechage) << n;
    EXPECT_EQ(b.rouge, e.rouge) << n;
    EXPECT_EQ(b.vert, e.vert) << n;
    EXPECT_EQ(b.bleu, e.bleu) << n;
    EXPECT_EQ(f.Pixel(X, Y), Raster::Argb(e.rouge + 256 * e.vert + 65536 * e.bleu)) << n;
  }
  const int pens = f.pens;
  b.Animer(m);  // the 26th
  EXPECT_EQ(b.etat, libelle::destruction);
  EXPECT_EQ(b.rouge + b.vert + b.bleu, 3 * 255);
  EXPECT_EQ(f.pens, pens + 1) << "erased, not drawn";
  EXPECT_EQ(f.Allumes(), 0);
  EXPECT_EQ(b.x, 20) << "a flaring spark does not move";

  b.Animer(m);
  EXPECT_EQ(f.pens, pens + 1) << "a spent particle does nothing";
}

TEST_F(Feux, LeTimerNeFaitRienPendantUneAutreAnimation) {
  p.Feuxdartifice_menuClick();
  Ticks(12);
  p.Jetdeau_menuClick();
  Ticks(3);
  // Copied after the jet's ticks, so the comparison below sees the effect of the timer call alone.
  const std::vector<CparticuleFeux_boule> boules = m.tab_boule;
  const Centre centre = m.centre_boule;
  const int pens = f.pens;
  p.Timer_feuxTimer();
  EXPECT_EQ(f.pens, pens);
  for (int i = 0; i < Monde::taille_feux; ++i) {
    EXPECT_EQ(m.tab_boule[i].etat, boules[i].etat);
    EXPECT_EQ(m.tab_boule[i].compteur, boules[i].compteur);
    // A re-arm would have blackened it.
    EXPECT_EQ(m.tab_boule[i].rouge, 255);
  }
  EXPECT_EQ(m.centre_boule.y, centre.y);

  // Back to the fireworks: the rockets resume their climb where they were.
  p.Feuxdartifice_menuClick();
  Ticks(1);
  EXPECT_EQ(m.tab_boule[0].x, boules[0].x + 4);
  EXPECT_EQ(m.tab_boule[0].etat, libelle::lancement);
}

TEST_F(Feux, LeTimerReemarmeLesBoulesPuisLesSaulesQuelQueSoitLeurEtat) {
  p.Feuxdartifice_menuClick();
  Ticks(27);  // ball sparks flying out, willow still climbing
  ASSERT_TRUE(TousDansLEtat(m.tab_boule, libelle::Explosion));
  ASSERT_TRUE(TousDansLEtat(m.tab_saule, libelle::lancement));
  ASSERT_GT(PixelsOu(Rouges), 0);
  ASSERT_GT(PixelsOu(Blancs), 0);

  const int pens = f.pens;
  // The re-arm draws each particle once, in black, at the place it keeps.
  p.Timer_feuxTimer();
  EXPECT_EQ(f.pens, pens + 2 * Monde::taille_feux) << "one Dessiner each";
  EXPECT_TRUE(Rearmees(m.tab_boule));
  EXPECT_TRUE(Rearmees(m.tab_saule));
  // Blackened where they stood: only the grey of the axes is left.
  EXPECT_EQ(PixelsOu([](Rvb c) { return c.rouge != c.vert || c.vert != c.bleu; }), 0);
  EXPECT_EQ(PixelsOu(Blancs), 0);
  // The last Dessiner was the last willow's.
  EXPECT_EQ(f.panneaux.Valeur(Panneaux::x3d), m.tab_saule.back().x);
  EXPECT_EQ(f.panneaux.Valeur(Panneaux::y3d), m.tab_saule.back().y);
  // Without this difference, the panel checks above could not tell the last willow from the last
  // ball.
  EXPECT_NE(m.tab_saule.back().x, m.tab_boule.back().x);

  // From the re-arm: launch values on the 5th tick, first drawing on the 6th,
  // and the same bursts on the 25th and 30th.
  Ticks(4);
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::attente));
  Ticks(1);
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::lancement));
  EXPECT_EQ(PixelsOu(Blancs), 0);
  Ticks(1);
  EXPECT_GT(PixelsOu(Blancs), 0);
  // Brings the count since the re-arm to 24, one tick before the ball's burst.
  Ticks(18);
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::lancement));
  Ticks(1);
  EXPECT_TRUE(TousDansLEtat(m.tab_boule, libelle::Explosion));
  EXPECT_NEAR(m.centre_boule.x, 80, 1e-9);
  Ticks(4);
  EXPECT_TRUE(TousDansLEtat(m.tab_saule, libelle::lancement));
  Ticks(1);
  EXPECT_TRUE(TousDansLEtat(m.tab_saule, libelle::Explosion));
  EXPECT_NEAR(m.centre_saule.y, -127, 1e-9);
}

}  // namespace
