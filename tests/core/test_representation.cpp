// The show without any toolkit: every key of the table, the clock with and
// without the wall, and a paused show drawn again without moving.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "fenetre_memoire.h"
#include "monde/representation.h"

namespace {

using Mur = Cadence::Mur;
using std::chrono::milliseconds;

// A show drawing into an in-memory window, started as the window starts it.
struct Show {
  explicit Show(bool horloge_murale = true) {
    s.monde().toile = &f;
    s.pilote().FormCreate();
    s.Redimensionner(1160, 842);
    s.Demarrer(Mur(0), horloge_murale);
  }
  Representation::Effets Presser(std::string_view nom, Mur maintenant = Mur(0)) {
    const ToucheDuSpectacle* t = ToucheNommee(nom);
    EXPECT_NE(t, nullptr) << nom;
    return s.Presser(t->touche, maintenant);
  }
  // Runs what fell due, as a front end does; returns the ticks run.
  int Echeances() {
    int ticks = 0;
    while (const auto e = s.Suivant()) {
      if (*e == Cadence::Evenement::tick) {
        s.pilote().Timer1Timer();
        ++ticks;
      } else {
        s.pilote().Timer_feuxTimer();
      }
    }
    return ticks;
  }
  std::string Etats() const {
    const Panneaux& p = s.monde().panneaux;
    return p.Texte(Panneaux::etat_pause) + '|' + p.Texte(Panneaux::etat_vitesse) + '|' +
           p.Texte(Panneaux::etat_zoom);
  }
  // Everything a resumed show goes on from: every particle, the generator,
  // the centres and every panel.
  std::string Etat() const {
    const Monde& m = s.monde();
    std::ostringstream o;
    o.precision(17);
    auto pool = [&o](const auto& v) {
      for (const Cparticule& p : v) {
        o << p.etat << p.compteur << ' ' << p.taille << ' ' << p.rouge << ' ' << p.vert << ' '
          << p.bleu << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << p.vx << ' ' << p.vy << ' '
          << p.vz << ' ' << p.ax << ' ' << p.ay << ' ' << p.az << '\n';
      }
    };
    pool(m.tab_jeteau);
    pool(m.tab_volcan);
    pool(m.tab_boule);
    pool(m.tab_saule);
    pool(m.tab_tornade);
    o << m.hasard.graine_hasard << ' ' << m.centre_boule.x << ' ' << m.centre_saule.y << '\n';
    for (int i = 0; i < Panneaux::nombre; ++i) o << m.panneaux.Texte(i) << '|';
    return o.str();
  }

