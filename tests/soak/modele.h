#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "monde/representation.h"

// What the window should be showing, worked out on the soak's side from the
// commands it sent, to compare with what the runner answers.

struct OrigineVue {
  long x = 0, y = 0, z = 0;
  bool operator==(const OrigineVue&) const = default;
};

enum class Animation { aucune, jeteau, volcan, feux, tornade };

// The window's size limits, found by the probe (sonde.h).
struct Bornes {
  long w_min = 0, h_min = 0, w_max = 0, h_max = 0;  // outer sizes
  long cadre_w = 0, cadre_h = 0;                    // outer size less the window's own
};

// The origins CalculerOrigines gives for views laid out in w x h; the single
// view sets the 3D one alone and leaves the others as they were.
void OriginesPour(long w, long h, bool vue_unique, std::array<OrigineVue, 4>& origines);

struct Modele {
  Animation animation = Animation::aucune;
  bool vue_unique = true;
  std::array<int, 3> positions{-10, -10, -10};
  long largeur = 1160, hauteur = 842;  // outer size
  long cadre_w = 0, cadre_h = 0;       // outer size less the window's own
  bool pause = false;
  int vitesse = 0;  // -2 (x1/4) to 2 (x4)
  int zoom = 1;
  bool plein_ecran = false;
  // False once the window was resized in full screen: the runner's platform
  // then gives the window other sizes than the ones asked (the screen's, a
  // frame lost), so the soak no longer knows them until it brings the window
  // back to a size it knows (Session::Recaler).
  bool taille_connue = true;
  std::array<OrigineVue, 4> origines{};  // 3D, XY, XZ, YZ

  // The size the views are laid out in: the outer size, or the client area
  // in full screen, divided by the zoom.
  long LargeurDesVues() const { return (largeur - (plein_ecran ? cadre_w : 0)) / zoom; }
  long HauteurDesVues() const { return (hauteur - (plein_ecran ? cadre_h : 0)) / zoom; }
  // The origins for the size the views are laid out in and the view mode, as
  // CalculerOrigines gives them (while the size is known).
  void CalculerOrigines();
  // The effect of a key or of a control's command on what the runner shows
  // (the axes switch changes only pixels); returns the ticks it runs.
  long Executer(Commande commande);
  // The state panels' texts: pause, speed, zoom.
  std::string_view TextePause() const;
  std::string_view TexteVitesse() const;
  std::string TexteZoom() const;

 private:
  void Choisir(Animation a);
};

// A particle pool as the runner dumps it, with the state labels of its kind
// and how far its waiting count falls in a tick.
struct Pool {
  const char* nom;
  int taille;
  std::vector<std::string_view> libelles;
  int decompte;
};

extern const std::array<Pool, 5> pools;

// The pools the animation advances.
std::vector<const Pool*> PoolsActifs(Animation a);

// What the soak saw of a pool when it was last dumped whole, to tell how far
// the runner moved it since: a particle that was waiting with a count above
// the ticks' countdown is still waiting, its count lowered by exactly that,
// and a pool that ran no tick dumps the same lines.
struct Releve {
  bool connu = false;           // dumped whole, and moved since by ticks alone
  long ticks = 0;               // the ticks the pool ran since
  std::uint64_t empreinte = 0;  // of its lines
  std::vector<long> attentes;   // each particle's count while waiting, else 0
};
