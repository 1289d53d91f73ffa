#pragma once

#include <array>
#include <string_view>
#include <vector>

// What the window should be showing, worked out on the soak's side from the
// commands it sent, to compare with what the runner answers.

struct Origine {
  long x = 0, y = 0, z = 0;
  bool operator==(const Origine&) const = default;
};

enum class Animation { aucune, jeteau, volcan, feux, tornade };

// The window's size limits, found by the probe (sonde.h).
struct Bornes {
  long w_min = 0, h_min = 0, w_max = 0, h_max = 0;  // outer sizes
  long cadre_w = 0, cadre_h = 0;                    // outer size less the window's own
};

struct Modele {
  Animation animation = Animation::aucune;
  bool vue_unique = true;
  std::array<int, 3> positions{-10, -10, -10};
  long largeur = 1160, hauteur = 842;
  std::array<Origine, 4> origines{};  // 3D, XY, XZ, YZ

  // The origins for the outer size and the view mode, as CalculerOrigines
  // gives them.
  void CalculerOrigines();
  // The effect of a key or of a control on what the runner shows (the axes
  // switch changes only pixels).
  void Commande(std::string_view nom);

 private:
  void Choisir(Animation a);
};

// A particle pool as the runner dumps it, with the state labels of its kind.
struct Pool {
  const char* nom;
  int taille;
  std::vector<std::string_view> libelles;
};

extern const std::array<Pool, 5> pools;

// The pools the animation advances.
std::vector<const Pool*> PoolsActifs(Animation a);
