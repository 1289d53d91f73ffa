#pragma once

#include <array>
#include <string_view>

#include "monde/representation.h"

// The main window's controls, whatever toolkit builds them: the menus and
// their items, the four buttons, the scroll panel with its caption and its
// three bars. Each front end builds its own widgets from this table (the Qt
// window, the page), and the script's click finds its names here. The status
// panels are Panneaux::descriptions; the show's keys, touches_du_spectacle.

// Where a control stands in its parent, in pixels.
struct Place {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
};

struct Controle {
  enum class Genre {
    menu,     // a title of the menu bar, or a submenu in its menu
    item,     // a menu item, or a title of the menu bar that is a command
    bouton,   // a push button over the scene
    panneau,  // the scroll panel over the scene
    libelle,  // the scroll panel's caption
    barre,    // a vertical scroll bar in the scroll panel
  };
  // How an item's check mark behaves: none; put on by the item's own click
  // (and taken off by the other view's); or set only by the show.
  enum class Marque { aucune, automatique, manuelle };
  // What a check mark shows of the world.
  enum class Coche { aucune, vue_unique, vues_2d, axes };

  Genre genre;
  std::string_view nom;     // the control's name (the script's click)
  std::string_view texte;   // its caption, as shown
  std::string_view parent;  // the menu or panel it is in; empty for the menu
                            // bar and the window
  Commande commande = Commande::aucune;
  // Alt and this letter of the caption opens a title of the menu bar.
  char mnemonique = 0;
  // A shortcut of the item's own when no key of the show carries its command.
  std::string_view raccourci = {};
  Marque marque = Marque::aucune;
  Coche coche = Coche::aucune;
  Place place = {};
  std::string_view bulle = {};  // its tooltip
};

// Every control, in the order of the window: the buttons, then the menus
// with their items in menu order, then the scroll panel. A front end's tab
// order follows it.
inline constexpr std::array<Controle, 22> controles{{
    {Controle::Genre::bouton,
     "bt_jeteau",
     "[F1] Jet d'eau",
     "",
     Commande::bouton_jet_d_eau,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {176, 8, 89, 25}},
    {Controle::Genre::bouton,
     "bt_volcan",
     "[F2] Volcan",
     "",
     Commande::bouton_volcan,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {272, 8, 89, 25}},
    {Controle::Genre::bouton,
     "bt_feux",
     "[F3] Feux d'artifice",
     "",
     Commande::bouton_feux,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {368, 8, 91, 25}},
    {Controle::Genre::bouton,
     "bt_tornade",
     "[F4] Tornade",
     "",
     Commande::bouton_tornade,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {464, 8, 75, 25}},

    {Controle::Genre::menu, "Animations1", "Fichier", "", Commande::aucune, 'F'},
    {Controle::Genre::item, "Quiter1", "Quiter", "Animations1", Commande::quitter, 0, "Ctrl+Q"},
    {Controle::Genre::menu,
     "Jetdeau1",
     "Animations",
     "",
     Commande::aucune,
     'A',
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {},
     "Changer d'animation"},
    {Controle::Genre::item, "Jetdeau_menu", "Jet d'eau", "Jetdeau1", Commande::jet_d_eau},
    {Controle::Genre::item, "Volcan_menu", "Volcan", "Jetdeau1", Commande::volcan},
    {Controle::Genre::item, "Feuxdartifice_menu", "Feux d'artifice", "Jetdeau1", Commande::feux},
    {Controle::Genre::item, "tornade_menu", "Tornade", "Jetdeau1", Commande::tornade},
    {Controle::Genre::menu, "Afficher1", "Afficher", "", Commande::aucune, 'H'},
    {Controle::Genre::menu, "ChoixdesVues_menu", "Choix des Vues", "Afficher1"},
    {Controle::Genre::item,
     "vue3d_seule_menu",
     "Vue 3D seule",
     "ChoixdesVues_menu",
     Commande::vue_3d,
     0,
     {},
     Controle::Marque::automatique,
     Controle::Coche::vue_unique},
    {Controle::Genre::item,
     "Vues2D_menu",
     "Vues 2D",
     "ChoixdesVues_menu",
     Commande::vues_2d,
     0,
     {},
     Controle::Marque::manuelle,
     Controle::Coche::vues_2d},
    {Controle::Genre::item,
     "Afficherlesaxes_menu",
     "Afficher les axes",
     "Afficher1",
     Commande::axes,
     0,
     {},
     Controle::Marque::manuelle,
     Controle::Coche::axes},
    {Controle::Genre::item, "Apropos_menu", "A propos", "", Commande::a_propos, 'P'},

    {Controle::Genre::panneau,
     "Panel_scroll",
     "",
     "",
     Commande::aucune,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {8, 1, 81, 136}},
    {Controle::Genre::libelle,
     "Label1",
     "  X     Y      Z",
     "Panel_scroll",
     Commande::aucune,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {8, 8, 60, 13}},
    {Controle::Genre::barre,
     "Scroll_x",
     "X",
     "Panel_scroll",
     Commande::barre_x,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {8, 24, 17, 105}},
    {Controle::Genre::barre,
     "Scroll_y",
     "Y",
     "Panel_scroll",
     Commande::barre_y,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {32, 24, 17, 105}},
    {Controle::Genre::barre,
     "Scroll_z",
     "Z",
     "Panel_scroll",
     Commande::barre_z,
     0,
     {},
     Controle::Marque::aucune,
     Controle::Coche::aucune,
     {56, 24, 17, 105}},
}};

// The control of this name, or null.
const Controle* ControleNomme(std::string_view nom);
// Whether a control is one the script's click reaches: a button, a menu or
// a menu item.
constexpr bool Cliquable(const Controle& c) {
  return c.genre == Controle::Genre::bouton || c.genre == Controle::Genre::menu ||
         c.genre == Controle::Genre::item;
}
// The bar of a bar's command.
Barre BarreDe(Commande commande);
// Whether an item's check mark is on, as the show stands.
bool Coche(const Controle& controle, const Representation& representation);
