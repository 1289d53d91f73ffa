#pragma once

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
  enum class Coche { aucune, vue_unique, vues_2d, axes, pause, son };

  Genre genre = Genre::item;
  std::string_view nom = {};     // the control's name (the script's click)
  std::string_view texte = {};   // its caption, as shown
  std::string_view parent = {};  // the menu or panel it is in; empty for the
                                 // menu bar and the window
  Commande commande = Commande::aucune;
  // Alt and this letter of the caption opens a title of the menu bar.
  char mnemonique = 0;
  // A shortcut of the item's own when no key of the show carries its command.
  std::string_view raccourci = {};
  Marque marque = Marque::aucune;
  Coche coche = Coche::aucune;
  Place place = {};
  std::string_view bulle = {};  // its tooltip
  // An item the menus add for a key of the show (pause, step, speed, sound,
  // zoom, full screen), so that a pointer or a finger reaches it too, and the menu
  // that holds some: its key is its shortcut, and a script presses that key
  // rather than clicking it.
  bool supplement = false;
};

// Every control, in the order of the window: the buttons, then the menus
// with their items in menu order, then the scroll panel. A front end's tab
// order follows it.
inline constexpr Controle controles[] = {
    {.genre = Controle::Genre::bouton,
     .nom = "bt_jeteau",
     .texte = "[F1] Jet d'eau",
     .commande = Commande::bouton_jet_d_eau,
     .place = {176, 8, 89, 25}},
    {.genre = Controle::Genre::bouton,
     .nom = "bt_volcan",
     .texte = "[F2] Volcan",
     .commande = Commande::bouton_volcan,
     .place = {272, 8, 89, 25}},
    {.genre = Controle::Genre::bouton,
     .nom = "bt_feux",
     .texte = "[F3] Feux d'artifice",
     .commande = Commande::bouton_feux,
     .place = {368, 8, 91, 25}},
    {.genre = Controle::Genre::bouton,
     .nom = "bt_tornade",
     .texte = "[F4] Tornade",
     .commande = Commande::bouton_tornade,
     .place = {464, 8, 75, 25}},

    {.genre = Controle::Genre::menu, .nom = "Animations1", .texte = "Fichier", .mnemonique = 'F'},
    {.genre = Controle::Genre::item,
     .nom = "Quiter1",
     .texte = "Quiter",
     .parent = "Animations1",
     .commande = Commande::quitter,
     .raccourci = "Ctrl+Q"},
    {.genre = Controle::Genre::menu,
     .nom = "Jetdeau1",
     .texte = "Animations",
     .mnemonique = 'A',
     .bulle = "Changer d'animation"},
    {.genre = Controle::Genre::item,
     .nom = "Jetdeau_menu",
     .texte = "Jet d'eau",
     .parent = "Jetdeau1",
     .commande = Commande::jet_d_eau},
    {.genre = Controle::Genre::item,
     .nom = "Volcan_menu",
     .texte = "Volcan",
     .parent = "Jetdeau1",
     .commande = Commande::volcan},
    {.genre = Controle::Genre::item,
     .nom = "Feuxdartifice_menu",
     .texte = "Feux d'artifice",
     .parent = "Jetdeau1",
     .commande = Commande::feux},
    {.genre = Controle::Genre::item,
     .nom = "tornade_menu",
     .texte = "Tornade",
     .parent = "Jetdeau1",
     .commande = Commande::tornade},
    {.genre = Controle::Genre::menu, .nom = "Afficher1", .texte = "Afficher", .mnemonique = 'H'},
    {.genre = Controle::Genre::menu,
     .nom = "ChoixdesVues_menu",
     .texte = "Choix des Vues",
     .parent = "Afficher1"},
    {.genre = Controle::Genre::item,
     .nom = "vue3d_seule_menu",
     .texte = "Vue 3D seule",
     .parent = "ChoixdesVues_menu",
     .commande = Commande::vue_3d,
     .marque = Controle::Marque::automatique,
     .coche = Controle::Coche::vue_unique},
    {.genre = Controle::Genre::item,
     .nom = "Vues2D_menu",
     .texte = "Vues 2D",
     .parent = "ChoixdesVues_menu",
     .commande = Commande::vues_2d,
     .marque = Controle::Marque::manuelle,
     .coche = Controle::Coche::vues_2d},
    {.genre = Controle::Genre::item,
     .nom = "Afficherlesaxes_menu",
     .texte = "Afficher les axes",
     .parent = "Afficher1",
     .commande = Commande::axes,
     .marque = Controle::Marque::manuelle,
     .coche = Controle::Coche::axes},
    {.genre = Controle::Genre::item,
     .nom = "plein_ecran_menu",
     .texte = "Plein écran",
     .parent = "Afficher1",
     .commande = Commande::plein_ecran,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "zoom_plus_menu",
     .texte = "Zoom avant",
     .parent = "Afficher1",
     .commande = Commande::zoom_plus,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "zoom_moins_menu",
     .texte = "Zoom arrière",
     .parent = "Afficher1",
     .commande = Commande::zoom_moins,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "zoom_un_menu",
     .texte = "Zoom x1",
     .parent = "Afficher1",
     .commande = Commande::zoom_un,
     .supplement = true},
    {.genre = Controle::Genre::menu,
     .nom = "Spectacle_menu",
     .texte = "Spectacle",
     .mnemonique = 'S',
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "pause_menu",
     .texte = "Pause",
     .parent = "Spectacle_menu",
     .commande = Commande::pause,
     .marque = Controle::Marque::manuelle,
     .coche = Controle::Coche::pause,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "pas_menu",
     .texte = "Un pas",
     .parent = "Spectacle_menu",
     .commande = Commande::pas,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "plus_vite_menu",
     .texte = "Plus vite",
     .parent = "Spectacle_menu",
     .commande = Commande::plus_vite,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "moins_vite_menu",
     .texte = "Moins vite",
     .parent = "Spectacle_menu",
     .commande = Commande::moins_vite,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "son_menu",
     .texte = "Son",
     .parent = "Spectacle_menu",
     .commande = Commande::son,
     .marque = Controle::Marque::manuelle,
     .coche = Controle::Coche::son,
     .supplement = true},
    {.genre = Controle::Genre::item,
     .nom = "Apropos_menu",
     .texte = "A propos",
     .commande = Commande::a_propos,
     .mnemonique = 'P'},

    {.genre = Controle::Genre::panneau, .nom = "Panel_scroll", .place = {8, 1, 81, 136}},
    {.genre = Controle::Genre::libelle,
     .nom = "Label1",
     .texte = "  X     Y      Z",
     .parent = "Panel_scroll",
     .place = {8, 8, 60, 13}},
    {.genre = Controle::Genre::barre,
     .nom = "Scroll_x",
     .texte = "X",
     .parent = "Panel_scroll",
     .commande = Commande::barre_x,
     .place = {8, 24, 17, 105}},
    {.genre = Controle::Genre::barre,
     .nom = "Scroll_y",
     .texte = "Y",
     .parent = "Panel_scroll",
     .commande = Commande::barre_y,
     .place = {32, 24, 17, 105}},
    {.genre = Controle::Genre::barre,
     .nom = "Scroll_z",
     .texte = "Z",
     .parent = "Panel_scroll",
     .commande = Commande::barre_z,
     .place = {56, 24, 17, 105}},
};

// The control of this name, or null.
const Controle* ControleNomme(std::string_view nom);
// Whether a control is one the script's click reaches: a button, a menu or
// a menu item of the window, but those added for the show's keys (pressed
// as keys).
constexpr bool Cliquable(const Controle& c) {
  return !c.supplement && (c.genre == Controle::Genre::bouton || c.genre == Controle::Genre::menu ||
                           c.genre == Controle::Genre::item);
}
// The bar of a bar's command.
Barre BarreDe(Commande commande);
// Whether an item's check mark is on, as the show stands.
bool Coche(const Controle& controle, const Representation& representation);
