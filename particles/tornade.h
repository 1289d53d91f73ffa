#pragma once

#include "particles/particule.h"

// A speck of the tornado: starts high up to the left of the vertical axis,
// spirals down round it while it is drawn inwards, fades on the ground, and
// comes back after a long wait.
class CparticuleTornade : public Cparticule {
 public:
  CparticuleTornade() { etat = libelle::attente; }

  void InitAttente();
  void InitVol();
  void Attendre();
  void Voler();
  void Secher();
  void Animer();
};
