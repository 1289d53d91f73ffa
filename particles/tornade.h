#pragma once

#include "calcul/etendu.h"
#include "particles/cycle.h"

// A speck of the tornado: starts high up to the left of the vertical axis,
// spirals down round it while it is drawn inwards, fades on the ground, and
// comes back after a long wait.
class CparticuleTornade : public Ccycle<CparticuleTornade> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::sechage;

  // The turn of each step: cos and sin of DegEnRad(8) in extended precision,
  // written out exactly.
  static constexpr Etendu cos_tour = 0xf.d82354984a3cca5p-4L;
  static constexpr Etendu sin_tour = 0x8.e8364b46cf0c922p-6L;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
};
