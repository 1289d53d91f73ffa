#include "views/Outils.h"

#include <cfloat>
#include <climits>

#include "views/toile.h"
#include "views/vues.h"

namespace {

using Long = Etendu;

constexpr std::int32_t gris_axes = 100 + 256 * 100 + 65536 * 100;

// Nearest integer, halves to even, as Arrondi, for the doubles of the hot
// path: where doubles are computed as doubles (SSE on x86-64), adding and
// taking back 1.5 * 2^52 rounds a double below 2^51 in size to an integer in
// the default rounding mode, with no call and no change of the x87 control
// word.
int ArrondiReel(double v) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    if (v > INT_MIN && v < INT_MAX) {
      constexpr double decalage = 0x1.8p52;
      return static_cast<int>((v + decalage) - decalage);
    }
  }
  return Arrondi(v);
}

void Projeter(double x, double y, double z, double& X, double& Y) {
  X = MoinsMoitieEtendue(x, z);
  Y = TiersPlusEtendue(z, y);
}

void Echo(Vues& m, double x, double y, double z, double X, double Y) {
  Panneaux& p = m.panneaux;
  p.Nombre(Panneaux::x3d, x);
  p.Nombre(Panneaux::y3d, y);
  p.Nombre(Panneaux::z3d, z);
  p.Nombre(Panneaux::x2d, X);
  p.Nombre(Panneaux::y2d, Y);
  p.Nombre(Panneaux::scroll_x, m.Parametre(Barre::x));
  p.Nombre(Panneaux::scroll_y, m.Parametre(Barre::y));
  p.Nombre(Panneaux::scroll_z, m.Parametre(Barre::z));
}

// A coordinate shifted to a view's origin.
double Decaler(std::int32_t origine, double v) {
  return SommeEtendue(origine, v);
}

void Axe(Vues& m, const Origine& o, int dx, int dy, int dz, double& Xfin, double& Yfin) {
  double X, Y;
  Projection(m, o.x, o.y, o.z, X, Y);
  m.toile->MoveTo(Arrondi(X), Arrondi(Y));
  Projection(m, o.x + dx, o.y + dy, o.z + dz, Xfin, Yfin);
  m.toile->LineTo(Arrondi(Xfin), Arrondi(Yfin));
}

}  // namespace

void Projection(Vues& m, double x, double y, double z, double& X, double& Y) {
  Projeter(x, y, z, X, Y);
  Echo(m, x, y, z, X, Y);
}

int Arrondi(Etendu v) {
  if (!(v > INT_MIN)) return v != v ? 0 : INT_MIN;  // NaN gives 0
  if (v >= INT_MAX) return INT_MAX;
  // Adding and taking back 1.5 * 2^63 rounds v to the nearest integer,
  // halves to even, as the extended format rounds: what nearbyint does,
  // without the call. The result is exact in a double, whose conversion
  // needs no change of the x87 control word.
  constexpr Long decalage = 0x1.8p63;
  return static_cast<int>(static_cast<double>((v + decalage) - decalage));
}

bool VueUnique(const Vues& m) {
  return m.vue_unique;
}

void PointerDansLesVues(Vues& m, double x, double y, double z, double& X, double& Y) {
  // Every projection first, then every dot: a call in the middle of the
  // extended arithmetic would make the compiler spill its 80-bit temporaries
  // around it (x87 has no callee-saved registers), which costs more than the
  // arithmetic itself.
  double Xs[4], Ys[4];
  int n = 1;
  const Origine& o = m.origine_3D;
  double px = Decaler(o.x, x), py = Decaler(o.y, y), pz = Decaler(o.z, z);
  Projeter(px, py, pz, Xs[0], Ys[0]);
  if (!m.vue_unique) {
    const Origine& xy = m.origine_XY;
    Projeter(Decaler(xy.x, x), Decaler(xy.y, y), xy.z, Xs[1], Ys[1]);
    const Origine& xz = m.origine_XZ;
    Projeter(Decaler(xz.x, x), xz.y, Decaler(xz.z, z), Xs[2], Ys[2]);
    const Origine& yz = m.origine_YZ;
    px = yz.x;
    py = Decaler(yz.y, y);
    pz = Decaler(yz.z, z);
    Projeter(px, py, pz, Xs[3], Ys[3]);
    n = 4;
  }
  int Xe[4], Ye[4];
  for (int i = 0; i < n; ++i) {
    Xe[i] = ArrondiReel(Xs[i]);
    Ye[i] = ArrondiReel(Ys[i]);
  }
  X = Xs[n - 1];
  Y = Ys[n - 1];
  // Every projection echoes into the status bar, but nothing looks at the
  // panels in between: the last echo is the only one that shows.
  Echo(m, px, py, pz, X, Y);
  m.toile->Points(Xe, Ye, n);
}

void CalculerOrigines(Vues& m) {
  const Long W = m.largeur, H = m.hauteur;
  if (VueUnique(m)) {
    m.origine_3D = {Arrondi(W / 2), Arrondi(H / 2), 0};
  } else {
    m.origine_3D = {Arrondi(W / 4), Arrondi(H / 4), 0};
    m.origine_XY = {Arrondi(W / 4 * 3), Arrondi(H / 4 * 3), 0};
    m.origine_XZ = {Arrondi(W / 4), Arrondi(H / 4 * 3), 0};
    m.origine_YZ = {Arrondi(W / 4 * 3), Arrondi(H / 4), 0};
  }
  m.toile->Repaint();
}

void DessinerAxes(Vues& m, const Origine& o, std::string_view legende) {
  if (!m.axes) return;
  Toile& t = *m.toile;
  t.Pen(1, gris_axes);
  double X, Y;
  Axe(m, o, 150, 0, 0, X, Y);
  t.TextOut(Arrondi(X), Arrondi(Y), "X");
  Axe(m, o, 0, -150, 0, X, Y);
  t.TextOut(Arrondi(X), Arrondi(Y), "Y");
  t.TextOut(Arrondi(Long(X) - 15), Arrondi(Y) - 40, legende);
  Axe(m, o, 0, 0, 150, X, Y);
  t.TextOut(Arrondi(X), Arrondi(Y), "Z");
}

void DessinerCroix(Vues& m) {
  const int W = m.largeur, H = m.hauteur;
  const int milieu_x = Arrondi(Long(W) / 2), milieu_y = Arrondi(Long(H) / 2);
  Toile& t = *m.toile;
  t.Pen(1, gris_axes);
  t.MoveTo(milieu_x, 0);
  t.LineTo(milieu_x, H);
  t.MoveTo(0, milieu_y);
  t.LineTo(W, milieu_y);
}

double DegEnRad(double degres) {
  constexpr Long pi = EtenduDeBits(0x4000, 0xC90FDAA22168C235);  // 3.1415926535897932385
  return static_cast<double>(((Long(degres) * 2) * pi) / 360);
}
