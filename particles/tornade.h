#pragma once

#include "calcul/etendu.h"
#include "particles/cycle.h"

// A speck of the tornado: starts high up to the left of the vertical axis,
// spirals down round it while it is drawn inwards, fades on the ground, and
// comes back after a long wait.
class CparticuleTornade : public Ccycle<CparticuleTornade> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::sechage;
  static constexpr auto etape_de_fin = &CparticuleTornade::Secher;

  // The turn of each step: cos and sin of DegEnRad(8) in extended precision,
  // written out exactly.
  static constexpr Etendu cos_tour = EtenduDeBits(0x3FFE, 0xFD82354984A3CCA5);
  static constexpr Etendu sin_tour = EtenduDeBits(0x3FFC, 0x8E8364B46CF0C922);
  // vy starts at up to -0.39 at random: 0.39 in extended precision.
  static constexpr Etendu vy_alea = Etendu(39) / 100;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
};
