#pragma once

#include <vector>

#include "particles/Feux_Boule.h"
#include "particles/Feux_saule.h"
#include "particles/Volcan.h"
#include "particles/espace.h"
#include "particles/jetdeau.h"
#include "particles/tornade.h"

// The whole state of a running show: the view layout, scroll positions,
// outer size and status panels (Vues), the generator and the explosion
// centres (Espace), and the particle pools and the active animation. A
// program, a test or a benchmark makes one and hands it the canvas the tick
// draws on; nothing else holds state, so worlds can live side by side.
class Monde : public Espace {
 public:
  static constexpr int taille_jeteau = 1000;
  static constexpr int taille_volcan = 300;
  static constexpr int taille_feux = 100;
  static constexpr int taille_tornade = 5000;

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
