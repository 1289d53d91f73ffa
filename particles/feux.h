#pragma once

#include "particles/particule.h"

// What tells the two fireworks apart.
enum class GenreFeux {
  // The red ball: launched with the scroll parameters; its sparks flare to
  // white, then are destroyed.
  boule,
  // The blue willow: launched with (4, 8, -2) added; its sparks droop and
  // fade, then are destroyed.
  saule,
};

// A particle of a firework: one of the hundred that climb together as a
// single rocket, then a spark that flies out of the burst.
template <GenreFeux G>
class CparticuleFeux : public Cparticule {
 public:
  CparticuleFeux() { etat = libelle::attente; }

  void InitAttente(Monde& m);
  void InitLancement(Monde& m);
  void InitExplosion(Monde& m);
  void Attendre(Monde& m);
  void Lancer(Monde& m);
  void Exploser(Monde& m);
  void Secher(Monde& m);
  void Eclaircir();
  void Animer(Monde& m);
  void Rearmer(Monde& m);

 private:
  // Where this firework's rocket burst; written by the climbing particles.
  static Centre& centre(Monde& m);
};

extern template class CparticuleFeux<GenreFeux::boule>;
extern template class CparticuleFeux<GenreFeux::saule>;
