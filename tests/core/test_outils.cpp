// Projection and its status echo, the view origins, the axes, the quadrant
// frame and the small numeric helpers.
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fenetre_memoire.h"
#include "views/Outils.h"
#include "views/toile.h"
#include "views/vues.h"

namespace {

// Checks the geometry that places the scene on the window: 3D points are projected to pixels, and
// the origins, the axes and the centre cross are derived from the window's size. The fixture tests
// call free functions, often on the world of an in-memory window, then read back what they left
// there, such as lit pixels, recorded texts, counters and panel texts. One fixture window serves a
// whole test, so cases that need a blank scene or known origins reset them first. The last test
// swaps the window for a canvas that only records points.
constexpr std::uint32_t gris = 0xff646464u;  // (100, 100, 100)

class Outils : public ::testing::Test {
 protected:
  std::string T(int i) const { return f.panneaux.Texte(i); }

  FenetreMemoire f;
  // An alias into f, so f has to be declared before it.
  Monde& m = f.monde;
};

struct CasProjection {
  double x, y, z, X, Y;
};

TEST_F(Outils, Projection) {
  // With z = 150 the point (580, 421) moves left by 150 / 2 = 75 and down by 150 / 3 = 50, which
  // gives (505, 471). A negative z moves it the other way: -6 turns (-3, 7) into (0, 5).
  const CasProjection cas[] = {
      {0, 0, 0, 0, 0},
      {0, 0, 150, -75, 50},
      {10, 20, 0, 10, 20},
      {580, 421, 150, 505, 471},
      {-3, 7, -6, 0, 5},
      // z / 3 + y rounded once from extended precision; plain doubles would
      // give 0.76666666666666661 and 1.7666666666666668.
      {0, 0.1, 2, -1, 0.7666666666666667},
      {0, 0.1, 5, -2.5, 1.7666666666666666},
  };
  for (const auto& c : cas) {
    // No case expects 99, so an output that Projection left unwritten would fail.
    double X = 99, Y = 99;
    Projection(m, c.x, c.y, c.z, X, Y);
    EXPECT_EQ(X, c.X) << c.x << ' ' << c.y << ' ' << c.z;
    EXPECT_EQ(Y, c.Y) << c.x << ' ' << c.y << ' ' << c.z;
  }
}

TEST_F(Outils, ProjectionEcritHuitPanneaux) {
  f.SetPosition(Barre::x, 3);
  f.SetPosition(Barre::y, -25);
  f.SetPosition(Barre::z, 25);
  double X, Y;
  Projection(m, 12.5, -7, 30, X, Y);
  // Each scroll parameter is the bar's position negated: 3 reads -3 and -25 reads 25. X is 12.5 -
  // 30 / 2 = -2.5 and Y is 30 / 3 - 7 = 3. The spacer panels 6, 11 and 18 must stay empty and the
  // captions unchanged.
  const std::pair<int, const char*> attendus[] = {
      {1, "12.5"}, {3, "-7"}, {5, "30"}, {8, "-2.5"}, {10, "3"},   {13, "-3"},        {15, "25"},
      {17, "-25"}, {6, ""},   {11, ""},  {18, ""},    {0, "X3D="}, {12, "Scroll X="},
  };
  for (const auto& [i, texte] : attendus) EXPECT_EQ(T(i), texte) << "panel " << i;

  // The scroll parameters are read at each projection.
  f.SetPosition(Barre::x, -20);
  Projection(m, 0, 0, 0, X, Y);
  EXPECT_EQ(T(Panneaux::scroll_x), "20");
  EXPECT_EQ(T(Panneaux::x3d), "0");
  EXPECT_EQ(T(Panneaux::x2d), "0");
}

struct CasOrigines {
  int largeur, hauteur;
  bool quatre_vues;
  Origine o3D, oXY, oXZ, oYZ;
};

TEST_F(Outils, CalculerOrigines) {
  // In single-view mode the three other origins keep whatever they held.
  const Origine a{1, 2, 0}, b{3, 4, 0}, c{5, 6, 0};
  // A single view has its origin at half of each side, with ties going to the even pixel: 1161 / 2
  // = 580.5 gives 580 and 1163 / 2 = 581.5 gives 582. Four views use one quarter and three
  // quarters: a height of 842 gives 210.5, rounded to 210, and 631.5, rounded to 632.
  const CasOrigines cas[] = {
      {1160, 842, false, {580, 421, 0}, a, b, c},
      {1161, 842, false, {580, 421, 0}, a, b, c},
      {1163, 843, false, {582, 422, 0}, a, b, c},
      {1161, 841, false, {580, 420, 0}, a, b, c},
      {1160, 842, true, {290, 210, 0}, {870, 632, 0}, {290, 632, 0}, {870, 210, 0}},
      {1162, 846, true, {290, 212, 0}, {872, 634, 0}, {290, 634, 0}, {872, 212, 0}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.largeur) + "x" + std::to_string(k.hauteur) +
                 (k.quatre_vues ? " four views" : " single view"));
    // This value matches no expected origin, so the 3D one passes only if it was recomputed. The
    // other three are planted again for each size because a four-view case overwrites them.
    m.origine_3D = {9, 9, 0};
    m.origine_XY = a;
    m.origine_XZ = b;
    m.origine_YZ = c;
    f.SetTaille(k.largeur, k.hauteur);
    // The two items are kept opposite, the state in which the view commands leave them.
    f.SetCoche(ItemCoche::vue3d_seule_menu, !k.quatre_vues);
    f.SetCoche(ItemCoche::Vues2D_menu, k.quatre_vues);
    CalculerOrigines(m);
    // The first pair fixes the element type of the list; the bare braces after it are converted to
    // that type.
    for (const auto& [obtenue, attendue] : {std::pair{m.origine_3D, k.o3D},
                                            {m.origine_XY, k.oXY},
                                            {m.origine_XZ, k.oXZ},
                                            {m.origine_YZ, k.oYZ}}) {
      EXPECT_EQ(obtenue.x, attendue.x);
      EXPECT_EQ(obtenue.y, attendue.y);
      EXPECT_EQ(obtenue.z, 0);
    }
  }
}

