// The window's model: what each control is to a screen reader, how a bar
// steps, where the panels and the buttons go.
#include <gtest/gtest.h>

#include <string>

#include "monde/modele.h"

namespace {

TEST(Modele, RolesNomsEtRaccourcis) {
  struct Cas {
    const char* nom;
    Role role;
    const char* dit;
    const char* raccourci;
  };
  const Cas cas[] = {
      {"bt_tornade", Role::bouton, "[F4] Tornade", ""},
      {"Animations1", Role::menu, "Fichier", ""},
      {"Quiter1", Role::item, "Quiter", "Ctrl+Q"},
      {"Volcan_menu", Role::item, "Volcan", "F2"},
      {"ChoixdesVues_menu", Role::menu, "Choix des Vues", ""},
      {"vue3d_seule_menu", Role::item_radio, "Vue 3D seule", "F10"},
      {"Vues2D_menu", Role::item_radio, "Vues 2D", "F11"},
      {"Afficherlesaxes_menu", Role::item_coche, "Afficher les axes", "F9"},
      {"zoom_plus_menu", Role::item, "Zoom avant", "Ctrl++"},
      {"Apropos_menu", Role::item, "A propos", ""},
      {"Panel_scroll", Role::groupe, "", ""},
      {"Scroll_x", Role::curseur, "Scroll X", ""},
      {"Scroll_z", Role::curseur, "Scroll Z", ""},
  };
  for (const Cas& c : cas) {
    const Controle* controle = ControleNomme(c.nom);
    ASSERT_NE(controle, nullptr) << c.nom;
    EXPECT_EQ(RoleDe(*controle), c.role) << c.nom;
    EXPECT_EQ(NomDe(*controle), c.dit) << c.nom;
    EXPECT_EQ(RaccourciDe(*controle), c.raccourci) << c.nom;
  }
}

// A bar's keys as a slider's: up and right raise the value shown (the
// position goes down), a page is one step as a line is, Home the least
// value, End the greatest; the position stays in its range.
TEST(Modele, LesPasDUneBarre) {
  struct Cas {
    int position;
    PasDeBarre pas;
    int apres;
  };
  const Cas cas[] = {
      {-10, PasDeBarre::haut, -11},      {-10, PasDeBarre::droite, -11},
      {-10, PasDeBarre::bas, -9},        {-10, PasDeBarre::gauche, -9},
      {-10, PasDeBarre::page_haut, -11}, {-10, PasDeBarre::page_bas, -9},
      {-10, PasDeBarre::debut, 25},      {-10, PasDeBarre::fin, -25},
      {-25, PasDeBarre::haut, -25},      {25, PasDeBarre::page_bas, 25},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(PositionApres(c.position, c.pas), c.apres)
        << c.position << " step " << static_cast<int>(c.pas);
  }
  EXPECT_EQ(ValeurDeLaBarre(PositionApres(0, PasDeBarre::debut)), valeur_min);
  EXPECT_EQ(valeur_min, -25);
  EXPECT_EQ(ValeurDeLaBarre(-20), 20);
}

TEST(Modele, LesPlacesDesPanneaux) {
  EXPECT_EQ(XDuPanneau(0), 0);
  EXPECT_EQ(XDuPanneau(1), 31);
  EXPECT_EQ(XDuPanneau(Panneaux::etat_zoom) + Panneaux::descriptions[Panneaux::etat_zoom].largeur,
            XDuPanneau(Panneaux::nombre));
}

// The buttons keep their places where the window has room, and wrap into
// rows at the first one's left where it has not.
TEST(Modele, LesBoutonsDansUneFenetreEtroite) {
  const auto large = PlacesDesBoutons(1156);
  EXPECT_EQ(large[0].x, 176);
  EXPECT_EQ(large[3].x, 464);
  for (const Place& p : large) EXPECT_EQ(p.y, 8);
  const auto etroite = PlacesDesBoutons(390);
  EXPECT_EQ(etroite[0].x, 176);
  EXPECT_EQ(etroite[0].y, 8);
  EXPECT_EQ(etroite[1].x, 272);
  EXPECT_EQ(etroite[2].x, 176);
  EXPECT_EQ(etroite[2].y, 8 + 25 + 8);
  for (const Place& p : etroite) EXPECT_LE(p.x + p.largeur, 390 - 8);
}

}  // namespace
