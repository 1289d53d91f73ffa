// The driver: start, the tick's scene furniture, and the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "fenetre_memoire.h"
#include "monde/pilote.h"

namespace {

// Drives the program through the same entry points as its window, namely creation, resize, timer
// ticks, menu and button commands and scroll bars, and checks what each leaves behind. A command
// sets the bars, switches animations or views and clears the scene; the next tick draws again from
// that state. Pixels, panel texts, the change report and snapshots of the particle pools serve as
// evidence. Several tests rely on runs being repeatable: the same calls on a fresh window must
// give the same particles.
constexpr std::uint32_t gris = 0xff646464u;

// The window as the program starts it: FormCreate, then the first resize.
class Pilote_ : public ::testing::Test {
 protected:
  // FormCreate fills the pools and FormResize places the origins, so both must come before the
  // first tick.
  void SetUp() override {
    d.FormCreate();
    d.FormResize(f.Width(), f.Height());
  }
  std::string T(int i) const { return f.panneaux.Texte(i); }
  bool QueDuGris() const {
    // The bounds are those of the default window, so this is meant for a test that has not resized
    // it.
    for (int y = 0; y < 842; ++y) {
      for (int x = 0; x < 1160; ++x) {
        const auto p = f.Pixel(x, y);
        if (p != FenetreMemoire::noir && p != gris) return false;
      }
    }
    return true;
  }