TEST_F(Outils, CalculerOriginesEffaceLaScene) {
  // A line that ends where it starts leaves a dot as wide as the pen, which gives the call
  // something to clear.
  f.Pen(5, 255);
  f.MoveTo(100, 100);
  f.LineTo(100, 100);
  ASSERT_GT(f.Allumes(), 0);
  const int repaints = f.repaints;
  CalculerOrigines(m);
  EXPECT_EQ(f.repaints, repaints + 1);
  EXPECT_EQ(f.Allumes(), 0);
}

// The texts are compared in drawing order: X, Y, the caption, then Z. The last two fields are the
// projected end of the Z axis, where its letter is also written.
struct CasAxes {
  Origine o;
  const char* legende;
  std::vector<FenetreMemoire::TexteEcrit> textes;
  int X_fin_z, Y_fin_z;
};

TEST_F(Outils, DessinerAxes) {
  // From (580, 421), X ends at 580 + 150 = 730 and Y at 421 - 150 = 271. The caption stands 15 to
  // the left and 190 above, at (565, 231).
  const CasAxes cas[] = {
      {{580, 421, 0},
       "Vue 3D",
       {{730, 421, "X"}, {580, 271, "Y"}, {565, 231, "Vue 3D"}, {505, 471, "Z"}},
       505,
       471},
      {{870, 632, 0},
       "Vue XY",
       {{1020, 632, "X"}, {870, 482, "Y"}, {855, 442, "Vue XY"}, {795, 682, "Z"}},
       795,
       682},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.legende);
    // Both cases draw in one window: pixels left by the first would spoil the exact count below,
    // and its texts would shift the indices.
    f.Repaint();
    f.textes.clear();
    DessinerAxes(m, c.o, c.legende);
    ASSERT_EQ(f.textes.size(), c.textes.size());
    for (std::size_t i = 0; i < c.textes.size(); ++i) {
      EXPECT_EQ(f.textes[i].x, c.textes[i].x);
      EXPECT_EQ(f.textes[i].y, c.textes[i].y);
      EXPECT_EQ(f.textes[i].texte, c.textes[i].texte);
    }
    const int ox = c.o.x, oy = c.o.y;
    // One-pixel grey lines from the origin, each stopping short of its end.
    for (int i = 0; i < 150; ++i) {
      EXPECT_EQ(f.Pixel(ox + i, oy), gris) << "X axis " << i;
      EXPECT_EQ(f.Pixel(ox, oy - i), gris) << "Y axis " << i;
    }
    // The Z axis goes 75 left for 50 down, so it meets a whole pixel at every third column; only
    // those pixels are checked by position.
    for (int k = 0; k < 25; ++k) EXPECT_EQ(f.Pixel(ox - 3 * k, oy + 2 * k), gris) << "Z " << k;
    EXPECT_EQ(f.Pixel(ox + 150, oy), FenetreMemoire::noir);
    EXPECT_EQ(f.Pixel(ox, oy - 150), FenetreMemoire::noir);
    EXPECT_EQ(f.Pixel(ox - 75, oy + 50), FenetreMemoire::noir);
    // X lights 150 pixels with the origin, Y adds 149 and Z 74, because the origin they share is
    // counted once: 373 in all.
    EXPECT_EQ(f.Allumes(), 150 + 149 + 74);
    // The last projection is the end of the Z axis.
    EXPECT_EQ(f.panneaux.Texte(Panneaux::x3d), std::to_string(ox));
    EXPECT_EQ(f.panneaux.Texte(Panneaux::y3d), std::to_string(oy));
    EXPECT_EQ(f.panneaux.Texte(Panneaux::z3d), "150");
    EXPECT_EQ(f.panneaux.Texte(Panneaux::x2d), std::to_string(c.X_fin_z));
    EXPECT_EQ(f.panneaux.Texte(Panneaux::y2d), std::to_string(c.Y_fin_z));
  }
}

