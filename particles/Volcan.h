#pragma once

#include "calcul/etendu.h"
#include "particles/cycle.h"

// An ember of the volcano: waits, erupts in a cone, cools down where it
// landed, and waits again.
class CparticuleVolcan : public Ccycle<CparticuleVolcan> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::refroidissement;
  // In extended precision: ay starts at 0.4 plus up to 0.1 at random, and
  // grows by 0.05 at each step of flight.
  static constexpr Etendu ay_depart = Etendu(4) / 10;
  static constexpr Etendu ay_alea = Etendu(1) / 10;
  static constexpr Etendu hausse_ay = Etendu(5) / 100;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
  // Cools down where it landed: fades in place, and once black waits again.
  void Refroidir(Espace& m) { Secher(m); }
  static constexpr auto etape_de_fin = &CparticuleVolcan::Refroidir;
};
