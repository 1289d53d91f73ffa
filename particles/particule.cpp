#include "particles/particule.h"

#include <algorithm>

#include "monde/monde.h"
#include "monde/toile.h"

void Cparticule::Tracer(Monde& m, std::int32_t couleur, double& X, double& Y) const {
  m.toile->Pen(taille, couleur);
  PointerDansLesVues(m, x, y, z, X, Y);
}

void Cparticule::Dessiner(Monde& m) const {
  double X, Y;
  Tracer(m, rouge + 256 * vert + 65536 * bleu, X, Y);
  Panneaux& p = m.panneaux;
  p.Nombre(1, x);
  p.Nombre(3, y);
  p.Nombre(5, z);
  p.Nombre(8, X);
  p.Nombre(10, Y);
}

void Cparticule::Effacer(Monde& m) const {
  double X, Y;
  Tracer(m, 0, X, Y);
}

void Cparticule::Estomper() {
  rouge = std::max(rouge - 10, 0);
  vert = std::max(vert - 10, 0);
  bleu = std::max(bleu - 10, 0);
}

void Cparticule::PasBalistique() {
  vx = static_cast<double>(Etendu(vx) + ax);
  vy = static_cast<double>(Etendu(vy) - ay);
  vz = static_cast<double>(Etendu(vz) + az);
  x = static_cast<double>(Etendu(x) + vx);
  y = static_cast<double>(Etendu(y) - vy);
  z = static_cast<double>(Etendu(z) + vz);
}
