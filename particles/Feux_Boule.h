#pragma once

#include "particles/particule.h"

// Where the ball rocket burst; written by the climbing particles.
extern Centre centre_boule;

// A particle of the red ball firework: one of the hundred that climb together
// as a single rocket, then a red spark that flies out and flares to white.
class CparticuleFeux_boule : public Cparticule {
 public:
  CparticuleFeux_boule() { etat = libelle::attente; }

  void InitAttente();
  void InitLancement();
  void InitExplosion();
  void Attendre();
  void Lancer();
  void Exploser();
  void Secher();
  void Eclaircir();
  void Animer();
  void Rearmer();
};
