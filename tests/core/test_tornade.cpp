/*
 * Follows a tornado speck tick by tick through its states: waiting on a counter, flying around the
 * vertical axis, drying on the ground, then waiting again. Flight tests get a speck from Lance and
 * mostly measure its path with SuivreLeVol, while others set the fields by hand to enter a state
 * directly. Draws come from the generator in the shared Monde, so a launch moves its seed on.
 * InitVol reads the parameters, so a test must set them, or choose the preset, before launching.
 */
#include <algorithm>
#include <cmath>

#include "programme_complet.h"

namespace {

using Tornade = ProgrammeComplet;

constexpr Etendu r_max = 1 - Etendu(0x1p-32);  // the generator's largest real
const double theta = 8 * 3.14159265358979323846 / 180;

// Puts the speck in flight without running down its counter. The state is set here because Animer
// goes by it.
CparticuleTornade Lance(Monde& m) {
  CparticuleTornade t;
  t.etat = libelle::vol;
  t.InitVol(m);
  return t;
}

double Rayon(const Cparticule& t) {
  return std::hypot(t.x, t.z);
}

struct Vol {
  int ticks;
  double rayon_final;
  double rayon_max;
  int tick_du_max;
};

Vol SuivreLeVol(CparticuleTornade& t, Monde& m) {
  Vol v{0, 0, 0, 0};
  // The cap ends the loop for a speck that never lands. The launch radius is not compared, and the
  // strict > below keeps the earliest tick of the maximum.
  while (t.etat == libelle::vol && v.ticks < 1000) {
    t.Animer(m);
    ++v.ticks;
    if (Rayon(t) > v.rayon_max) {
      v.rayon_max = Rayon(t);
      v.tick_du_max = v.ticks;
    }
  }
  v.rayon_final = Rayon(t);
  return v;
}

TEST_F(Tornade, ValeursDeDepartDansLOrdreDesTirages) {
  Parametres(3, -4, 6);
  CparticuleTornade t;
  const std::uint32_t graine = m.hasard.graine_hasard;
  t.InitVol(m);
  const std::uint32_t apres = m.hasard.graine_hasard;

  // Rewinding the seed replays InitVol's draws by hand. They must be taken in its order, or a
  // field would be compared with another field's number.
  m.hasard.graine_hasard = graine;
  EXPECT_EQ(t.bleu, m.Hasard(55) + 200);
  EXPECT_EQ(t.y, static_cast<double>(-(7 * m.HasardReel() + 150 - 4)));
  EXPECT_EQ(t.vx, static_cast<double>(5 * m.HasardReel()));
  EXPECT_EQ(t.vy, static_cast<double>(-(Etendu(39) / 100) * m.HasardReel()));
  EXPECT_EQ(m.hasard.graine_hasard, apres) << "four draws, no more";

  EXPECT_EQ(t.taille, 2);
  EXPECT_EQ(t.rouge, 255);
  EXPECT_EQ(t.vert, 255);
  EXPECT_EQ(t.x, 3 - 100);
  EXPECT_EQ(t.z, 6);
  EXPECT_EQ(t.vz, 0);
  EXPECT_EQ(t.ax, 0.01);
  EXPECT_EQ(t.ay, 0.01);
  EXPECT_EQ(t.az, 0.01);
}

TEST_F(Tornade, LeTourCalculeZAvecLeNouveauX) {
  // A speck with no velocity and no acceleration only turns.
  struct Cas {
    double x, z;
  };
  const double c = std::cos(theta), s = std::sin(theta);
  for (const Cas k : {Cas{100, 0}, Cas{0, 100}, Cas{-60, 35}}) {
    CparticuleTornade t;
    t.etat = libelle::vol;
    t.x = k.x;
    t.z = k.z;
    t.y = -50;
    t.Animer(m);
    // z is built from the x just computed: (100, 0) gives x = 99.03, then z = 0.1392 * 99.03 =
    // 13.78, where a true rotation gives 13.92. The determinant is c * c instead of 1, so a speck
    // without velocity spirals inwards by about 1% a tick.
    const double x = c * k.x - s * k.z;
    EXPECT_NEAR(t.x, x, 1e-9);
    EXPECT_NEAR(t.z, s * x + c * k.z, 1e-9) << "not the rotation's " << s * k.x + c * k.z;
    EXPECT_EQ(t.y, -50);
  }
  // The velocities stay in the fixed frame.
  CparticuleTornade t = Lance(m);
  const double vx = t.vx;
  t.Animer(m);
  EXPECT_EQ(t.vx, vx + 0.01);
  EXPECT_EQ(t.vz, 0.01);
}

TEST_F(Tornade, AvecLePresetUnGrainAtterritEntre139Et177TicksPresDeLAxe) {
  p.tornade_menuClick();
  int plus_court = 1000, plus_long = 0;
  double rayon_max = 0, somme = 0;
  const int n = 400;
  for (int i = 0; i < n; ++i) {
    CparticuleTornade t = Lance(m);
    EXPECT_EQ(t.x, -100);
    EXPECT_EQ(t.z, 0);
    EXPECT_LE(t.y, -150);
    EXPECT_GT(t.y, -157);
    const Vol v = SuivreLeVol(t, m);
    EXPECT_EQ(t.etat, libelle::sechage);
    plus_court = std::min(plus_court, v.ticks);
    plus_long = std::max(plus_long, v.ticks);
    rayon_max = std::max(rayon_max, v.rayon_final);
    somme += v.rayon_final;
  }
  EXPECT_GE(plus_court, 139);
  EXPECT_LE(plus_long, 177);
  EXPECT_LE(rayon_max, 68);
  EXPECT_NEAR(somme / n, 33, 3);

  // The two ends: lowest and quickest down, highest and slowest.
  struct Cas {
    double y, vy;
    int ticks;
  };
  // Tick n adds -vy + 0.01 * n to y. From -150 with vy = -0.39, 138 ticks cover 149.73 and 139
  // cover 151.51, past the ground at 0. From -157 without speed, 176 cover 155.76 and 177 cover
  // 157.53.
  for (const Cas c : {Cas{-150, static_cast<double>(-(Etendu(39) / 100) * r_max), 139},
                      Cas{static_cast<double>(-(7 * r_max + 150)), 0, 177}}) {
    CparticuleTornade t = Lance(m);
    t.y = c.y;
    t.vy = c.vy;
    EXPECT_EQ(SuivreLeVol(t, m).ticks, c.ticks) << c.y;
  }
}

TEST_F(Tornade, UnGrainRapideSEcarteDAbordJusquA118Pixels) {
  p.tornade_menuClick();
  struct Cas {
    double vx;
    double rayon_min, rayon_max;  // bounds of the widest swing
  };
  for (const Cas c :
       {Cas{static_cast<double>(5 * r_max), 117, 119}, Cas{3, 100, 102}, Cas{2.8, 98, 100}}) {
    CparticuleTornade t = Lance(m);
    // vx keeps its direction while the position turns, so it pushes the speck inwards at x = -100
    // and outwards once x is positive. At 2.8 the widest swing is about 99, below the launch
    // radius of 100, and is found only because SuivreLeVol leaves the launch out.
    t.vx = c.vx;
    const Vol v = SuivreLeVol(t, m);
    EXPECT_GE(v.rayon_max, c.rayon_min) << c.vx;
    EXPECT_LE(v.rayon_max, c.rayon_max) << c.vx;
    EXPECT_GE(v.tick_du_max, 28) << c.vx;
    EXPECT_LE(v.tick_du_max, 30) << c.vx;
  }
}

TEST_F(Tornade, YAugmenteChaqueTickDe001DePlusQueLeTickPrecedent) {
  p.tornade_menuClick();
  for (int i = 0; i < 20; ++i) {
    CparticuleTornade t = Lance(m);
    // Starting from -vy makes the first step comparable too: vy = -0.2 gives 0.21, then 0.22. The
    // landing tick is also checked, so y must not be clamped to the ground.
    double y = t.y, pas = -t.vy;
    while (t.etat == libelle::vol) {
      t.Animer(m);
      EXPECT_GT(t.y - y, 0);
      EXPECT_NEAR(t.y - y - pas, 0.01, 1e-9);
      pas = t.y - y;
      y = t.y;
    }
  }
}

TEST_F(Tornade, SEteintEn26FonduesLeBleuDAbord) {
  struct Etape {
    int fondues, rouge, bleu;
  };
  struct Cas {
    int bleu;
    Etape etapes[3];
  };
  // A fade takes 10 from each colour, down to 0 at least: blue 207 is 7 after 20 fades and 0 after
  // 21. Red 255 still has 5 after 25, so the 26th is the last.
  const Cas cas[] = {{207, {{1, 245, 197}, {21, 45, 0}, {25, 5, 0}}},
                     {254, {{1, 245, 244}, {20, 55, 54}, {25, 5, 4}}}};
  for (const Cas& c : cas) {
    f.Repaint();
    CparticuleTornade t;
    t.etat = libelle::sechage;
    t.taille = 2;
    t.rouge = t.vert = 255;
    t.bleu = c.bleu;
    t.x = -20;
    t.y = 0;
    t.z = 15;
    int n = 0;
    for (const Etape e : c.etapes) {
      while (n < e.fondues) {
        t.Animer(m);
        ++n;
      }
      EXPECT_EQ(t.etat, libelle::sechage);
      EXPECT_EQ(t.rouge, e.rouge) << n;
      EXPECT_EQ(t.vert, e.rouge) << n;
      EXPECT_EQ(t.bleu, e.bleu) << n;
      EXPECT_EQ(t.x, -20);
      EXPECT_GT(f.Allumes(), 0);
    }
    const int pens = f.pens;
    t.Animer(m);  // the 26th
    EXPECT_EQ(t.etat, libelle::attente);
    EXPECT_EQ(f.pens, pens + 1) << "erased, not drawn";
    EXPECT_EQ(f.Allumes(), 0);
    EXPECT_GE(t.compteur, 0);
    EXPECT_LE(t.compteur, 2999);
  }
}

TEST_F(Tornade, UnCompteurDe0Ou1PartAuPremierAnimerEt2AuDeuxieme) {
  struct Cas {
    int compteur, tick_du_depart;
  };
  // The counter behaves as if it lost one before being compared with 0: 0 and 1 leave at once, 2
  // waits one tick more.
  for (const Cas c : {Cas{0, 1}, Cas{1, 1}, Cas{2, 2}}) {
    CparticuleTornade t;
    t.compteur = c.compteur;
    const int pens = f.pens;
    int tick = 0;
    while (t.etat == libelle::attente && tick < 10) {
      t.Animer(m);
      ++tick;
    }
    EXPECT_EQ(tick, c.tick_du_depart) << c.compteur;
    EXPECT_EQ(f.pens, pens);
  }
  // In the complete program the first speck has 0: it is in flight after F4's
  // first tick, and drawn from the second.
  ASSERT_EQ(m.tab_tornade[0].compteur, 0);
  p.tornade_menuClick();
  Ticks(1);
  EXPECT_EQ(m.tab_tornade[0].etat, libelle::vol);
  EXPECT_EQ(m.tab_tornade[0].x, -100);
}

}  // namespace
