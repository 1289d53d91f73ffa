#pragma once

#include "calcul/etendu.h"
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
  // Added to ay at each step of the climb: 0.06 in extended precision.
  static constexpr Etendu hausse_ay = Etendu(6) / 100;

  CparticuleFeux() { etat = libelle::attente; }

  void InitAttente(Espace& m);
  void InitLancement(Espace& m);
  void InitExplosion(Espace& m);
  void Attendre(Espace& m);
  void Lancer(Espace& m);
  void Exploser(Espace& m);
  void Secher(Espace& m);
  void Eclaircir();
  void Animer(Espace& m);
  void Rearmer(Espace& m);

 private:
  // Where this firework's rocket burst; written by the climbing particles.
  static Centre& centre(Espace& m);
};

extern template class CparticuleFeux<GenreFeux::boule>;
extern template class CparticuleFeux<GenreFeux::saule>;
