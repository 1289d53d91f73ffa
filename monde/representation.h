#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "monde/cadence.h"
#include "monde/monde.h"
#include "monde/pilote.h"
#include "monde/rapport.h"

class Fenetre;

// What the user can ask of the show: every key, menu item, button and bar of
// the window is one of these.
enum class Commande {
  // The Animations menu's items, and the four buttons.
  jet_d_eau,
  volcan,
  feux,
  tornade,
  bouton_jet_d_eau,
  bouton_volcan,
  bouton_feux,
  bouton_tornade,
  // The Afficher menu.
  axes,
  vue_3d,
  vues_2d,
  // Fichier > Quiter, and A propos.
  quitter,
  a_propos,
  // The three scroll bars, each with the position it was moved to.
  barre_x,
  barre_y,
  barre_z,
  // The show's own keys.
  plein_ecran,
  quitter_plein_ecran,
  pause,
  pas,
  plus_vite,
  moins_vite,
  zoom_plus,
  zoom_moins,
  zoom_un,
  // The show's sound, on or off.
  son,
  // A menu's title: it opens its menu and asks nothing of the show.
  aucune,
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
  m,
};

struct ToucheDuSpectacle {
  Touche touche;
  std::string_view nom;  // as scripts and the help write it
  Commande commande;
  std::string_view aide;  // what it does, for the help
  // Held down, it acts again at the keyboard's repeat rate (the steps, the
  // speeds and the zoom); the others act once a press.
  bool repete = false;
};

// Every key of the show and its command. The front ends map their own key
// events onto it: the window's menu and shortcuts, the script's press, the
// page's keys.
inline constexpr std::array<ToucheDuSpectacle, 17> touches_du_spectacle{{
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
    {Touche::point, ".", Commande::pas, "while paused: one tick", true},
    {Touche::plus, "+", Commande::plus_vite, "faster (up to x4)", true},
    {Touche::moins, "-", Commande::moins_vite, "slower (down to x1/4)", true},
    {Touche::m, "M", Commande::son, "sound on or off"},
    {Touche::ctrl_plus, "Ctrl++", Commande::zoom_plus, "zoom in (up to x4)", true},
    {Touche::ctrl_moins, "Ctrl+-", Commande::zoom_moins, "zoom out", true},
    {Touche::ctrl_0, "Ctrl+0", Commande::zoom_un, "no zoom"},
}};

// The key of this name in the table, or null.
const ToucheDuSpectacle* ToucheNommee(std::string_view nom);
// The first key of the table for this command, or null.
const ToucheDuSpectacle* ToucheDe(Commande commande);

// The show the user drives: the world and its driver, the show clock with
// pause, step and speed, the zoom and full screen, the layout of the views in
// the window, and the state panels that tell them. A front end hands it the
// user's commands, the wall time (or, without a wall clock, the ticks asked
// for) and the size of its window. Each of these is an event: the show runs
// it, with what fell due by then, and hands its window one Rapport of what
// changed at its end (Fenetre::Presenter); the window presents that and
// carries out what it asks (full screen, the wakes set again, the About box,
// the close).
//
// While paused, a command that wipes the scene or lays it out again draws the
// paused picture again at once, changing nothing of the world but pixels.
class Representation {
 public:
  static constexpr int zoom_max = 4;

  // What the front end's window offers the views: its client area (where
  // the scene is, all of it in full screen) and its outer size, frame
  // included, which the views are laid out in otherwise.
  struct Surface {
    int largeur = 0;
    int hauteur = 0;
    int largeur_exterieure = 0;
    int hauteur_exterieure = 0;
    bool operator==(const Surface&) const = default;
  };

  // graine: where the world's random generator starts. The window (told of
  // each event's changes) may be null.
  Representation(Fenetre* fenetre, std::uint32_t graine);
  ~Representation();
  Representation(const Representation&) = delete;
  Representation& operator=(const Representation&) = delete;

  const Monde& monde() const { return monde_; }
  const Cadence& cadence() const { return cadence_; }
  // The driver, for the benchmarks and the tests that time or drive it alone.
  Pilote& pilote() { return pilote_; }

  // The window's creation: the pools are filled, drawing on toile, and the
  // views laid out in the stored outer size; then its destruction.
  void Creer(Toile& toile);
  void Detruire();

  // Show time 0 now. A show on the wall clock (the desktop) then moves with
  // the wall times it is handed; without one (the script runner) only with
  // Tick.
  void Demarrer(Cadence::Mur maintenant, bool horloge_murale);
  // A show moved so far without the wall clock goes on with it from
  // maintenant, paused or at the speed it was left; its next tick falls one
  // period of show time on.
  void PrendreLHorloge(Cadence::Mur maintenant);

  // A command, at wall time maintenant (a bar's takes its new position);
  // what fell due by then runs. Full screen and the zoom lay the views out
  // again at once, in the last size given; the front end then hands the
  // size its window takes, if it changed. Returns the event's report.
  const Rapport& Executer(Commande commande, Cadence::Mur maintenant, int position = 0);
  const Rapport& Presser(Touche touche, Cadence::Mur maintenant);

