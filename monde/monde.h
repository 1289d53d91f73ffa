#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "particles/Feux_Boule.h"
#include "particles/Feux_saule.h"
#include "particles/Volcan.h"
#include "particles/hasard.h"
#include "particles/jetdeau.h"
#include "particles/tornade.h"
#include "views/Outils.h"
#include "views/panneaux.h"

class Toile;

// The three scroll bars of the scroll panel.
enum class Barre { x, y, z };

// The whole state of a running show: the generator, the particle pools and
// the active animation, the explosion centres, the view layout, the scroll
// positions, the outer size of the window and the status panels. A program,
// a test or a benchmark makes one and hands it the canvas the tick draws on;
// nothing else holds state, so worlds can live side by side.
class Monde {
 public:
  static constexpr int taille_jeteau = 1000;
  static constexpr int taille_volcan = 300;
  static constexpr int taille_feux = 100;
  static constexpr int taille_tornade = 5000;

  // Where the tick draws. Must be set before the first command.
  Toile* toile = nullptr;

  Generateur hasard;
  int Hasard(int n) { return hasard.Hasard(n); }
  Etendu HasardReel() { return hasard.HasardReel(); }

  // The scroll bars' positions, each in -25..25. The scroll parameter of a
  // bar is its negated position.
  std::array<int, 3> positions{-10, -10, -10};
  int Parametre(Barre barre) const { return -positions[static_cast<int>(barre)]; }

  // "Vue 3D seule" (true) or "Vues 2D"; "Afficher les axes".
  bool vue_unique = true;
  bool axes = true;

  // The window's outer size, frame included: the views are laid out in it.
  int largeur = 1160;
  int hauteur = 842;

  Origine origine_3D, origine_XY, origine_XZ, origine_YZ;
  Centre centre_boule, centre_saule;
  Panneaux panneaux;

  bool anim_jeteau = false;
  bool anim_volcan = false;
  bool anim_feux = false;
  bool anim_tornade = false;

  // Filled by FormCreate and emptied by FormDestroy; nothing is added or
  // removed in between.
  std::vector<CparticuleTornade> tab_tornade;
  std::vector<CparticuleFeux_boule> tab_boule;
  std::vector<CparticuleFeux_saule> tab_saule;
  std::vector<CparticuleJetEau> tab_jeteau;
  std::vector<CparticuleVolcan> tab_volcan;
};
