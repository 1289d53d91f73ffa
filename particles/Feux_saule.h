#pragma once

#include "particles/particule.h"

// Where the willow rocket burst; written by the climbing particles.
extern Centre centre_saule;

// A particle of the blue willow firework: one of the hundred that climb
// together as a single rocket, then a blue spark that flies out and drifts
// down while it fades.
class CparticuleFeux_saule : public Cparticule {
 public:
  CparticuleFeux_saule() { etat = libelle::attente; }

  void InitAttente();
  void InitLancement();
  void InitExplosion();
  void Attendre();
  void Lancer();
  void Exploser();
  void Secher();
  void Animer();
  void Rearmer();
};
