// The pixel canvas under the window: one-pixel lines, clipping, colours and
// the changed tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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
  // Where the raster first differs from attendus, or nothing.
  std::string Difference(const std::vector<std::uint32_t>& attendus) const {
    for (int i = 0; i < largeur * hauteur; ++i) {
      if (r.Pixels()[i] != attendus[i]) {
        return "pixel " + std::to_string(i % largeur) + ',' + std::to_string(i / largeur) + " is " +
               std::to_string(r.Pixels()[i]) + ", not " + std::to_string(attendus[i]);
      }
    }
    return "";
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

// The changes a raster reports, forgotten as they are read.
struct Modif {
  Raster::Rect rect;
  bool points;
  bool operator==(const Modif& m) const {
    return rect.x == m.rect.x && rect.y == m.rect.y && rect.largeur == m.rect.largeur &&
           rect.hauteur == m.rect.hauteur && points == m.points;
  }
};

std::vector<Modif> Modifs(Raster& r) {
  std::vector<Modif> v;
  r.VisiterModifs([&](const Raster::Rect& rect, bool points) { v.push_back({rect, points}); });
  return v;
}

// Places from the ends of the int range to just outside and inside each edge
// of a side of n pixels, and beyond a wide dot's reach.
std::vector<int> Bords(int n) {
  return {INT_MIN, INT_MIN + 1, -1000000, -20,   -9,     -8,      -5,          -4,
          -2,      -1,          0,        1,     n / 2,  n - 2,   n - 1,       n,
          n + 1,   n + 4,       n + 7,    n + 8, n + 20, 1000000, INT_MAX - 1, INT_MAX};
}

// Dots of every width anywhere in the int range: exactly the part of the dot
// that lies inside, as the same dot drawn whole in a larger raster shows it,
// and nothing at all far outside.
TEST_F(RasterTest, PointsPartoutDansLIntervalle) {
  constexpr int bord = 20;  // more than any dot's reach
  Raster grand;
  grand.Dimensionner(largeur + 2 * bord, hauteur + 2 * bord);
  std::vector<std::uint32_t> attendus(largeur * hauteur);
  for (int pen : {2, 3, 4, 5, 7, 8, 15, 40}) {
    r.Pen(pen, 255);
    grand.Pen(pen, 255);
    for (int x : Bords(largeur)) {
      for (int y : Bords(hauteur)) {
        SCOPED_TRACE("pen " + std::to_string(pen) + " at " + std::to_string(x) + ',' +
                     std::to_string(y));
        grand.Remplir(noir);
        if (x >= -bord && x <= largeur + bord && y >= -bord && y <= hauteur + bord) {
          grand.Point(x + bord, y + bord);
        }
        for (int py = 0; py < hauteur; ++py) {
          for (int px = 0; px < largeur; ++px)
            attendus[py * largeur + px] = grand.Pixel(px + bord, py + bord);
        }
        r.Remplir(noir);
        Modifs(r);
        // Both ways a dot is drawn.
        if ((x ^ y) & 1) {
          r.Point(x, y);
        } else {
          r.MoveTo(x, y);
          r.LineTo(x, y);
        }
        ASSERT_EQ(Difference(attendus), "");
        EXPECT_EQ(r.Modifie(), std::count(attendus.begin(), attendus.end(), noir) !=
                                   static_cast<long>(attendus.size()));
      }
    }
  }
}

// Width-2 dots, the particles' own, take a shorter path when drawn with
// Point or Points than the disc a LineTo draws: the same pixels and the same
// changes reported, in the middle of a tile, on each side of a tile's edge
// and of the raster's, alone and four in a call.
TEST_F(RasterTest, LesPointsDeLargeur2CommeLeDisque) {
  Raster disque;
  disque.Dimensionner(largeur, hauteur);
  const int xs[] = {-1, 0, 1, 2, 17, 31, 32, 33, 63, 64, 65, 98, 99, 100, 101};
  const int ys[] = {-1, 0, 1, 2, 17, 31, 32, 33, 63, 64, 65, 78, 79, 80, 81};
  std::vector<int> tous_x, tous_y;
  for (int x : xs) {
    for (int y : ys) {
      tous_x.push_back(x);
      tous_y.push_back(y);
    }
  }
  for (int n : {1, 4}) {
    for (std::size_t i = 0; i + n <= tous_x.size(); i += n) {
      r.Remplir(noir);
      disque.Remplir(noir);
      Modifs(r);
      Modifs(disque);
      r.Pen(2, 255);
      disque.Pen(2, 255);
      r.Points(&tous_x[i], &tous_y[i], n);
      for (std::size_t j = i; j < i + n; ++j) {
        disque.MoveTo(tous_x[j], tous_y[j]);
        disque.LineTo(tous_x[j], tous_y[j]);
      }
      SCOPED_TRACE(std::to_string(n) + " dots from " + std::to_string(tous_x[i]) + ',' +
                   std::to_string(tous_y[i]));
      const std::vector<std::uint32_t> attendus(disque.Pixels(),
                                                disque.Pixels() + largeur * hauteur);
      ASSERT_EQ(Difference(attendus), "");
      ASSERT_EQ(r.Modifie(), disque.Modifie());
      ASSERT_EQ(Modifs(r), Modifs(disque));
    }
  }
}

// Images (the texts) anywhere in the int range: the part inside, nothing else.
TEST_F(RasterTest, ImagesPartoutDansLIntervalle) {
  constexpr int l = 5, h = 4;
  std::uint32_t image[l * h];
  for (int i = 0; i < l * h; ++i) image[i] = 0xff000000u | static_cast<std::uint32_t>(i + 1);
  for (int x : Bords(largeur)) {
    for (int y : Bords(hauteur)) {
      r.Remplir(noir);
      r.Copier(x, y, image, l, h, l);
      for (int py = 0; py < hauteur; ++py) {
        for (int px = 0; px < largeur; ++px) {
          const std::int64_t ix = std::int64_t{px} - x, iy = std::int64_t{py} - y;
          const bool dedans = ix >= 0 && ix < l && iy >= 0 && iy < h;
          ASSERT_EQ(r.Pixel(px, py), dedans ? image[iy * l + ix] : noir)
              << px << ',' << py << " of an image at " << x << ',' << y;
        }
      }
    }
  }
}

// The walk of a line as drawn with no clipping: every step from the start up
// to, not including, the end. Cheap for the moderate coordinates it is given.
std::vector<std::pair<int, int>> MarcheEntiere(int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> pas;
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (int x = x0, y = y0; x != x1 || y != y1;) {
    pas.emplace_back(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return pas;
}

// A line is walked only where it can reach the raster, yet it draws there
// exactly the pixels, and reports exactly the changes, of the whole walk with
// every step drawn (a dot for wide pens, a clipped pixel for thin ones).
TEST_F(RasterTest, UneLigneCoupeeDessineCeQueDessineLaMarcheEntiere) {
  Raster reference;
  reference.Dimensionner(largeur, hauteur);
  const std::uint32_t rouge = Raster::Argb(255);
  const auto comparer = [&](int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return;  // a dot
    for (int pen : {1, 2, 3, 7, 15}) {
      r.Remplir(noir);
      reference.Remplir(noir);
      Modifs(r);
      Modifs(reference);
      r.Pen(pen, 255);
      reference.Pen(pen, 255);
      Ligne(x0, y0, x1, y1);
      for (const auto& [x, y] : MarcheEntiere(x0, y0, x1, y1)) {
        if (pen >= 2) {
          reference.Point(x, y);
        } else {
          reference.Copier(x, y, &rouge, 1, 1, 1);
        }
      }
      const std::vector<std::uint32_t> attendus(reference.Pixels(),
                                                reference.Pixels() + largeur * hauteur);
      ASSERT_EQ(Difference(attendus), "")
          << "pen " << pen << ": " << x0 << ',' << y0 << " -> " << x1 << ',' << y1;
      ASSERT_EQ(Modifs(r), Modifs(reference))
          << "pen " << pen << ": " << x0 << ',' << y0 << " -> " << x1 << ',' << y1;
    }
  };
  // Every pair of ends among places on, just inside and just outside each
  // edge, at a wide dot's reach and beyond.
  const int xs[] = {-40, -17, -16, -8, -1, 0, 1, 50, 98, 99, 100, 107, 116, 300};
  const int ys[] = {-40, -16, -9, -1, 0, 1, 40, 78, 79, 80, 88, 96, 250};
  for (int x0 : xs) {
    for (int y0 : ys) {
      for (int x1 : {-17, -1, 0, 99, 100, 116}) {
        for (int y1 : {-16, -1, 0, 79, 80, 96}) comparer(x0, y0, x1, y1);
      }
    }
  }
  // Random lines with ends up to a few thousand pixels out, where the clipped
  // walk starts deep into the whole one.
  std::uint32_t graine = 4242;
  auto hasard = [&](int min, int max) {
    graine = graine * 1664525u + 1013904223u;
    return min + static_cast<int>((graine >> 8) % static_cast<std::uint32_t>(max - min + 1));
  };
  for (int i = 0; i < 3000; ++i) {
    const int loin = i % 3 == 0 ? 5000 : 300;
    comparer(hasard(-loin, largeur + loin), hasard(-loin, hauteur + loin),
             hasard(-loin, largeur + loin), hasard(-loin, hauteur + loin));
  }
}

// Lines between the ends of the int range, as the projection gives for
// points it cannot place: drawn at once, where the ideal line crosses.
TEST_F(RasterTest, LignesEntreLesBoutsDeLIntervalle) {
  constexpr int min = INT_MIN, max = INT_MAX;
  struct Cas {
    int x0, y0, x1, y1;
    bool raide;         // one pixel a row rather than one a column
    int (*pixel)(int);  // the pixel in that column (or row)
  };
  const Cas cas[] = {
      {min, 5, max, 5, false, [](int) { return 5; }},
      {max, 5, min, 5, false, [](int) { return 5; }},
      {7, min, 7, max, true, [](int) { return 7; }},
      {7, max, 7, min, true, [](int) { return 7; }},
      {min, min, max, max, false, [](int x) { return x; }},
      {max, max, min, min, false, [](int x) { return x; }},
      {min, max, max, min, false, [](int x) { return -1 - x; }},
      {max, min, min, max, false, [](int x) { return -1 - x; }},
      // Halfway at x = -0.5, y = 0.5.
      {min, 0, max, 1, false, [](int x) { return x < 0 ? 0 : 1; }},
      {0, min, 1, max, true, [](int y) { return y < 0 ? 0 : 1; }},
      // Nearly half a pixel down a pixel across, a quarter of a pixel above
      // the origin at x = 0.
      {min, -(1 << 30), max, (1 << 30) - 1, false, [](int x) { return x >> 1; }},
      {min, min, max, min, false, [](int) { return min; }},
  };
  const std::uint32_t rouge = Raster::Argb(255);
  for (int pen : {1, 3}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE("pen " + std::to_string(pen) + ": " + std::to_string(c.x0) + ',' +
                   std::to_string(c.y0) + " -> " + std::to_string(c.x1) + ',' +
                   std::to_string(c.y1));
      r.Remplir(noir);
      Modifs(r);
      r.Pen(pen, 255);
      Ligne(c.x0, c.y0, c.x1, c.y1);
      // The ideal line's pixels near the raster, each a pixel for the thin
      // pen and a dot for the wide one (whose dots reach in from outside).
      Raster attendu;
      attendu.Dimensionner(largeur, hauteur);
      attendu.Pen(pen, 255);
      for (int i = -8; i < (c.raide ? hauteur : largeur) + 8; ++i) {
        const int x = c.raide ? c.pixel(i) : i, y = c.raide ? i : c.pixel(i);
        if (pen >= 2) {
          attendu.Point(x, y);
        } else {
          attendu.Copier(x, y, &rouge, 1, 1, 1);
        }
      }
      EXPECT_EQ(Difference(std::vector<std::uint32_t>(attendu.Pixels(),
                                                      attendu.Pixels() + largeur * hauteur)),
                "");
      EXPECT_EQ(r.Modifie(), attendu.Modifie());
    }
  }
}
