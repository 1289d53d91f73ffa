#pragma once

#include "particles/cycle.h"

// An ember of the volcano: waits, erupts in a cone, cools down where it
// landed, and waits again.
class CparticuleVolcan : public Ccycle<CparticuleVolcan> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::refroidissement;

  void InitAttente(Monde& m);
  void InitVol(Monde& m);
  void Voler(Monde& m);
  void Refroidir(Monde& m) { Secher(m); }
};
