#include "views/Outils.h"

#include <climits>
#include <cmath>

#include "app/fenetre.h"

Origine origine_3D;
Origine origine_XY;
Origine origine_XZ;
Origine origine_YZ;

namespace {

using Long = long double;

constexpr std::int32_t gris_axes = 100 + 256 * 100 + 65536 * 100;

// Projects an origin-shifted point and puts the pen on the rounded result.
void Pointer(Long x, Long y, Long z, double& X, double& Y) {
  Projection(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z), X, Y);
  const int px = Arrondi(X), py = Arrondi(Y);
  Form1->MoveTo(px, py);
  Form1->LineTo(px, py);
}

void Axe(const Origine& o, int dx, int dy, int dz, double& Xfin, double& Yfin) {
  double X, Y;
  Projection(o.x, o.y, o.z, X, Y);
  Form1->MoveTo(Arrondi(X), Arrondi(Y));
  Projection(o.x + dx, o.y + dy, o.z + dz, Xfin, Yfin);
  Form1->LineTo(Arrondi(Xfin), Arrondi(Yfin));
}

}  // namespace

void Projection(double x, double y, double z, double& X, double& Y) {
  X = static_cast<double>(Long(x) - Long(z) / 2);
  Y = static_cast<double>(Long(z) / 3 + Long(y));
  Panneaux& p = Form1->panneaux;
  p.Nombre(1, x);
  p.Nombre(3, y);
  p.Nombre(5, z);
  p.Nombre(8, X);
  p.Nombre(10, Y);
  p.Nombre(13, Form1->Parametre(Barre::x));
  p.Nombre(15, Form1->Parametre(Barre::y));
  p.Nombre(17, Form1->Parametre(Barre::z));
}

int Arrondi(long double v) {
  if (!(v > INT_MIN)) return v != v ? 0 : INT_MIN;  // NaN gives 0
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(std::nearbyint(v));
}

bool VueUnique() { return Form1->Coche(ItemCoche::vue3d_seule_menu); }

void PointerDansLesVues(double x, double y, double z, double& X, double& Y) {
  const Origine& o = origine_3D;
  Pointer(o.x + Long(x), o.y + Long(y), o.z + Long(z), X, Y);
  if (VueUnique()) return;
  const Origine& xy = origine_XY;
  Pointer(xy.x + Long(x), xy.y + Long(y), xy.z, X, Y);
  const Origine& xz = origine_XZ;
  Pointer(xz.x + Long(x), xz.y, xz.z + Long(z), X, Y);
  const Origine& yz = origine_YZ;
  Pointer(yz.x, yz.y + Long(y), yz.z + Long(z), X, Y);
}

void CalculerOrigines() {
  const Long W = Form1->Width(), H = Form1->Height();
  if (VueUnique()) {
    origine_3D = {Arrondi(W / 2), Arrondi(H / 2), 0};
  } else {
    origine_3D = {Arrondi(W / 4), Arrondi(H / 4), 0};
    origine_XY = {Arrondi(W / 4 * 3), Arrondi(H / 4 * 3), 0};
    origine_XZ = {Arrondi(W / 4), Arrondi(H / 4 * 3), 0};
    origine_YZ = {Arrondi(W / 4 * 3), Arrondi(H / 4), 0};
  }
  Form1->Repaint();
}

void DessinerAxes(const Origine& o, std::string_view legende) {
  if (!Form1->Coche(ItemCoche::Afficherlesaxes_menu)) return;
  Form1->Pen(1, gris_axes);
  double X, Y;
  Axe(o, 150, 0, 0, X, Y);
  Form1->TextOut(Arrondi(X), Arrondi(Y), "X");
  Axe(o, 0, -150, 0, X, Y);
  Form1->TextOut(Arrondi(X), Arrondi(Y), "Y");
  Form1->TextOut(Arrondi(Long(X) - 15), Arrondi(Y) - 40, legende);
  Axe(o, 0, 0, 150, X, Y);
  Form1->TextOut(Arrondi(X), Arrondi(Y), "Z");
}

void DessinerCroix() {
  const int W = Form1->Width(), H = Form1->Height();
  const int milieu_x = Arrondi(Long(W) / 2), milieu_y = Arrondi(Long(H) / 2);
  Form1->Pen(1, gris_axes);
  Form1->MoveTo(milieu_x, 0);
  Form1->LineTo(milieu_x, H);
  Form1->MoveTo(0, milieu_y);
  Form1->LineTo(W, milieu_y);
}

double DegEnRad(double degres) {
  constexpr Long pi = 3.1415926535897932385L;
  return static_cast<double>(((Long(degres) * 2) * pi) / 360);
}