  // Brings show time up to maintenant and runs the ticks and re-arms that
  // fell due, in show-time order.
  const Rapport& Horloge(Cadence::Mur maintenant);
  // Without the wall clock: one tick, unless the show is paused.
  void Tick();
  // One re-arm of the fireworks (the script's own timer).
  void Feux();

  // The front end's window has this size: the views are laid out in it (in
  // the client area in full screen, otherwise in the outer size; zoomed, in
  // 1/zoom of that), even when it is the size they have.
  void Disposer(const Surface& surface);
  // As Disposer, only when the views' size would change; whether it did
  // (and so whether there was an event).
  bool Ajuster(const Surface& surface);

  // An event that changes nothing and reports everything as changed: the
  // bars, the marks, the description, every panel, the wakes. For a front
  // end that shows the show afresh (as it starts).
  void ToutPresenter();

  // The show changes by itself after every secondes seconds of show time
  // (secondes * 20 ticks; a paused show stands still, a faster one changes
  // sooner): from the animation shown and the views to the next of the
  // cycle's eight, in this order: water jet, volcano, fireworks, tornado in
  // the 3D view alone, then the four in four views, then again. Each change
  // is the keys that make it (F10 or F11 when the views change, then F1 to
  // F4), pressed right after the tick that ends the period. With no
  // animation shown the next is the water jet, in the views shown. 0: never
  // (the default); the count starts again from the next tick.
  void SetCycle(int secondes);
  // The keys the cycle presses after a tick, in a world showing this.
  static std::array<std::optional<Commande>, 2> EtapeDuCycle(const Monde& monde);

  bool EnPause() const { return cadence_.EnPause(); }
  bool PleinEcran() const { return plein_ecran_; }
  int Zoom() const { return zoom_; }
  // What the scene shows, for a screen reader (DecrireLaScene), as of the
  // last event.
  const std::string& Description() const { return description_; }

  // The show's sound (son/), off unless asked. On, each tick the show runs
  // adds its 2,400 frames (48,000 Hz, 16-bit, left and right interleaved) to
  // a queue of a few ticks', which the front end takes after each event it
  // hands the show; what it leaves too long is dropped, oldest first, and
  // counted. Turned on, the sound starts afresh from the world as it stands,
  // its queue empty; a paused show makes none. Off, nothing is computed.
  void SetSon(bool actif);
  bool SonActif() const { return son_actif_; }
  // Takes up to n frames (2 n samples), oldest first; returns how many.
  std::size_t LireSon(std::int16_t* echantillons, std::size_t n);
  // The frames waiting, and those dropped since the show began.
  std::size_t SonEnAttente() const;
  std::uint64_t SonPerdu() const;

 private:
  // One event: the report is begun by the outermost, and finished and handed
  // to the window at its end (not when an exception leaves it).
  class Evenement {
   public:
    explicit Evenement(Representation& r);
    ~Evenement();
    Evenement(const Evenement&) = delete;
    Evenement& operator=(const Evenement&) = delete;
    const Rapport& Fin();

   private:
    Representation& r_;
    bool fini_ = false;
  };

  void Commander(Commande commande, Cadence::Mur maintenant, int position);
  void MontrerEtat();
  void SetZoom(int zoom);
  // A command of the driver; a paused picture wiped by it is drawn again.
  void Choisir(void (Pilote::*commande)());
  // Runs the events that fell due.
  void Echeances();
  // The cycle's change, when this tick ended its period.
  void Cycle();
  // The views laid out again in the last size given.
  void Redisposer();
  // The size the views are laid out in, for this window.
  std::pair<int, int> TailleDesVues(const Surface& surface) const;
  // What the event changed that is read off the world: the panels, the
  // description.
  void Conclure();

  Monde monde_;
  Rapport rapport_;
  Pilote pilote_;
  Fenetre* fenetre_;
  Cadence cadence_{Cadence::Mur(0)};
  bool horloge_murale_ = false;
  // Without the wall clock, every command takes place at the start.
  Cadence::Mur depart_{0};
  bool tick_du_script_ = false;
  bool plein_ecran_ = false;
  int zoom_ = 1;
  Surface surface_;
  // The ticks from one change of the cycle to the next (0: no cycle), and
  // those counted since the last.
  int ticks_par_cycle_ = 0;
  int ticks_du_cycle_ = 0;
  // Events under way (a cycle's keys run inside a tick's).
  int profondeur_ = 0;
  // What the panels held at the last report: a number's bits, whether it has
  // one, the state text; all of them new to the first.
  struct Vu {
    std::uint64_t bits = 0;
    bool rempli = false;
    std::string_view etat;
    bool operator==(const Vu&) const = default;
  };
  std::array<Vu, Panneaux::nombre> vus_{};
  bool panneaux_vus_ = false;
  // The scene's description, and whether a command may have changed it.
  std::string description_;
  std::string description_nouvelle_;
  bool revoir_description_ = true;
  std::string annonce_;
  // The sound: the synthesizer and its queue, made the first time it is
  // turned on.
  struct Son;
  std::uint32_t graine_;
  std::unique_ptr<Son> son_;
  bool son_actif_ = false;
};
