#pragma once

#include <array>

#include "views/Outils.h"
#include "views/panneaux.h"

class Toile;

// The three scroll bars of the scroll panel.
enum class Barre { x, y, z };

// The main window's stored outer size, frame included, and the largest side
// it takes (its scene's pixels are kept in memory: 8192 x 8192 is 256 MB).
inline constexpr int largeur_fenetre = 1160;
inline constexpr int hauteur_fenetre = 842;
inline constexpr int cote_max_fenetre = 8192;
// The scroll bars' range.
inline constexpr int position_min = -25;
inline constexpr int position_max = 25;

// What the views need of a show: where the tick draws, the view layout and
// the window's outer size it comes from, the scroll positions and the status
// panels the projections echo into.
struct Vues {
  // Where the tick draws. Must be set before the first command.
  Toile* toile = nullptr;

  // The scroll bars' positions, each in -25..25. The scroll parameter of a
  // bar is its negated position.
  std::array<int, 3> positions{-10, -10, -10};
  int Parametre(Barre barre) const { return -positions[static_cast<int>(barre)]; }

  // "Vue 3D seule" (true) or "Vues 2D"; "Afficher les axes".
  bool vue_unique = true;
  bool axes = true;

  // The window's outer size, frame included: the views are laid out in it.
  int largeur = largeur_fenetre;
  int hauteur = hauteur_fenetre;

  Origine origine_3D, origine_XY, origine_XZ, origine_YZ;
  Panneaux panneaux;
};
