#pragma once

#include "particles/particule.h"

// An ember of the volcano: waits, erupts in a cone, cools down where it
// landed, and waits again.
class CparticuleVolcan : public Cparticule {
 public:
  CparticuleVolcan() { etat = libelle::attente; }

  void InitAttente();
  void InitVol();
  void Attendre();
  void Voler();
  void Refroidir();
  void Animer();
};
