#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "monde/controles.h"

// The window as its user and a screen reader know it, whatever toolkit shows
// it: each control's role, spoken name, shortcut, shown value and steps; the
// status panels' places; what the scene is said to show and what each
// command is announced by; the buttons' places in a narrow window; the
// window's fonts, heights and colours. The Qt window and the page map this
// onto their own widgets and elements and decide none of it.

// What a control is to a screen reader.
enum class Role {
  menu,        // a title of the menu bar or a submenu: opens a menu
  item,        // a menu item, or a title of the menu bar that is a command
  item_coche,  // a menu item with a check mark, on or off
  item_radio,  // a menu item of a choice of one
  bouton,      // a push button
  groupe,      // the scroll panel
  libelle,     // the scroll panel's caption
  curseur,     // a scroll bar: a vertical slider whose value is the one shown
};

Role RoleDe(const Controle& controle);
// The name a screen reader says: the caption, or for a bar its status
// panel's caption less the equals sign ("Scroll X").
std::string_view NomDe(const Controle& controle);
// The key that runs the control, as the menus write it ("F9", "Ctrl+Q",
// "Ctrl++"); empty when none.
std::string_view RaccourciDe(const Controle& controle);

// The names of the window's two areas that are not controls.
inline constexpr char nom_scene[] = "La scène";
inline constexpr char nom_barre_etat[] = "Barre d'état";

// A bar's value, as its status panel shows it: the scroll parameter, the
// opposite of the bar's position (moving the thumb up raises it).
constexpr int ValeurDeLaBarre(int position) {
  return -position;
}
inline constexpr int valeur_min = ValeurDeLaBarre(position_max);
inline constexpr int valeur_max = ValeurDeLaBarre(position_min);

// The keys that move a focused bar. Up and Right raise its value by one
// line, Page Up by one page, Home takes it to its least value and End to its
// greatest (a slider's keys); Down, Left and Page Down lower it.
enum class PasDeBarre { haut, bas, gauche, droite, page_haut, page_bas, debut, fin };
inline constexpr int pas_de_ligne = 1;
inline constexpr int pas_de_page = 1;
// A bar's position after that key.
int PositionApres(int position, PasDeBarre pas);

// Where status panel index starts, from the bar's left edge.
int XDuPanneau(int index);

// The buttons over the scene, for a scene this wide: in their places where
// they fit, and where they do not (a phone's window), the rest in rows below
// the first, at its left.
std::array<Place, 4> PlacesDesBoutons(int largeur);

// What the scene shows, for a screen reader: the animation (its item's
// caption), the views, the axes, the pause; e.g. "Tornade, Vues 2D : 3D, XY,
// XZ, YZ, axes affichés". Written into texte, whose capacity is reused.
void DecrireLaScene(const Representation& representation, std::string& texte);

// What a screen reader is told once the show ran this command (from the
// show as it then stands), written into texte (its capacity reused); empty
// for a command that says nothing of its own (a bar's value is the bar's to
// say, the About box its own).
void Annonce(Commande commande, const Representation& representation, std::string& texte);

// Why the Son item is greyed out in a front end that has no sound output
// (no sound server, or one with no output): its tooltip, and its
// description for a screen reader.
inline constexpr char son_indisponible[] =
    "Aucune sortie son : pas de serveur de son, ou aucune sortie sur celui-ci";

// The speed's and the zoom's state panels ("x2", "zoom x2"), empty at x1.
std::string_view TexteVitesse(int vitesse);
std::string_view TexteZoom(int zoom);

// The window's look, for every front end.
struct Apparence {
  // The window's font, a sans serif this many pixels high, and the smaller
  // one of the buttons and the status bar.
  std::string_view police = "Liberation Sans";
  std::string_view police_secours = "DejaVu Sans";
  int taille_police = 11;
  int taille_police_boutons = 10;
  int taille_police_etat = 10;
  // The menu bar's and the status bar's heights; a caption's box.
  int hauteur_menus = 18;
  int hauteur_etat = 19;
  int hauteur_texte = 13;
  // The captions' grey on the black scene; the controls' grey; the focus's
  // ring, 2 pixels of a blue at least 3:1 from both (5.5:1 on the controls,
  // 3.3:1 on black).
  std::uint32_t gris_texte = 0x696969;
  std::uint32_t gris_controles = 0xefefef;
  std::uint32_t bleu_focus = 0x1a5fb4;
  int epaisseur_focus = 2;
};
inline constexpr Apparence apparence;
