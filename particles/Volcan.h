#pragma once

#include "particles/cycle.h"

// An ember of the volcano: waits, erupts in a cone, cools down where it
// landed, and waits again.
class CparticuleVolcan : public Ccycle<CparticuleVolcan> {
 public:
  static constexpr std::string_view fin_de_vol = libelle::refroidissement;

  void InitAttente(Espace& m);
  void InitVol(Espace& m);
  void Voler(Espace& m);
  void Refroidir(Espace& m) { Secher(m); }
};
