/*
 * Draws a particle's dot and fades its colour; erasing repeats the dot in colour 0, so it must
 * come before any change of position or size.
 */
#include "particles/particule.h"

#include <algorithm>

#include "particles/espace.h"
#include "views/toile.h"

void Cparticule::Tracer(Espace& m, std::int32_t couleur, double& X, double& Y) const {
  m.toile->Pen(taille, couleur);
  PointerDansLesVues(m, x, y, z, X, Y);
}

void Cparticule::Dessiner(Espace& m) const {
  double X, Y;
  // Red takes the low byte: bleu 200 alone gives 13107200.
  Tracer(m, rouge + 256 * vert + 65536 * bleu, X, Y);
  Panneaux& p = m.panneaux;
  p.Nombre(Panneaux::x3d, x);
  p.Nombre(Panneaux::y3d, y);
  p.Nombre(Panneaux::z3d, z);
  p.Nombre(Panneaux::x2d, X);
  p.Nombre(Panneaux::y2d, Y);
}

void Cparticule::Effacer(Espace& m) const {
  double X, Y;
  Tracer(m, 0, X, Y);
}

void Cparticule::Estomper() {
  rouge = std::max(rouge - 10, 0);
  vert = std::max(vert - 10, 0);
  bleu = std::max(bleu - 10, 0);
}
