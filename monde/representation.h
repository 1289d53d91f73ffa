#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "monde/cadence.h"
#include "monde/monde.h"
#include "monde/pilote.h"

class Fenetre;

// What the user can ask of the show.
enum class Commande {
  jet_d_eau,
  volcan,
  feux,
  tornade,
  axes,
  vue_3d,
  vues_2d,
  plein_ecran,
  quitter_plein_ecran,
  pause,
  pas,
  plus_vite,
  moins_vite,
  zoom_plus,
  zoom_moins,
  zoom_un,
};

// The show's keys, whatever toolkit reads them.
enum class Touche {
  F1,
  F2,
  F3,
  F4,
  F9,
  F10,
  F11,
  F12,
  espace,
  point,
  plus,
  moins,
  ctrl_plus,
  ctrl_moins,
  ctrl_0,
  echap,
};

struct ToucheDuSpectacle {
  Touche touche;
  std::string_view nom;  // as scripts and the help write it
  Commande commande;
  std::string_view aide;  // what it does, for the help
};

// Every key of the show and its command. The front ends map their own key
// events onto it: the window's menu and shortcuts, the script's press.
inline constexpr std::array<ToucheDuSpectacle, 16> touches_du_spectacle{{
    {Touche::F1, "F1", Commande::jet_d_eau, "water jet"},
    {Touche::F2, "F2", Commande::volcan, "volcano"},
    {Touche::F3, "F3", Commande::feux, "fireworks"},
    {Touche::F4, "F4", Commande::tornade, "tornado"},
    {Touche::F9, "F9", Commande::axes, "show or hide the axes"},
    {Touche::F10, "F10", Commande::vue_3d, "the 3D view alone"},
    {Touche::F11, "F11", Commande::vues_2d, "four views: 3D, XY, XZ and YZ"},
    {Touche::F12, "F12", Commande::plein_ecran, "full screen, the scene alone (again: back)"},
    {Touche::echap, "Escape", Commande::quitter_plein_ecran, "leave full screen"},
    {Touche::espace, "Space", Commande::pause, "pause or resume"},
    {Touche::point, ".", Commande::pas, "while paused: one tick"},
    {Touche::plus, "+", Commande::plus_vite, "faster (up to x4)"},
    {Touche::moins, "-", Commande::moins_vite, "slower (down to x1/4)"},
    {Touche::ctrl_plus, "Ctrl++", Commande::zoom_plus, "zoom in (up to x4)"},
    {Touche::ctrl_moins, "Ctrl+-", Commande::zoom_moins, "zoom out"},
    {Touche::ctrl_0, "Ctrl+0", Commande::zoom_un, "no zoom"},
}};

// The key of this name in the table, or null.
const ToucheDuSpectacle* ToucheNommee(std::string_view nom);
// The first key of the table for this command.
const ToucheDuSpectacle& ToucheDe(Commande commande);

// The show the user drives: the world and its driver, the show clock with
// pause, step and speed, the zoom and full screen, and the state panels that
// tell them. A front end hands it the user's commands, the wall time and the
// size of its scene, runs the events it gives, and carries out what it asks
// (full screen, zoom, the wakes set again); it never decides a show rule.
//
// While paused, a command that wipes the scene or lays it out again draws the
// paused picture again at once, changing nothing of the world but pixels.
class Representation {
 public:
  static constexpr int zoom_max = 4;

  // What a command asks the front end to carry out.
  struct Effets {
    bool plein_ecran = false;  // PleinEcran() changed
    bool zoom = false;         // Zoom() changed
    bool horaire = false;      // run what fell due, and set the wakes again
  };

  // graine: where the world's random generator starts. The window (for its
  // bars, check marks, About box and close) may be null.
  Representation(Fenetre* fenetre, std::uint32_t graine);

  Monde& monde() { return monde_; }
  const Monde& monde() const { return monde_; }
  Pilote& pilote() { return pilote_; }
  const Cadence& cadence() const { return cadence_; }

  // Show time 0 now. A show on the wall clock (the desktop) then moves with
  // the wall times it is handed; without one (the script runner) only with
  // Tick.
  void Demarrer(Cadence::Mur maintenant, bool horloge_murale);
  // A show moved so far without the wall clock goes on with it from
  // maintenant, paused or at the speed it was left; its next tick falls one
  // period of show time on.
  void PrendreLHorloge(Cadence::Mur maintenant);

  // A command, at wall time maintenant.
  Effets Executer(Commande commande, Cadence::Mur maintenant);
  Effets Presser(Touche touche, Cadence::Mur maintenant);

  // Brings show time up to maintenant; then Suivant gives, one by one, the
  // events that fell due, for the front end to run (Timer1Timer or
  // Timer_feuxTimer).
  void Avancer(Cadence::Mur maintenant);
  std::optional<Cadence::Evenement> Suivant();
  // Without the wall clock: one tick is due, unless the show is paused.
  void Tick();

  // The front end's scene has this size (the outer size the views are laid
  // out in): the origins follow, and a paused picture is drawn again.
  void Redimensionner(int largeur, int hauteur);

  bool EnPause() const { return cadence_.EnPause(); }
  bool PleinEcran() const { return plein_ecran_; }
  int Zoom() const { return zoom_; }

 private:
  void MontrerEtat();
  void SetZoom(int zoom, Effets& effets);
  // A command of the driver; a paused picture wiped by it is drawn again.
  void Choisir(void (Pilote::*commande)());

  Monde monde_;
  Pilote pilote_;
  Cadence cadence_{Cadence::Mur(0)};
  bool horloge_murale_ = false;
  // Without the wall clock, every command takes place at the start.
  Cadence::Mur depart_{0};
  bool tick_du_script_ = false;
  bool plein_ecran_ = false;
  int zoom_ = 1;
};
