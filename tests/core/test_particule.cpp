// Drawing, erasing and fading a particle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetre_memoire.h"
#include "particles/particule.h"

namespace {

// Follows one particle through its life on screen: drawn as a round dot in one view or in four,
// erased by painting black, and faded step by step until it is no longer visible. The fixture
// computes the origins before anything is drawn, because a particle's position is added to the
// origin of each view and then projected. Pixels show where the dot went, while the panels show
// which coordinates were written last.
struct Point {
  int x, y;
};

class Particule : public ::testing::Test {
 protected:
  void SetUp() override {
    CalculerOrigines(m);
    p.x = 10;
    p.y = -20;
    p.z = 30;
    p.taille = 3;
    p.rouge = 255;
    p.vert = 128;
    p.bleu = 0;
  }
  // The marks alone move nothing: the origins have to be recomputed before the next drawing uses
  // the four-view layout.
  void QuatreVues() {
    f.SetCoche(ItemCoche::vue3d_seule_menu, false);
    f.SetCoche(ItemCoche::Vues2D_menu, true);
    CalculerOrigines(m);
  }
  std::string T(int i) const { return f.panneaux.Texte(i); }

  FenetreMemoire f;
  Monde& m = f.monde;
  Cparticule p;
  // Opaque alpha, then red 255, green 128 and blue 0, the colour given to p in SetUp.
  static constexpr std::uint32_t orange = 0xffff8000u;
};

TEST_F(Particule, DessinerDansLaVueUnique) {
  p.Dessiner(m);
  EXPECT_EQ(f.lignes, 1);
  // (580 + 10, 421 - 20, 30) projects to (575, 411).
  EXPECT_EQ(f.Pixel(575, 411), orange);
  // A width of 3 fills a whole 3 by 3 square.
  EXPECT_EQ(f.Allumes(), 9);
  // Dessiner leaves the particle's own coordinates in these panels, not the 590 and 401 that were
  // projected.
  EXPECT_EQ(T(Panneaux::x3d), "10");
  EXPECT_EQ(T(Panneaux::y3d), "-20");
  EXPECT_EQ(T(Panneaux::z3d), "30");
  EXPECT_EQ(T(Panneaux::x2d), "575");
  EXPECT_EQ(T(Panneaux::y2d), "411");
  EXPECT_EQ(T(Panneaux::scroll_x), "10");
}

TEST_F(Particule, DessinerDansLesQuatreVues) {
  QuatreVues();
  p.Dessiner(m);
  EXPECT_EQ(f.lignes, 4);
  // 3D (300, 190, 30), XY (880, 612, 0), XZ (300, 632, 30), YZ (870, 190, 30).
  for (const Point q : {Point{285, 200}, Point{880, 612}, Point{285, 642}, Point{855, 200}}) {
    EXPECT_EQ(f.Pixel(q.x, q.y), orange) << q.x << ',' << q.y;
  }
  EXPECT_EQ(f.Allumes(), 4 * 9);
  // Panels 8 and 10 keep the last view's point, panels 1, 3 and 5 the
  // particle's own coordinates.
  EXPECT_EQ(T(Panneaux::x2d), "855");
  EXPECT_EQ(T(Panneaux::y2d), "200");
  EXPECT_EQ(T(Panneaux::x3d), "10");
  EXPECT_EQ(T(Panneaux::y3d), "-20");
  EXPECT_EQ(T(Panneaux::z3d), "30");
}

TEST_F(Particule, EffacerRendLeNoirEtNEcritQueLesProjections) {
  for (bool quatre : {false, true}) {
    SCOPED_TRACE(quatre ? "four views" : "single view");
    if (quatre) QuatreVues();
    p.Dessiner(m);
    ASSERT_GT(f.Allumes(), 0);
    p.Effacer(m);
    EXPECT_EQ(f.Allumes(), 0);
    // What the last projection was given, origin included.
    EXPECT_EQ(T(Panneaux::x3d), quatre ? "870" : "590");
    EXPECT_EQ(T(Panneaux::y3d), quatre ? "190" : "401");
    EXPECT_EQ(T(Panneaux::z3d), "30");
  }
}

TEST_F(Particule, EffacerNoircitCeQuiEstDessous) {
  DessinerAxes(m, m.origine_3D, "Vue 3D");
  p.x = 20;
  p.y = 0;
  p.z = 0;
  // The dot is centred on 580 + 20 = 600 and covers 599 to 601, so the axis goes black there and
  // is still grey at 598.
  p.Effacer(m);
  EXPECT_EQ(f.Pixel(600, 421), FenetreMemoire::noir);
  EXPECT_EQ(f.Pixel(598, 421), 0xff646464u);
}

TEST_F(Particule, LargeursZeroEtUnNeMarquentRien) {
  for (int taille : {0, 1}) {
    p.taille = taille;
    p.Dessiner(m);
    EXPECT_EQ(f.Allumes(), 0) << taille;
    // The projection runs even when the dot lights nothing.
    EXPECT_EQ(T(Panneaux::x2d), "575");
  }
}

// The lit pixels of one dot drawn at (100, 100).
std::vector<Point> Points(const FenetreMemoire& f) {
  std::vector<Point> points;
  // The range leaves room around the widest dot tested, 7 pixels, which reaches from 97 to 103.
  for (int y = 80; y < 120; ++y) {
    for (int x = 80; x < 120; ++x) {
      if (f.Pixel(x, y) != FenetreMemoire::noir) points.push_back({x, y});
    }
  }
  return points;
}

TEST_F(Particule, UnPointLargeEstUnDisque) {
  // Pixels whose centre lies inside the circle of diameter w: a square up to
  // 3, then the corners go.
  const std::pair<int, int> cas[] = {{2, 4}, {3, 9}, {4, 12}, {5, 21}, {6, 32}, {7, 37}};
  for (const auto& [w, nombre] : cas) {
    SCOPED_TRACE("width " + std::to_string(w));
    f.Repaint();
    f.Pen(w, 255);
    f.MoveTo(100, 100);
    f.LineTo(100, 100);
    const auto points = Points(f);
    EXPECT_EQ(static_cast<int>(points.size()), nombre);
    // An even width has no middle pixel and reaches one further to the left and up: 4 covers 98 to
    // 101, while 5 covers 98 to 102.
    const int x0 = 100 - w / 2, x1 = x0 + w - 1;
    for (const Point q : points) {
      EXPECT_TRUE(q.x >= x0 && q.x <= x1 && q.y >= x0 && q.y <= x1) << q.x << ',' << q.y;
      // Symmetric across both middles and the diagonal.
      EXPECT_NE(f.Pixel(x0 + x1 - q.x, q.y), FenetreMemoire::noir);
      EXPECT_NE(f.Pixel(q.x, x0 + x1 - q.y), FenetreMemoire::noir);
      EXPECT_NE(f.Pixel(q.y, q.x), FenetreMemoire::noir);
    }
    for (int i = 0; i < w; ++i) {
      EXPECT_NE(f.Pixel(x0 + i, 100), FenetreMemoire::noir);  // a full middle row
      EXPECT_NE(f.Pixel(100, x0 + i), FenetreMemoire::noir);
    }
    if (w >= 4) {
      EXPECT_EQ(f.Pixel(x0, x0), FenetreMemoire::noir);
    }
  }
}

TEST_F(Particule, Estomper) {
  struct Cas {
    int rouge, vert, bleu, fois, r, v, b;
  };
  // Each call takes 10 from every component and stops at 0. After 21 calls 255 is down to 45,
  // while 207 has already run out; the 26th call takes the last 5.
  const Cas cas[] = {
      {255, 255, 207, 1, 245, 245, 197},
      {255, 255, 207, 21, 45, 45, 0},
      {255, 255, 207, 25, 5, 5, 0},
      {255, 255, 207, 26, 0, 0, 0},
      {7, 0, 10, 1, 0, 0, 0},
      {0, 0, 0, 3, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    Cparticule q;
    q.rouge = c.rouge;
    q.vert = c.vert;
    q.bleu = c.bleu;
    for (int i = 0; i < c.fois; ++i) q.Estomper();
    EXPECT_EQ(q.rouge, c.r) << c.fois;
    EXPECT_EQ(q.vert, c.v) << c.fois;
    EXPECT_EQ(q.bleu, c.b) << c.fois;
    // One component above zero is enough to keep the particle visible.
    EXPECT_EQ(q.Visible(), c.r > 0 || c.v > 0 || c.b > 0) << c.fois;
  }
}

TEST(CparticuleNeuve, ToutAZeroEtSansLibelle) {
  const Cparticule p;
  for (double v : {p.x, p.y, p.z, p.vx, p.vy, p.vz, p.ax, p.ay, p.az}) EXPECT_EQ(v, 0);
  for (int v : {p.rouge, p.vert, p.bleu, p.compteur, p.taille}) EXPECT_EQ(v, 0);
  // The label starts empty rather than as libelle::attente, which the pools carry after
  // FormCreate.
  EXPECT_TRUE(p.etat.empty());
  EXPECT_FALSE(p.Visible());
}

}  // namespace