TEST_F(Outils, SansLesAxesDessinerAxesNeFaitRien) {
  f.SetCoche(ItemCoche::Afficherlesaxes_menu, false);
  DessinerAxes(m, {580, 421, 0}, "Vue 3D");
  EXPECT_TRUE(f.textes.empty());
  // The two counters would also catch strokes that light no pixel, and the unfilled panels show
  // that no projection ran.
  EXPECT_EQ(f.pens, 0);
  EXPECT_EQ(f.lignes, 0);
  EXPECT_EQ(f.Allumes(), 0);
  for (int i = 0; i < Panneaux::nombre; ++i) EXPECT_FALSE(f.panneaux.Rempli(i)) << i;
}

TEST_F(Outils, DessinerCroix) {
  struct Cas {
    int largeur, hauteur, milieu_x, milieu_y;
  };
  // Odd sizes have their middle between two pixels: 1161 / 2 = 580.5 goes down to 580 and 843 / 2
  // = 421.5 goes up to 422, the even one each time.
  for (const Cas c : {Cas{1160, 842, 580, 421}, Cas{1161, 843, 580, 422}}) {
    FenetreMemoire g(c.largeur, c.hauteur);
    DessinerCroix(g.monde);
    // The cross must light the very last row and column too, although a line leaves out its end
    // pixel.
    for (int y = 0; y < c.hauteur; ++y) ASSERT_EQ(g.Pixel(c.milieu_x, y), gris) << y;
    for (int x = 0; x < c.largeur; ++x) ASSERT_EQ(g.Pixel(x, c.milieu_y), gris) << x;
    // One less than the two lengths together, since the crossing pixel belongs to both lines.
    EXPECT_EQ(g.Allumes(), c.largeur + c.hauteur - 1);
    EXPECT_EQ(g.lignes, 2);
    // The frame projects nothing.
    EXPECT_FALSE(g.panneaux.Rempli(Panneaux::x2d));
  }
}

TEST_F(Outils, DegEnRad) {
  const std::pair<double, double> cas[] = {
      {0, 0},
      {8, 0.13962634015954636},
      {1, 0.017453292519943295},
      {45, 0.7853981633974483},
      {-90, -1.5707963267948966},
      {180, 3.141592653589793},
      {360, 6.283185307179586},
  };
  // There is no tolerance: a change in the order of operations that alters the last bit fails
  // here.
  for (const auto& [degres, radians] : cas) EXPECT_EQ(DegEnRad(degres), radians) << degres;
}

