// The pixel canvas under the window: one-pixel lines, clipping, colours and
// the changed tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "views/raster.h"

namespace {

constexpr std::uint32_t noir = 0xff000000u;

class RasterTest : public ::testing::Test {
 protected:
  static constexpr int largeur = 100, hauteur = 80;
  RasterTest() {
    r.Dimensionner(largeur, hauteur);
    r.Pen(1, 255);
  }
  struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
  };
  std::vector<Point> Allumes() const {
    std::vector<Point> v;
    for (int y = 0; y < hauteur; ++y) {
      for (int x = 0; x < largeur; ++x) {
        if (r.Pixel(x, y) != noir) v.push_back({x, y});
      }
    }
    return v;
  }
  void Ligne(int x0, int y0, int x1, int y1) {
    r.MoveTo(x0, y0);
    r.LineTo(x1, y1);
  }

  std::vector<std::uint32_t> Pixels() const {
    return std::vector<std::uint32_t>(r.Pixels(), r.Pixels() + largeur * hauteur);
  }

  Raster r;
};

TEST_F(RasterTest, LesLignesSArretentAvantLeurFin) {
  struct Cas {
    int x0, y0, x1, y1;
    std::vector<Point> points;
  };
  const Cas cas[] = {
      {10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {14, 10, 10, 10, {{11, 10}, {12, 10}, {13, 10}, {14, 10}}},
      {10, 10, 10, 13, {{10, 10}, {10, 11}, {10, 12}}},
      {10, 13, 10, 10, {{10, 11}, {10, 12}, {10, 13}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}},
      {13, 10, 10, 13, {{13, 10}, {12, 11}, {11, 12}}},
      {10, 10, 11, 10, {{10, 10}}},
  };
  for (const Cas& c : cas) {
    r.Remplir(noir);
    Ligne(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Allumes(), c.points) << c.x0 << ',' << c.y0 << " -> " << c.x1 << ',' << c.y1;
  }
}

TEST_F(RasterTest, LignesObliques) {
  // Every slope: max(|dx|, |dy|) pixels, one per step, from the start to the
  // neighbour of the end.
  const int fins[][2] = {{16, 12}, {12, 16}, {4, 13}, {2, 11}, {50, 79}, {99, 0}};
  for (const auto& fin : fins) {
    r.Remplir(noir);
    Ligne(10, 10, fin[0], fin[1]);
    const int pas = std::max(std::abs(fin[0] - 10), std::abs(fin[1] - 10));
    EXPECT_EQ(static_cast<int>(Allumes().size()), pas) << fin[0] << ',' << fin[1];
    EXPECT_NE(r.Pixel(10, 10), noir);
    EXPECT_EQ(r.Pixel(fin[0], fin[1]), noir);
  }
}

TEST_F(RasterTest, UneLigneBriseeReprendOuElleSEstArretee) {
  r.MoveTo(10, 10);
  r.LineTo(13, 10);
  r.LineTo(13, 12);
  EXPECT_EQ(Allumes(), (std::vector<Point>{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {13, 11}}));
}

TEST_F(RasterTest, CouleursDuStylo) {
  const std::pair<std::int32_t, std::uint32_t> cas[] = {
      {0, 0xff000000u},
      {255, 0xffff0000u},
      {255 * 256, 0xff00ff00u},
      {255 * 65536, 0xff0000ffu},
      {100 + 256 * 100 + 65536 * 100, 0xff646464u},
      {255 + 256 * 128 + 65536 * 7, 0xffff8007u},
  };
  for (const auto& [couleur, argb] : cas) {
    EXPECT_EQ(Raster::Argb(couleur), argb);
    r.Pen(3, couleur);
    r.MoveTo(50, 50);
    r.LineTo(50, 50);
    EXPECT_EQ(r.Pixel(50, 50), argb);
  }
}

TEST_F(RasterTest, RienNeSortDuRaster) {
  r.Pen(7, 255);
  r.MoveTo(0, 0);
  r.LineTo(0, 0);
  // The quarter of the width-7 disc that lies inside: rows of 4, 4, 3 and 2.
  EXPECT_EQ(Allumes(), (std::vector<Point>{{0, 0},
                                           {1, 0},
                                           {2, 0},
                                           {3, 0},
                                           {0, 1},
                                           {1, 1},
                                           {2, 1},
                                           {3, 1},
                                           {0, 2},
                                           {1, 2},
                                           {2, 2},
                                           {0, 3},
                                           {1, 3}}));
  r.Remplir(noir);
  for (const auto& p : {std::pair{-4, -4}, {largeur + 3, 10}, {10, hauteur + 3}, {-100, 500}}) {
    r.MoveTo(p.first, p.second);
    r.LineTo(p.first, p.second);
  }
  EXPECT_TRUE(Allumes().empty());

  r.Pen(1, 255);
  Ligne(-5, -5, 5, 5);
  EXPECT_EQ(Allumes(), (std::vector<Point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  r.Remplir(noir);
  Ligne(-50, 200, 300, 200);
  Ligne(largeur, 0, largeur, hauteur);
  EXPECT_TRUE(Allumes().empty());

  Raster vide;
  vide.Dimensionner(0, 0);
  vide.Pen(5, 255);
  vide.MoveTo(0, 0);
  vide.LineTo(0, 0);
  vide.LineTo(10, 10);
  vide.Remplir(noir);
  EXPECT_FALSE(vide.Modifie());
}

TEST_F(RasterTest, TuilesModifiees) {
  std::vector<Raster::Rect> rects;
  auto visiter = [&] {
    rects.clear();
    r.VisiterModifs([&](const Raster::Rect& rect, bool) { rects.push_back(rect); });
  };
  visiter();
  EXPECT_TRUE(rects.empty());

  // The changed rows and columns only.
  auto egal = [](const Raster::Rect& q, int x, int y, int l, int h) {
    return q.x == x && q.y == y && q.largeur == l && q.hauteur == h;
  };
  r.Pen(3, 255);
  r.MoveTo(40, 40);
  r.LineTo(40, 40);
  EXPECT_TRUE(r.Modifie());
  visiter();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(egal(rects[0], 39, 39, 3, 3));
  EXPECT_FALSE(r.Modifie());
  visiter();
  EXPECT_TRUE(rects.empty());

  // A row of adjacent tiles comes as one rectangle, from the first to the
  // last changed row and column of any of them.
  r.Pen(1, 255);
  Ligne(0, 5, 99, 5);
  Ligne(64, 7, 64, 10);
  visiter();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(egal(rects[0], 0, 5, 99, 5));

  // Lines and images over pixels already of their colour change nothing;
  // a dot always counts.
  Ligne(0, 5, 99, 5);
  const std::uint32_t rouge = Raster::Argb(255);
  r.Copier(10, 5, &rouge, 1, 1, 1);
  EXPECT_FALSE(r.Modifie());
  r.Pen(2, 255);
  r.Point(11, 6);
  visiter();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(egal(rects[0], 10, 5, 2, 2));
  r.Pen(1, 255);

  // Across a row of tiles: one rectangle in each.
  Ligne(10, 30, 10, 34);
  visiter();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(egal(rects[0], 10, 30, 1, 2));
  EXPECT_TRUE(egal(rects[1], 10, 32, 1, 2));
}

// The window repaints only the rectangles VisiterModifs reports: after any
// drawing, every pixel that changed must lie in one of them.
TEST_F(RasterTest, ToutPixelChangeEstDansUnRectangleSignale) {
  std::uint32_t graine = 12345;
  auto hasard = [&](int min, int max) {
    graine = graine * 1664525u + 1013904223u;
    return min + static_cast<int>((graine >> 8) % static_cast<std::uint32_t>(max - min + 1));
  };
  // A little image with a pixel of its own colour at every place.
  std::vector<std::uint32_t> image(40 * 40);
  for (auto& p : image) p = 0xff000000u | static_cast<std::uint32_t>(hasard(1, 0xffffff));
  // Anywhere from well off the top-left edges to well off the bottom-right ones.
  auto x = [&] { return hasard(-30, largeur + 30); };
  auto y = [&] { return hasard(-30, hauteur + 30); };

  for (int tour = 0; tour < 400; ++tour) {
    const std::vector<std::uint32_t> avant = Pixels();
    std::string journal;
    for (int n = hasard(1, 6); n > 0; --n) {
      const int genre = hasard(0, 3);
      if (genre == 0) {
        const int w = hasard(0, 20);
        r.Pen(w, hasard(0, 0xffffff));
        journal += " pen " + std::to_string(w);
      } else if (genre == 1) {
        const int px = x(), py = y();
        r.Point(px, py);
        journal += " dot " + std::to_string(px) + ',' + std::to_string(py);
      } else if (genre == 2) {
        const int x0 = x(), y0 = y(), x1 = x(), y1 = y();
        Ligne(x0, y0, x1, y1);
        journal += " line " + std::to_string(x0) + ',' + std::to_string(y0) + " -> " +
                   std::to_string(x1) + ',' + std::to_string(y1);
      } else {
        const int px = x(), py = y(), w = hasard(1, 40), h = hasard(1, 40);
        r.Copier(px, py, image.data(), w, h, 40);
        journal += " copy " + std::to_string(w) + 'x' + std::to_string(h) + " at " +
                   std::to_string(px) + ',' + std::to_string(py);
      }
    }
    std::vector<Raster::Rect> rects;
    r.VisiterModifs([&](const Raster::Rect& rect, bool) { rects.push_back(rect); });
    const std::vector<std::uint32_t> pixels = Pixels();
    for (int py = 0; py < hauteur; ++py) {
      for (int px = 0; px < largeur; ++px) {
        if (pixels[py * largeur + px] == avant[py * largeur + px]) continue;
        const bool signale = std::any_of(rects.begin(), rects.end(), [&](const Raster::Rect& q) {
          return px >= q.x && px < q.x + q.largeur && py >= q.y && py < q.y + q.hauteur;
        });
        ASSERT_TRUE(signale) << "pixel " << px << ',' << py << " changed, not reported, round "
                             << tour << ":" << journal;
      }
    }
  }
}

}  // namespace