  FenetreMemoire f;
  Pilote& d = f.pilote;
  Monde& m = f.monde;
};

// Every field of every particle of a pool, to tell whether any moved.
template <typename Pool>
std::vector<double> Etats(const Pool& pool) {
  std::vector<double> v;
  for (const Cparticule& p : pool) {
    v.insert(v.end(), {p.x, p.y, p.z, p.vx, p.vy, p.vz, p.ax, p.ay, p.az, double(p.rouge),
                       double(p.vert), double(p.bleu), double(p.compteur), double(p.taille),
                       double(p.etat.size()), double(p.etat.empty() ? 0 : p.etat[0])});
  }
  return v;
}

TEST_F(Pilote_, FormCreateRemplitLesPoolsEnAttente) {
  EXPECT_FALSE(m.anim_jeteau || m.anim_volcan || m.anim_feux || m.anim_tornade);
  // The sizes are checked first because all_of is also true for an empty pool.
  EXPECT_EQ(m.tab_tornade.size(), 5000u);
  EXPECT_EQ(m.tab_boule.size(), 100u);
  EXPECT_EQ(m.tab_saule.size(), 100u);
  EXPECT_EQ(m.tab_jeteau.size(), 1000u);
  EXPECT_EQ(m.tab_volcan.size(), 300u);
  auto en_attente = [](const auto& pool) {
    return std::all_of(pool.begin(), pool.end(),
                       [](const Cparticule& p) { return p.etat == libelle::attente; });
  };
  EXPECT_TRUE(en_attente(m.tab_tornade));
  EXPECT_TRUE(en_attente(m.tab_boule));
  EXPECT_TRUE(en_attente(m.tab_saule));
  EXPECT_TRUE(en_attente(m.tab_jeteau));
  EXPECT_TRUE(en_attente(m.tab_volcan));
  d.FormDestroy();
  EXPECT_TRUE(m.tab_tornade.empty() && m.tab_boule.empty() && m.tab_saule.empty() &&
              m.tab_jeteau.empty() && m.tab_volcan.empty());
}

TEST_F(Pilote_, BarreDEtatApresLePremierTop) {
  // With no animation running, the last projection of the tick is the end of the Z axis: (580,
  // 421, 150) becomes (505, 471). The scroll panels read 10 because the bars start at -10.
  d.Timer1Timer();
  const std::pair<int, const char*> attendus[] = {
      {0, "X3D="}, {1, "580"},        {2, "Y3D="},       {3, "421"}, {4, "Z3D="},
      {5, "150"},  {6, ""},           {7, "X2D="},       {8, "505"}, {9, "Y2D="},
      {10, "471"}, {11, ""},          {12, "Scroll X="}, {13, "10"}, {14, "Scroll Y="},
      {15, "10"},  {16, "Scroll Z="}, {17, "10"},        {18, ""},
  };
  for (const auto& [i, texte] : attendus) EXPECT_EQ(T(i), texte) << "panel " << i;
}

TEST_F(Pilote_, AuDemarrageLesTopsNeDessinentQueLesAxes) {
  // The seed is saved because drawing a random number changes it: if it is the same afterwards,
  // the idle timers consumed none.
  const auto graine = m.hasard.graine_hasard;
  const auto boules = Etats(m.tab_boule), saules = Etats(m.tab_saule);
  for (int i = 0; i < 3; ++i) d.Timer1Timer();
  d.Timer_feuxTimer();
  // The three ticks redraw the same pixels, so the count remains that of one set of axes.
  EXPECT_EQ(f.Allumes(), 150 + 149 + 74);
  EXPECT_TRUE(QueDuGris());
  // Texts pile up from tick to tick: three ticks of four texts each, with the caption third in
  // each group.
  ASSERT_EQ(f.textes.size(), 12u);
  EXPECT_EQ(f.textes[2].texte, "Vue 3D");
  EXPECT_EQ(m.hasard.graine_hasard, graine);
  EXPECT_EQ(Etats(m.tab_boule), boules);
  EXPECT_EQ(Etats(m.tab_saule), saules);
}

// The pointers to members let one loop run each command through its menu item and its button, and
// read the flag it should raise.
struct Commande {
  const char* nom;
  void (Pilote::*menu)();
  void (Pilote::*bouton)();
  int sx, sy, sz;
  bool Monde::*drapeau;
  // Panels 13, 15, 17 right after the command at start: a bar that does not
  // move runs no change handler and leaves its panel empty.
  const char* panneaux[3];
};

// The panels hold the opposite of the bar positions, so the fireworks' z of 2 reads -2. The water
// jet asks for -10 everywhere, where the bars already stand, so its panels stay empty.
const Commande commandes[] = {
    {"water jet",
     &Pilote::Jetdeau_menuClick,
     &Pilote::bt_jeteauClick,
     -10,
     -10,
     -10,
     &Monde::anim_jeteau,
     {"", "", ""}},
    {"volcano",
     &Pilote::Volcan_menuClick,
     &Pilote::bt_volcanClick,
     -5,
     -15,
     -5,
     &Monde::anim_volcan,
     {"5", "15", "5"}},
    {"fireworks",
     &Pilote::Feuxdartifice_menuClick,
     &Pilote::bt_feuxClick,
     -4,
     -8,
     2,
     &Monde::anim_feux,
     {"4", "8", "-2"}},
    {"tornado",
     &Pilote::tornade_menuClick,
     &Pilote::bt_tornadeClick,
     0,
     0,
     0,
     &Monde::anim_tornade,
     {"0", "0", "0"}},
};

TEST_F(Pilote_, LesAnimationsEtLeursReglages) {
  for (const Commande& c : commandes) {
    for (auto handler : {c.menu, c.bouton}) {
      SCOPED_TRACE(std::string(c.nom) + (handler == c.menu ? " menu" : " button"));
      // A new window for each handler puts the bars back at their starting positions; otherwise
      // the panels would depend on the previous command.
      FenetreMemoire g;
      g.pilote.FormResize(g.Width(), g.Height());
      // The tick draws the axes, so the dark scene expected below can only come from the command.
      g.pilote.Timer1Timer();
      g.panneaux = Panneaux();  // forget what the tick's projections wrote
      const int repaints = g.repaints;
      (g.pilote.*handler)();
      EXPECT_EQ(g.Position(Barre::x), c.sx);
      EXPECT_EQ(g.Position(Barre::y), c.sy);
      EXPECT_EQ(g.Position(Barre::z), c.sz);
      EXPECT_EQ(g.panneaux.Texte(Panneaux::scroll_x), c.panneaux[0]);
      EXPECT_EQ(g.panneaux.Texte(Panneaux::scroll_y), c.panneaux[1]);
      EXPECT_EQ(g.panneaux.Texte(Panneaux::scroll_z), c.panneaux[2]);
      EXPECT_EQ(g.repaints, repaints + 1);
      EXPECT_EQ(g.Allumes(), 0);
      for (const Commande& autre : commandes) {
        // Comparing addresses picks out the row under test: its flag must be on and the other
        // three off, so starting one animation stops the rest.
        EXPECT_EQ(g.monde.*(autre.drapeau), &autre == &c) << autre.nom;
      }
    }
  }
}

TEST_F(Pilote_, LesBarresNeSignalentQueLeursVraisMouvements) {
  // From -10 to 0 each bar really moves, so its panel is written; going back to -10 for the water
  // jet moves it again.
  d.tornade_menuClick();
  EXPECT_EQ(T(Panneaux::scroll_x), "0");
  EXPECT_EQ(T(Panneaux::scroll_y), "0");
  EXPECT_EQ(T(Panneaux::scroll_z), "0");
  d.Jetdeau_menuClick();
  EXPECT_EQ(T(Panneaux::scroll_x), "10");
  EXPECT_EQ(T(Panneaux::scroll_y), "10");
  EXPECT_EQ(T(Panneaux::scroll_z), "10");
  // Already at -10: no handler runs, the panels keep the last projection's.
  f.panneaux.Nombre(Panneaux::scroll_x, 7);
  d.Jetdeau_menuClick();
  EXPECT_EQ(T(Panneaux::scroll_x), "7");
}

TEST_F(Pilote_, LaMemeCommandeNeRelancePasLesParticules) {
  d.Jetdeau_menuClick();
  const auto au_depart = Etats(m.tab_jeteau);
  for (int i = 0; i < 60; ++i) d.Timer1Timer();
  const auto en_vol = Etats(m.tab_jeteau);
  // Without this check, the equalities below would also hold for droplets that never moved.
  ASSERT_NE(en_vol, au_depart);
  d.Jetdeau_menuClick();
  EXPECT_TRUE(m.anim_jeteau);
  // The repeated command leaves the droplets in mid-flight instead of launching them again.
  EXPECT_EQ(Etats(m.tab_jeteau), en_vol);

  // A pool switched off keeps its states while another animation runs.
  d.Volcan_menuClick();
  for (int i = 0; i < 10; ++i) d.Timer1Timer();
  EXPECT_EQ(Etats(m.tab_jeteau), en_vol);
  EXPECT_NE(f.Allumes(), 0);
}

TEST_F(Pilote_, ChoixDesVues) {
  d.Vues2D_menuClick();
  EXPECT_FALSE(f.Coche(ItemCoche::vue3d_seule_menu));
  EXPECT_TRUE(f.Coche(ItemCoche::Vues2D_menu));
  EXPECT_EQ(m.origine_3D.x, 290);
  EXPECT_EQ(m.origine_XY.y, 632);

  f.SetTaille(1000, 700);
  d.FormResize(f.Width(), f.Height());
  // Three quarters of the new size: 1000 gives 750 and 700 gives 525.
  EXPECT_EQ(m.origine_XY.x, 750);
  EXPECT_EQ(m.origine_XY.y, 525);

  const int repaints = f.repaints;
  // The size changes without a call to FormResize, so the correct 3D origin below shows that the
  // view command reads the window's size itself.
  f.SetTaille(1160, 842);
  d.vue3d_seule_menuClick();
  EXPECT_TRUE(f.Coche(ItemCoche::vue3d_seule_menu));
  EXPECT_FALSE(f.Coche(ItemCoche::Vues2D_menu));
  EXPECT_EQ(f.repaints, repaints + 1);
  EXPECT_EQ(m.origine_3D.x, 580);
  EXPECT_EQ(m.origine_3D.y, 421);
  // Only the 3D view's origin is recomputed.
  EXPECT_EQ(m.origine_XY.x, 750);
  // These are still the quarters of the 1000 by 700 window: 250 and 175.
  EXPECT_EQ(m.origine_XZ.x, 250);
  EXPECT_EQ(m.origine_YZ.y, 175);
}

TEST_F(Pilote_, QuatreVuesAvecEtSansLesAxes) {
  d.Vues2D_menuClick();
  d.Timer1Timer();
  std::vector<std::string> legendes;
  for (const auto& t : f.textes) {
    // Skips the one-letter axis names and keeps the captions.
    if (t.texte.size() > 1)
      legendes.push_back(t.texte + "@" + std::to_string(t.x) + "," + std::to_string(t.y));
  }
  // Each caption stands 15 to the left of its view's origin and 190 above it: (290, 210) gives
  // (275, 20).
  EXPECT_EQ(legendes, (std::vector<std::string>{"Vue 3D@275,20", "Vue XY@855,442", "Vue XZ@275,442",
                                                "Vue YZ@855,20"}));
  // Four views with four texts each.
  EXPECT_EQ(f.textes.size(), 16u);
  // The last projection is the end of the YZ view's Z axis.
  EXPECT_EQ(T(Panneaux::x2d), "795");
  EXPECT_EQ(T(Panneaux::y2d), "260");
  // The first pixel belongs to the frame between the views, the second to the X axis of the 3D
  // view; the frame must outlast the axes below.
  EXPECT_EQ(f.Pixel(580, 0), gris);
  EXPECT_EQ(f.Pixel(300, 210), gris);

  d.Afficherlesaxes_menuClick();
  EXPECT_FALSE(f.Coche(ItemCoche::Afficherlesaxes_menu));
  // Unticking the axes clears the scene at once, before any tick.
  EXPECT_EQ(f.Allumes(), 0);
  f.textes.clear();
  d.Timer1Timer();
  EXPECT_TRUE(f.textes.empty());
  // The frame stays; axes and captions are gone.
  EXPECT_EQ(f.Allumes(), 1160 + 842 - 1);
  EXPECT_EQ(f.Pixel(580, 0), gris);
  EXPECT_EQ(f.Pixel(0, 421), gris);
  EXPECT_EQ(f.Pixel(300, 210), FenetreMemoire::noir);

  d.Afficherlesaxes_menuClick();
  EXPECT_TRUE(f.Coche(ItemCoche::Afficherlesaxes_menu));
}

TEST_F(Pilote_, AproposEtQuiter) {
  d.Apropos_menuClick();
  EXPECT_TRUE(f.rapport.a_propos);
  EXPECT_EQ(Pilote::AproposTitre(), "A propos. Vorlane - www.vorlane.example");
  EXPECT_EQ(Pilote::AproposTexte(),
            std::string(adresse_auteur) + "           Merci " + std::string(contributeur) + ".");
  // Checked between the two commands, so that the about box alone cannot have closed the window.
  EXPECT_FALSE(f.rapport.fermee);
  d.Quiter1Click();
  EXPECT_TRUE(f.rapport.fermee);
}

// The report tells the window of every change to what it shows: the bars
// when a position really moved, the check marks.
TEST_F(Pilote_, LeRapportDitCeQuiAChange) {
  struct Cas {
    const char* nom;
    void (Pilote::*commande)();
    bool barres, marques;
  };
  // The order matters, since each command starts from the state left by the one before. The first
  // finds the bars at -10 already and reports nothing; the second moves them to 0.
  const Cas cas[] = {
      {"F1 (the bars already at its preset)", &Pilote::Jetdeau_menuClick, false, false},
      {"F4", &Pilote::tornade_menuClick, true, false},
      {"F9", &Pilote::Afficherlesaxes_menuClick, false, true},
      {"F10", &Pilote::vue3d_seule_menuClick, false, true},
      {"F11", &Pilote::Vues2D_menuClick, false, true},
      {"tick", &Pilote::Timer1Timer, false, false},
      {"feux", &Pilote::Timer_feuxTimer, false, false},
  };
  for (const Cas& c : cas) {
    f.rapport = {};
    (d.*c.commande)();
    EXPECT_EQ(f.rapport.barres, c.barres) << c.nom;
    EXPECT_EQ(f.rapport.marques, c.marques) << c.nom;
  }
  f.rapport = {};
  // 40 is cut to 25, which still moves the bar, so the change is reported. Asking for 25
  // afterwards moves nothing and must not be.
  d.Scroll(Barre::y, 40);
  EXPECT_EQ(m.positions[1], 25);
  EXPECT_EQ(T(Panneaux::scroll_y), "-25");
  EXPECT_TRUE(f.rapport.barres);
  f.rapport = {};
  d.Scroll(Barre::y, 25);
  EXPECT_FALSE(f.rapport.barres);
}

// A bar's position is clamped to -25..25 whoever moves it, at both ends:
// the panel shows the clamped parameter and the particles launched fly as
// from the bar at its end.
TEST(Defilement, LaPositionEstBorneeAuxDeuxBouts) {
  // Each run gets its own window and the same calls, so two runs can differ only through the
  // position asked for.
  const auto Jet = [](Barre barre, int position) {
    auto f = std::make_unique<FenetreMemoire>();
    f->pilote.FormCreate();
    f->pilote.FormResize(f->Width(), f->Height());
    f->pilote.Jetdeau_menuClick();
    f->pilote.Scroll(barre, position);
    for (int i = 0; i < 40; ++i) f->pilote.Timer1Timer();
    return f;
  };
  // The parameter is the position negated, and -INT_MIN does not fit in an int, so the limit has
  // to be applied before the sign changes. INT_MIN + 1 is the lowest value that can still be
  // negated.
  const std::pair<int, int> cas[] = {
      {-26, -25}, {INT_MIN + 1, -25}, {INT_MIN, -25}, {26, 25}, {INT_MAX, 25},
  };
  for (Barre barre : {Barre::x, Barre::y, Barre::z}) {
    const int i = static_cast<int>(barre);
    const auto bas = Jet(barre, -25), haut = Jet(barre, 25);
    // The bar's end does change the droplets' flight.
    ASSERT_NE(Etats(bas->monde.tab_jeteau), Etats(Jet(barre, -24)->monde.tab_jeteau));
    for (const auto& [demandee, bornee] : cas) {
      SCOPED_TRACE("bar " + std::to_string(i) + " at " + std::to_string(demandee));
      const auto f = Jet(barre, demandee);
      EXPECT_EQ(f->Position(barre), bornee);
      // The scroll numbers are in panels 13, 15 and 17, so bar 2 is read at 13 + 4 = 17.
      EXPECT_EQ(f->panneaux.Texte(13 + 2 * i), std::to_string(-bornee));
      EXPECT_EQ(Etats(f->monde.tab_jeteau), Etats((bornee < 0 ? bas : haut)->monde.tab_jeteau));
    }
  }
}

// Two worlds side by side share nothing: each runs exactly as it would
// alone.
TEST(Mondes, DeuxMondesCoteACoteNeSePartagentRien) {
  const auto Scenario = [](FenetreMemoire& f, bool autre_a_cote) {
    // The neighbour is created and started in both runs; only its timers depend on the flag, so a
    // difference can only come from its ticks.
    FenetreMemoire voisine;
    voisine.pilote.FormCreate();
    voisine.pilote.FormResize(voisine.Width(), voisine.Height());
    voisine.pilote.Feuxdartifice_menuClick();
    f.pilote.FormCreate();
    f.pilote.FormResize(f.Width(), f.Height());
    f.pilote.Vues2D_menuClick();
    f.pilote.tornade_menuClick();
    for (int i = 0; i < 300; ++i) {
      f.pilote.Timer1Timer();
      // The neighbour's tick falls between two ticks of f, so any state they shared would be
      // disturbed in the middle of the animation.
      if (autre_a_cote) voisine.pilote.Timer1Timer();
    }
    f.pilote.Feuxdartifice_menuClick();
    for (int i = 0; i < 60; ++i) {
      // The fireworks timer runs for the neighbour alone, while f has just started fireworks of
      // its own on the other timer.
      if (autre_a_cote) voisine.pilote.Timer_feuxTimer();
      f.pilote.Timer1Timer();
    }
  };
  FenetreMemoire seule, accompagnee;
  Scenario(seule, false);
  Scenario(accompagnee, true);
  // The seed is the most sensitive trace: a single extra random number drawn on it would change it
  // and every later draw.
  EXPECT_EQ(seule.monde.hasard.graine_hasard, accompagnee.monde.hasard.graine_hasard);
  EXPECT_EQ(seule.monde.centre_boule.y, accompagnee.monde.centre_boule.y);
  EXPECT_EQ(Etats(seule.monde.tab_tornade), Etats(accompagnee.monde.tab_tornade));
  EXPECT_EQ(Etats(seule.monde.tab_boule), Etats(accompagnee.monde.tab_boule));
  for (int i = 0; i < Panneaux::nombre; ++i) {
    EXPECT_EQ(seule.panneaux.Texte(i), accompagnee.panneaux.Texte(i)) << i;
  }
  EXPECT_EQ(seule.Allumes(), accompagnee.Allumes());
}

}  // namespace