TEST_F(Outils, ArrondiAuPairLePlusProche) {
  // Ties go to the even neighbour, other values to the nearest integer, and values outside the
  // range of int stop at its limits.
  const std::pair<Etendu, int> cas[] = {
      {0.5, 0},     {1.5, 2},        {2.5, 2},         {-0.5, 0},   {-1.5, -2},
      {-2.5, -2},   {210.5, 210},    {631.5, 632},     {2.4999, 2}, {-7.6, -8},
      {580.0, 580}, {1e30, INT_MAX}, {-1e30, INT_MIN},
  };
  for (const auto& [v, n] : cas) EXPECT_EQ(Arrondi(v), n) << static_cast<double>(v);
}

// The pixel a dot lands on when its projection falls exactly halfway between
// two: the even one, on either side of zero, in every view (rounding halves
// away from zero would move a rocket a pixel every other tick).
TEST(PointerDansLesVues, UneMoitieVaAuPixelPair) {
  // Only Points leaves a trace, so the test compares the rounded coordinates themselves, without
  // any drawing.
  struct Releve : Toile {
    std::vector<std::pair<int, int>> points;
    void Pen(int, std::int32_t) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    void Repaint() override {}
    void Points(const int* x, const int* y, int n) override {
      for (int i = 0; i < n; ++i) points.emplace_back(x[i], y[i]);
    }
  } releve;
  using P = std::vector<std::pair<int, int>>;
  struct Cas {
    double x, y, z;
    P points;
  };
  // One view at (0, 0): X = x - z / 2, Y = z / 3 + y.
  const Cas seule[] = {
      {0.5, 0, 0, {{0, 0}}},   {1.5, 0, 0, {{2, 0}}},   {2.5, 0, 0, {{2, 0}}},
      {-0.5, 0, 0, {{0, 0}}},  {-1.5, 0, 0, {{-2, 0}}}, {-2.5, 0, 0, {{-2, 0}}},
      {0, 0.5, 0, {{0, 0}}},   {0, 1.5, 0, {{0, 2}}},   {0, -0.5, 0, {{0, 0}}},
      {0, -2.5, 0, {{0, -2}}}, {0, 0, 1, {{0, 0}}},     {0, 0, 3, {{-2, 1}}},
      {0, 0, -5, {{2, -2}}},   {7, 2.5, 3, {{6, 4}}},   {-7, -0.5, -3, {{-6, -2}}},
  };
  // Four views laid out as in the window: 3D, XY, XZ, YZ.
  const Cas quatre[] = {
      {0.5, -1.5, 0, {{580, 420}, {870, 630}, {290, 632}, {870, 208}}},
      {1.5, 2.5, 3, {{580, 424}, {872, 634}, {290, 633}, {868, 214}}},
  };
  for (const bool vue_unique : {true, false}) {
    Vues v;
    v.toile = &releve;
    v.vue_unique = vue_unique;
    if (!vue_unique) {
      // The second case, (1.5, 2.5, 3), shows how each flat view drops one coordinate. XY ignores
      // z: 871.5 and 634.5 give (872, 634). XZ ignores y: (290, 633). YZ ignores x: 868.5 and
      // 213.5 give (868, 214).
      v.origine_3D = {580, 421, 0};
      v.origine_XY = {870, 632, 0};
      v.origine_XZ = {290, 632, 0};
      v.origine_YZ = {870, 210, 0};
    }
    // The two arrays differ in length, so spans give both branches of the conditional one type.
    for (const Cas& c : vue_unique ? std::span<const Cas>(seule) : std::span<const Cas>(quatre)) {
      releve.points.clear();
      double X, Y;
      PointerDansLesVues(v, c.x, c.y, c.z, X, Y);
      EXPECT_EQ(releve.points, c.points) << c.x << ' ' << c.y << ' ' << c.z;
    }
  }
}

}  // namespace