  FenetreMemoire f;
  Representation s{&f, 0};
};

TEST(Representation_, LaTableNommeChaqueToucheUneFois) {
  std::set<std::string_view> noms;
  std::set<Touche> touches;
  for (const auto& t : touches_du_spectacle) {
    noms.insert(t.nom);
    touches.insert(t.touche);
    EXPECT_EQ(ToucheNommee(t.nom), &t);
    EXPECT_FALSE(t.aide.empty()) << t.nom;
  }
  EXPECT_EQ(noms.size(), touches_du_spectacle.size());
  EXPECT_EQ(touches.size(), touches_du_spectacle.size());
  EXPECT_EQ(ToucheNommee("F5"), nullptr);
}

// Each key of the table, pressed on a fresh show (after the keys before it
// where it needs them), and what it changes.
TEST(Representation_, ChaqueToucheDeLaTable) {
  struct Cas {
    const char* avant;  // a key pressed first, or empty
    const char* touche;
    std::function<bool(const Show&)> attendu;
    const char* etats;
  };
  const Cas cas[] = {
      {"", "F1", [](const Show& w) { return w.s.monde().anim_jeteau; }, "||"},
      {"", "F2", [](const Show& w) { return w.s.monde().anim_volcan; }, "||"},
      {"", "F3", [](const Show& w) { return w.s.monde().anim_feux; }, "||"},
      {"", "F4", [](const Show& w) { return w.s.monde().anim_tornade; }, "||"},
      {"", "F9", [](const Show& w) { return !w.s.monde().axes; }, "||"},
      {"F11", "F10", [](const Show& w) { return w.s.monde().vue_unique; }, "||"},
      {"", "F11", [](const Show& w) { return !w.s.monde().vue_unique; }, "||"},
      {"", "F12", [](const Show& w) { return w.s.PleinEcran(); }, "||"},
      {"F12", "Escape", [](const Show& w) { return !w.s.PleinEcran(); }, "||"},
      {"", "Escape", [](const Show& w) { return !w.s.PleinEcran(); }, "||"},
      {"", "Space", [](const Show& w) { return w.s.EnPause(); }, "pause||"},
      {"Space", ".", [](const Show& w) { return w.s.cadence().Temps() > Cadence::Spectacle(0); },
       "pause||"},
      {"", "+", [](const Show& w) { return w.s.cadence().Vitesse() == 1; }, "|x2|"},
      {"", "-", [](const Show& w) { return w.s.cadence().Vitesse() == -1; }, "|x1/2|"},
      {"", "Ctrl++", [](const Show& w) { return w.s.Zoom() == 2; }, "||zoom x2"},
      {"Ctrl++", "Ctrl+-", [](const Show& w) { return w.s.Zoom() == 1; }, "||"},
      {"Ctrl++", "Ctrl+0", [](const Show& w) { return w.s.Zoom() == 1; }, "||"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.avant) + " " + c.touche);
    Show w;
    if (*c.avant) w.Presser(c.avant);
    w.Presser(c.touche);
    w.Echeances();
    EXPECT_TRUE(c.attendu(w));
    EXPECT_EQ(w.Etats(), c.etats);
  }
}

TEST(Representation_, LesEffetsPourLeFrontal) {
  Show w;
  EXPECT_TRUE(w.Presser("F12").plein_ecran);
  EXPECT_TRUE(w.Presser("Escape").plein_ecran);
  EXPECT_FALSE(w.Presser("Escape").plein_ecran);
  EXPECT_TRUE(w.Presser("Ctrl++").zoom);
  for (int i = 0; i < 4; ++i) w.Presser("Ctrl++");
  EXPECT_EQ(w.s.Zoom(), Representation::zoom_max);
  EXPECT_EQ(w.Etats(), "||zoom x4");
  EXPECT_FALSE(w.Presser("Ctrl++").zoom);
  EXPECT_TRUE(w.Presser("Space").horaire);
  EXPECT_FALSE(w.Presser("F1").horaire);
}

TEST(Representation_, SurLHorlogeMuraleLesTicksSuiventLeMur) {
  Show w;
  w.Presser("F1");
  // Wall time passes, with a wake every 10 ms.
  auto attendre = [&w](int de, int a) {
    int ticks = 0;
    for (int ms = de; ms <= a; ms += 10) {
      w.s.Avancer(Mur(milliseconds(ms)));
      ticks += w.Echeances();
    }
    return ticks;
  };
  EXPECT_EQ(attendre(10, 1000), 20);
  w.Presser("Space", Mur(milliseconds(1000)));
  EXPECT_EQ(attendre(1010, 5000), 0);
  w.Presser(".", Mur(milliseconds(5000)));
  EXPECT_EQ(w.Echeances(), 1);
  w.s.Tick();  // the script's tick is not the desktop's
  EXPECT_EQ(w.Echeances(), 0);
}

TEST(Representation_, SansHorlogeMuraleSeulsLesTicksDemandesAvancent) {
  Show w(false);
  w.Presser("F1");
  w.s.Avancer(Mur(milliseconds(1000)));
  EXPECT_EQ(w.Echeances(), 0);
  w.s.Tick();
  EXPECT_EQ(w.Echeances(), 1);
  w.Presser("Space");
  w.s.Tick();
  EXPECT_EQ(w.Echeances(), 0);  // paused: the picture stands
  w.Presser(".");
  EXPECT_EQ(w.Echeances(), 1);
  // Hundreds of steps bring no re-arm: in the script runner it is the
  // script's own.
  for (int i = 0; i < 300; ++i) {
    w.Presser(".");
    w.Echeances();
  }
  EXPECT_EQ(w.s.cadence().Temps(), Cadence::Spectacle(0));
}

