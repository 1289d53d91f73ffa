#include "particles/particule.h"

#include <algorithm>

#include "app/fenetre.h"
#include "views/Outils.h"

namespace {
using Long = long double;
}

void Cparticule::Tracer(std::int32_t couleur, double& X, double& Y) const {
  Form1->Pen(taille, couleur);
  PointerDansLesVues(x, y, z, X, Y);
}

void Cparticule::Dessiner() const {
  double X, Y;
  Tracer(rouge + 256 * vert + 65536 * bleu, X, Y);
  Panneaux& p = Form1->panneaux;
  p.Nombre(1, x);
  p.Nombre(3, y);
  p.Nombre(5, z);
  p.Nombre(8, X);
  p.Nombre(10, Y);
}

void Cparticule::Effacer() const {
  double X, Y;
  Tracer(0, X, Y);
}

void Cparticule::Estomper() {
  rouge = std::max(rouge - 10, 0);
  vert = std::max(vert - 10, 0);
  bleu = std::max(bleu - 10, 0);
}

void Cparticule::PasBalistique() {
  vx = static_cast<double>(Long(vx) + ax);
  vy = static_cast<double>(Long(vy) - ay);
  vz = static_cast<double>(Long(vz) + az);
  x = static_cast<double>(Long(x) + vx);
  y = static_cast<double>(Long(y) - vy);
  z = static_cast<double>(Long(z) + vz);
}
