#pragma once

#include "particles/cycle.h"

// A droplet of the water jet: waits, flies up and falls back, dries where it
// landed, and waits again.
class CparticuleJetEau : public Ccycle<CparticuleJetEau> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::sechage;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
};
