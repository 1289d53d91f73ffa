#pragma once

#include "particles/particule.h"

// A droplet of the water jet: waits, flies up and falls back, dries where it
// landed, and waits again.
class CparticuleJetEau : public Cparticule {
 public:
  CparticuleJetEau() { etat = libelle::attente; }

  void InitAttente();
  void InitVol();
  void Attendre();
  void Voler();
  void Secher();
  void Animer();
};
