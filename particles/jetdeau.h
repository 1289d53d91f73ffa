#pragma once

#include "calcul/etendu.h"
#include "particles/cycle.h"

// A droplet of the water jet: waits, flies up and falls back, dries where it
// landed, and waits again.
class CparticuleJetEau : public Ccycle<CparticuleJetEau> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::sechage;
  static constexpr auto etape_de_fin = &CparticuleJetEau::Secher;
  // Added to ay at each step of flight: 0.06 in extended precision.
  static constexpr Etendu hausse_ay = Etendu(6) / 100;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
};
