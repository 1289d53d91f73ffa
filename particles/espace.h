#pragma once

#include "particles/hasard.h"
#include "particles/particule.h"
#include "views/vues.h"

// What the particles need of a show besides the views: the random generator
// and the two fireworks' explosion centres.
struct Espace : Vues {
  Generateur hasard;
  int Hasard(int n) { return hasard.Hasard(n); }
  Etendu HasardReel() { return hasard.HasardReel(); }

  Centre centre_boule, centre_saule;
};
