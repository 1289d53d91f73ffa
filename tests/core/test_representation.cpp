// The show without any toolkit: every key of the table, the clock with and
// without the wall, and a paused show drawn again without moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "fenetre_memoire.h"
#include "monde/controles.h"
#include "monde/fenetre.h"
#include "monde/modele.h"
#include "monde/representation.h"

namespace {

using Mur = Cadence::Mur;
using std::chrono::milliseconds;

// A show drawing into an in-memory window, started as the window starts it.
// It counts the ticks the show's clock runs.
struct Show : Fenetre {
  explicit Show(bool horloge_murale = true) {
    s.Creer(f);
    Redimensionner(1160, 842);
    s.Demarrer(Mur(0), horloge_murale);
  }
  void Redimensionner(int largeur, int hauteur) {
    s.Disposer({largeur - 4, hauteur - 4, largeur, hauteur});
  }
  // Fenetre
  void Presenter(const Rapport& r) override {
    ticks += r.ticks;
    if (r.a_propos) message = Pilote::AproposTitre();
    if (r.fermee) fermee = true;
    ++rapports;
    dernier = r;
  }
  const Rapport& Presser(std::string_view nom, Mur maintenant = Mur(0)) {
    const ToucheDuSpectacle* t = ToucheNommee(nom);
    EXPECT_NE(t, nullptr) << nom;
    return s.Presser(t->touche, maintenant);
  }
  // The ticks the show ran since the last call.
  int Echeances() {
    const int n = ticks - vus;
    vus = ticks;
    return n;
  }
  // The show's clock brought to wall time ms: the ticks it ran.
  int Horloge(int ms) {
    s.Horloge(Mur(milliseconds(ms)));
    return Echeances();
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
  Representation s{this, 0};
  int ticks = 0, vus = 0, rapports = 0;
  Rapport dernier;
  std::string message;
  bool fermee = false;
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
      {"", "M", [](const Show& w) { return w.s.SonActif(); }, "||"},
      {"M", "M", [](const Show& w) { return !w.s.SonActif(); }, "||"},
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
  // The sound's key sets its mark, and asks nothing of the clock.
  const Rapport& son = w.Presser("M");
  EXPECT_TRUE(son.marques);
  EXPECT_FALSE(son.horaire);
}

TEST(Representation_, SurLHorlogeMuraleLesTicksSuiventLeMur) {
  Show w;
  w.Presser("F1");
  // Wall time passes, with a wake every 10 ms.
  auto attendre = [&w](int de, int a) {
    int ticks = 0;
    for (int ms = de; ms <= a; ms += 10) ticks += w.Horloge(ms);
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
  EXPECT_EQ(w.Horloge(1000), 0);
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

// The cycle on the wall clock: after each period, the next of the eight
// shows; each change the same world as its keys pressed right after the tick
// that ends the period (before a re-arm due at the same instant); a paused
// show does not change; SetCycle(0) stops it.
TEST(Representation_, LeCycleEstLesTouchesApresLeDernierTickDeLaPeriode) {
  const char* attendus[][2] = {{"F11", "F1"},   {"F2", nullptr}, {"F3", nullptr},
                               {"F4", nullptr}, {"F10", "F1"},   {"F2", nullptr},
                               {"F3", nullptr}, {"F4", nullptr}, {"F11", "F1"}};
  Show cycle;
  // The same show driven tick by tick, the keys of each step pressed by
  // hand after every 40th tick, before a re-arm due at the same instant.
  Show touches(false);
  int ticks_touches = 0;
  std::size_t etape_touches = 0;
  const auto horloge_touches = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      touches.s.Tick();
      ++ticks_touches;
      if (ticks_touches % 40 == 0 && etape_touches < std::size(attendus)) {
        for (const char* t : attendus[etape_touches]) {
          if (t) touches.s.Presser(ToucheNommee(t)->touche, Mur(0));
        }
        ++etape_touches;
      }
      if (ticks_touches % 140 == 0) touches.s.Feux();
    }
  };
  cycle.s.SetCycle(2);
  touches.Presser("F4");
  cycle.Presser("F4");  // a start option, then the cycle from it
  int ms = 0;
  for (const auto& etape : attendus) {
    SCOPED_TRACE(etape[0]);
    const auto avant = Representation::EtapeDuCycle(cycle.s.monde());
    EXPECT_EQ(avant[0], ToucheNommee(etape[0])->commande);
    EXPECT_EQ(avant[1].has_value(), etape[1] != nullptr);
    // 40 ticks at x1, four a wake; the change comes with the 40th.
    for (int i = 0; i < 10; ++i) {
      ms += 200;
      EXPECT_EQ(cycle.Horloge(ms), 4);
      horloge_touches(4);
    }
    ASSERT_EQ(cycle.Etat(), touches.Etat());
    EXPECT_EQ(cycle.s.monde().vue_unique, touches.s.monde().vue_unique);
    const Raster &a = cycle.f.raster, &b = touches.f.raster;
    const std::size_t n = static_cast<std::size_t>(a.Largeur()) * a.Hauteur();
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + n, b.Pixels()));
  }
  // With nothing shown, the water jet comes first, in the views shown.
  Show vide;
  EXPECT_EQ(Representation::EtapeDuCycle(vide.s.monde())[0], Commande::jet_d_eau);
  // Paused, no tick and no change; stepped, the ticks count.
  cycle.Presser("Space", Mur(milliseconds(ms)));
  cycle.Horloge(ms + 60'000);
  EXPECT_TRUE(cycle.s.monde().anim_jeteau);
  for (int i = 0; i < 40; ++i) cycle.Presser(".", Mur(milliseconds(ms + 60'000)));
  EXPECT_TRUE(cycle.s.monde().anim_volcan);
  cycle.s.SetCycle(0);
  cycle.Presser("Space", Mur(milliseconds(ms + 60'000)));
  cycle.Horloge(ms + 200'000);
  EXPECT_TRUE(cycle.s.monde().anim_volcan);
}

// A show a script drove goes on with the wall clock as the script left it:
// its speed, its pause, a first tick one period on from the switch.
TEST(Representation_, UnSpectacleDeScriptPrendLHorlogeCommeIlEstLaisse) {
  Show rapide(false), arrete(false);
  rapide.Presser("+");
  rapide.s.Tick();
  EXPECT_EQ(rapide.Echeances(), 1);
  rapide.s.PrendreLHorloge(Mur(milliseconds(90'000)));
  EXPECT_EQ(rapide.Horloge(90'024), 0);
  EXPECT_EQ(rapide.Horloge(90'025), 1);  // x2: 25 ms a tick
  EXPECT_EQ(rapide.Etats(), "|x2|");

  arrete.Presser("Space");
  arrete.s.PrendreLHorloge(Mur(milliseconds(5'000)));
  EXPECT_EQ(arrete.Horloge(9'000), 0);
  arrete.Presser(".", Mur(milliseconds(9'000)));
  EXPECT_EQ(arrete.Echeances(), 1);
  arrete.Presser("Space", Mur(milliseconds(9'000)));
  EXPECT_EQ(arrete.Horloge(9'050), 1);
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
    w.Redimensionner(900, 700);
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
  w.Redimensionner(900, 700);
  EXPECT_EQ(w.f.Allumes(), 0);
  w.Presser("F11");
  EXPECT_EQ(w.f.Allumes(), 0);
}

// The table of the window's controls: one name each, every menu item in a
// menu of the table, every command a key or control of the window gives.
TEST(Controles, LaTableDesControles) {
  std::set<std::string_view> noms, menus;
  for (const Controle& c : controles) {
    EXPECT_TRUE(noms.insert(c.nom).second) << c.nom;
    if (c.genre == Controle::Genre::menu) menus.insert(c.nom);
    if (c.genre == Controle::Genre::item || c.genre == Controle::Genre::menu) {
      EXPECT_TRUE(c.parent.empty() || menus.count(c.parent)) << c.nom;
    }
    EXPECT_EQ(ControleNomme(c.nom), &c);
    EXPECT_EQ(c.coche != Controle::Coche::aucune, c.marque != Controle::Marque::aucune) << c.nom;
  }
  EXPECT_EQ(ControleNomme("Form1"), nullptr);
  // Each menu item but A propos has a key: a key of the show's, whose
  // command it carries, or a shortcut of its own.
  for (const Controle& c : controles) {
    if (c.genre != Controle::Genre::item || c.commande == Commande::a_propos ||
        !c.raccourci.empty()) {
      continue;
    }
    EXPECT_NE(ToucheDe(c.commande), nullptr) << c.nom;
  }
}

// Every control with a command, clicked on a fresh show: what it does.
TEST(Controles, ChaqueControleDonneSaCommande) {
  struct Cas {
    const char* nom;
    int position;  // for a bar
    std::function<bool(const Show&)> attendu;
  };
  const Cas cas[] = {
      {"bt_jeteau", 0, [](const Show& w) { return w.s.monde().anim_jeteau; }},
      {"bt_volcan", 0, [](const Show& w) { return w.s.monde().anim_volcan; }},
      {"bt_feux", 0, [](const Show& w) { return w.s.monde().anim_feux; }},
      {"bt_tornade", 0, [](const Show& w) { return w.s.monde().anim_tornade; }},
      {"Jetdeau_menu", 0, [](const Show& w) { return w.s.monde().positions[1] == -10; }},
      {"Volcan_menu", 0, [](const Show& w) { return w.s.monde().positions[1] == -15; }},
      {"Quiter1", 0, [](const Show& w) { return w.fermee; }},
      {"Apropos_menu", 0, [](const Show& w) { return w.message.starts_with("A propos. "); }},
      {"Vues2D_menu", 0, [](const Show& w) { return !w.s.monde().vue_unique; }},
      {"Afficherlesaxes_menu", 0, [](const Show& w) { return !w.s.monde().axes; }},
      {"Scroll_x", 7, [](const Show& w) { return w.s.monde().positions[0] == 7; }},
      {"Scroll_y", -1000, [](const Show& w) { return w.s.monde().positions[1] == -25; }},
      {"Scroll_z", 26, [](const Show& w) { return w.s.monde().positions[2] == 25; }},
      {"Afficher1", 0, [](const Show& w) { return !w.fermee && w.s.monde().positions[0] == -10; }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Show w;
    const Controle* controle = ControleNomme(c.nom);
    ASSERT_NE(controle, nullptr);
    w.s.Executer(controle->commande, Mur(0), c.position);
    EXPECT_TRUE(c.attendu(w));
  }
  // The check marks follow the world.
  Show w;
  const Controle& vue3d = *ControleNomme("vue3d_seule_menu");
  const Controle& vues2d = *ControleNomme("Vues2D_menu");
  EXPECT_TRUE(Coche(vue3d, w.s));
  EXPECT_FALSE(Coche(vues2d, w.s));
  w.Presser("F11");
  EXPECT_FALSE(Coche(vue3d, w.s));
  EXPECT_TRUE(Coche(vues2d, w.s));
  // The Son item is checked while the sound is on, whatever turned it on.
  const Controle& son = *ControleNomme("son_menu");
  EXPECT_EQ(son.commande, Commande::son);
  EXPECT_TRUE(son.supplement);
  EXPECT_FALSE(Coche(son, w.s));
  w.Presser("M");
  EXPECT_TRUE(Coche(son, w.s));
  w.s.SetSon(false);
  EXPECT_FALSE(Coche(son, w.s));
}

// What a screen reader is told the scene shows, as keys change it: the
// show's description, reported when it changed.
TEST(Controles, LaDescriptionDeLaScene) {
  Show w;
  const std::pair<const char*, const char*> etapes[] = {
      {nullptr, "aucune animation, Vue 3D seule, axes affichés"},
      {"F4", "Tornade, Vue 3D seule, axes affichés"},
      {"F11", "Tornade, Vues 2D : 3D, XY, XZ, YZ, axes affichés"},
      {"F9", "Tornade, Vues 2D : 3D, XY, XZ, YZ, sans les axes"},
      {"F1", "Jet d'eau, Vues 2D : 3D, XY, XZ, YZ, sans les axes"},
      {"Space", "Jet d'eau, Vues 2D : 3D, XY, XZ, YZ, sans les axes, pause"},
  };
  for (const auto& [touche, attendu] : etapes) {
    if (touche) {
      EXPECT_TRUE(w.Presser(touche).description) << touche;
    }
    EXPECT_EQ(w.s.Description(), attendu) << (touche ? touche : "at start");
  }
  EXPECT_FALSE(w.Presser("F1").description);
}

// What a screen reader is told after each key, decided by the show: the
// animation, the views, the axes, pause and resume, the speed and the zoom
// (back to x1 too), full screen; nothing for a step or an Escape with no
// full screen to leave. One report an event.
TEST(Representation_, LAnnonceDeChaqueTouche) {
  const std::pair<const char*, const char*> etapes[] = {
      {"F1", "Jet d'eau"},
      {"F2", "Volcan"},
      {"F3", "Feux d'artifice"},
      {"F4", "Tornade"},
      {"F9", "sans les axes"},
      {"F9", "axes affichés"},
      {"F11", "Vues 2D : 3D, XY, XZ, YZ"},
      {"F10", "Vue 3D seule"},
      {"Space", "pause"},
      {".", ""},
      {"Space", "lecture"},
      {"+", "vitesse x2"},
      {"+", "vitesse x4"},
      {"+", "vitesse x4"},
      {"-", "vitesse x2"},
      {"-", "vitesse x1"},
      {"-", "vitesse x1/2"},
      {"Ctrl++", "zoom x2"},
      {"Ctrl+-", "zoom x1"},
      {"Ctrl++", "zoom x2"},
      {"Ctrl+0", "zoom x1"},
      {"F12", "plein écran"},
      {"Escape", "fenêtre"},
      {"Escape", ""},
      {"F12", "plein écran"},
      {"F12", "fenêtre"},
      {"M", "son activé"},
      {"M", "son coupé"},
  };
  Show w;
  for (const auto& [touche, attendu] : etapes) {
    const int avant = w.rapports;
    EXPECT_EQ(w.Presser(touche).annonce, attendu) << touche;
    EXPECT_EQ(w.rapports, avant + 1) << touche;
  }
  // The buttons say what their items say.
  EXPECT_EQ(w.s.Executer(Commande::bouton_volcan, Mur(0)).annonce, "Volcan");
}

// The recording item asks the front end, which says nothing yet; the front
// end's start and stop are said, and shown in the pause's panel unless
// paused.
TEST(Representation_, UnEnregistrementSeDitQuandLaFenetreLeCommence) {
  Show w;
  const Rapport& demande = w.s.Executer(Commande::enregistrer, Mur(0));
  EXPECT_TRUE(demande.enregistrer);
  EXPECT_TRUE(demande.annonce.empty());
  const auto etat = [&] { return w.s.monde().panneaux.Etat(Panneaux::etat_pause); };
  const Rapport& debut = w.s.Enregistrer(true);
  EXPECT_EQ(debut.annonce, "enregistrement");
  EXPECT_TRUE(debut.marques);
  EXPECT_NE(debut.panneaux & (1u << Panneaux::etat_pause), 0u);
  EXPECT_EQ(etat(), "● enr.");
  w.Presser("Space");
  EXPECT_EQ(etat(), "pause");
  w.Presser("Space");
  EXPECT_EQ(w.s.Enregistrer(false).annonce, "enregistrement arrêté");
  EXPECT_EQ(etat(), "");
  EXPECT_TRUE(w.s.Enregistrer(false).annonce.empty());
}

// A running show says nothing: its ticks change the numbers' panels, never
// the description, and announce nothing, even when the cycle changes the
// show; a state panel's change is reported with the key that made it.
TEST(Representation_, UnSpectacleQuiTourneNeDitRien) {
  Show w;
  w.s.SetCycle(1);
  w.Presser("F4");
  int ticks = 0, descriptions = 0, numeros = 0;
  for (int ms = 100; ms <= 2500; ms += 100) {
    const Rapport& r = w.s.Horloge(Mur(milliseconds(ms)));
    ticks += r.ticks;
    descriptions += r.description;
    EXPECT_TRUE(r.annonce.empty());
    EXPECT_FALSE(r.barres && ms < 1000);
    EXPECT_EQ(r.panneaux & (1u << Panneaux::etat_vitesse), 0u);
    numeros += (r.panneaux & (1u << Panneaux::x2d)) != 0;
  }
  EXPECT_EQ(ticks, 50);
  EXPECT_GT(numeros, 10);
  // The cycle moved on twice: the description follows, unannounced.
  EXPECT_EQ(descriptions, 2);
  EXPECT_NE(w.Presser("+").panneaux & (1u << Panneaux::etat_vitesse), 0u);
  // A front end shown afresh hears of everything.
  w.s.ToutPresenter();
  EXPECT_EQ(w.dernier.panneaux, (1u << Panneaux::nombre) - 1);
  EXPECT_TRUE(w.dernier.barres && w.dernier.marques && w.dernier.description);
}

// The show lays its views out for the window's size: the outer size in a
// window, the client area in full screen, 1/zoom of it zoomed.
TEST(Representation_, LaDispositionDesVues) {
  Show w;
  const Representation::Surface s{1000, 700, 1010, 740};
  w.s.Disposer(s);
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(1010, 740));
  // Full screen and the zoom lay the views out again at once, in the last
  // size given.
  EXPECT_TRUE(w.Presser("F12").disposition);
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(1000, 700));
  w.Presser("Ctrl++");
  EXPECT_TRUE(w.Presser("Ctrl++").disposition);
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(333, 233));
  // Ajuster lays out only for a new size: a new width, a new height alone
  // (a frame appearing, a vertical maximize).
  EXPECT_FALSE(w.s.Ajuster(s));
  EXPECT_TRUE(w.s.Ajuster({1003, 700, 0, 0}));
  EXPECT_EQ(w.s.monde().largeur, 334);
  EXPECT_TRUE(w.s.Ajuster({1003, 706, 0, 0}));
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(334, 235));
}

// The desktop program's zoom for a large screen: in full screen, the whole
// number that shows the scene as large as on 1920 x 1080, none out of it,
// until the user chooses one; a show that was not asked for it never zooms
// by itself.
TEST(Representation_, LeZoomDUnGrandEcran) {
  Show w;
  const Representation::Surface ecran{3840, 2160, 3840, 2160};
  w.s.Disposer(ecran);
  EXPECT_TRUE(w.Presser("F12").disposition);
  EXPECT_EQ(w.s.Zoom(), 1);
  w.Presser("F12");

  w.s.SetZoomAutomatique(true);
  w.s.Disposer({1156, 838, 1160, 842});
  EXPECT_EQ(w.s.Zoom(), 1);
  w.Presser("F12");
  // The window takes the screen: its new size.
  EXPECT_TRUE(w.s.Ajuster(ecran));
  EXPECT_EQ(w.s.Zoom(), 2);
  EXPECT_TRUE(w.dernier.zoom);
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(1920, 1080));
  EXPECT_EQ(w.Etats(), "||zoom x2");
  // A larger screen, then full screen left.
  EXPECT_TRUE(w.s.Ajuster({7680, 4320, 7680, 4320}));
  EXPECT_EQ(w.s.Zoom(), 4);
  w.Presser("Escape");
  EXPECT_EQ(w.s.Zoom(), 1);
  EXPECT_EQ(std::pair(w.s.monde().largeur, w.s.monde().hauteur), std::pair(7680, 4320));

  // A zoom the user chose stays, full screen or not.
  w.Presser("F12");
  w.s.Disposer(ecran);
  EXPECT_EQ(w.s.Zoom(), 2);
  w.Presser("Ctrl+-");
  EXPECT_EQ(w.s.Zoom(), 1);
  w.s.Disposer({7680, 4320, 7680, 4320});
  EXPECT_EQ(w.s.Zoom(), 1);
  w.Presser("Ctrl++");
  w.Presser("Escape");
  EXPECT_EQ(w.s.Zoom(), 2);
}

}  // namespace