// A show a script drove goes on with the wall clock as the script left it:
// its speed, its pause, a first tick one period on from the switch.
TEST(Representation_, UnSpectacleDeScriptPrendLHorlogeCommeIlEstLaisse) {
  Show rapide(false), arrete(false);
  rapide.Presser("+");
  rapide.s.Tick();
  EXPECT_EQ(rapide.Echeances(), 1);
  rapide.s.PrendreLHorloge(Mur(milliseconds(90'000)));
  rapide.s.Avancer(Mur(milliseconds(90'024)));
  EXPECT_EQ(rapide.Echeances(), 0);
  rapide.s.Avancer(Mur(milliseconds(90'025)));  // x2: 25 ms a tick
  EXPECT_EQ(rapide.Echeances(), 1);
  EXPECT_EQ(rapide.Etats(), "|x2|");

  arrete.Presser("Space");
  arrete.s.PrendreLHorloge(Mur(milliseconds(5'000)));
  arrete.s.Avancer(Mur(milliseconds(9'000)));
  EXPECT_EQ(arrete.Echeances(), 0);
  arrete.Presser(".", Mur(milliseconds(9'000)));
  EXPECT_EQ(arrete.Echeances(), 1);
  arrete.Presser("Space", Mur(milliseconds(9'000)));
  arrete.s.Avancer(Mur(milliseconds(9'050)));
  EXPECT_EQ(arrete.Echeances(), 1);
  EXPECT_EQ(arrete.Etats(), "||");
}

// While paused, what wipes the scene or lays it out again draws the paused
// picture again, and nothing else changes: after the pause the show goes on
// exactly as the same commands without a pause.
TEST(Representation_, EnPauseLaSceneEstRedessineeSansRienAvancer) {
  Show avec, sans;
  for (Show* w : {&avec, &sans}) {
    w->Presser("F4");
    w->Presser("F11");
    for (int i = 0; i < 60; ++i) w->s.pilote().Timer1Timer();
  }
  avec.Presser("Space");
  const std::string fige = avec.Etat();
  const int allumes = avec.f.Allumes();
  ASSERT_GT(allumes, 1000);
  auto commandes = [](Show& w) {
    w.s.Redimensionner(900, 700);
    const int apres = w.f.Allumes();
    w.Presser("F9");
    w.Presser("F9");
    w.Presser("F10");
    w.Presser("F11");
    w.Presser("F4");
    w.Presser("Ctrl++");
    w.Presser("Ctrl+0");
    w.Presser("F12");
    w.Presser("Escape");
    return apres;
  };
  // A paused tornado is on screen after the resize, every view of it.
  EXPECT_GT(commandes(avec), allumes / 2);
  EXPECT_EQ(commandes(sans), 0);
  EXPECT_GT(avec.f.Allumes(), allumes / 2);
  // The state panels aside, nothing moved.
  EXPECT_EQ(avec.Etat(), fige);
  avec.Presser("Space");
  for (Show* w : {&avec, &sans}) {
    for (int i = 0; i < 40; ++i) w->s.pilote().Timer1Timer();
  }
  EXPECT_EQ(avec.Etat(), sans.Etat());
  EXPECT_EQ(avec.Etats(), "||");
}

TEST(Representation_, SansPauseRienNEstRedessine) {
  Show w;
  w.Presser("F4");
  for (int i = 0; i < 30; ++i) w.s.pilote().Timer1Timer();
  w.s.Redimensionner(900, 700);
  EXPECT_EQ(w.f.Allumes(), 0);
  w.Presser("F11");
  EXPECT_EQ(w.f.Allumes(), 0);
}

}  // namespace
