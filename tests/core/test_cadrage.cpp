// The scene on any screen: the rule that picks its layout and scale for the
// room a window has, the zoom a large screen is given, and the reduction that
// shows a picture smaller without losing a lit pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "views/cadrage.h"

namespace {

constexpr std::uint32_t noir = 0xff000000u;

struct Image {
  int largeur, hauteur;
  std::vector<std::uint32_t> pixels;
  Image(int l, int h) : largeur(l), hauteur(h), pixels(static_cast<std::size_t>(l * h), noir) {}
  std::uint32_t& operator()(int x, int y) {
    return pixels[static_cast<std::size_t>(y * largeur + x)];
  }
  std::uint32_t operator()(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * largeur + x)];
  }
};

Image Reduire(const Image& source, int l, int h) {
  Reduction r;
  r.Preparer(source.largeur, source.hauteur, l, h);
  Image image(l, h);
  r.Reduire(source.pixels.data(), static_cast<std::size_t>(source.largeur), image.pixels.data(),
            static_cast<std::size_t>(l), {0, 0, l, h});
  return image;
}

// Channel by channel, whether a is at least b.
bool AuMoins(std::uint32_t a, std::uint32_t b) {
  for (int d = 0; d < 32; d += 8) {
    if (((a >> d) & 0xffu) < ((b >> d) & 0xffu)) return false;
  }
  return true;
}

// The shown pixels of n that stand for pixel i of taille, by the geometry of
// the blocks alone: the pixels whose span [k * taille / n, (k + 1) * taille / n)
// holds i, or, enlarging, whose start falls on i.
std::vector<int> Montrent(int i, int taille, int n) {
  std::vector<int> k;
  for (int j = 0; j < n; ++j) {
    const double a = static_cast<double>(j) * taille / n,
                 b = static_cast<double>(j + 1) * taille / n;
    const int debut = static_cast<int>(a);
    const int fin = std::max(static_cast<int>(b), debut + 1);
    if (i >= debut && i < fin) k.push_back(j);
  }
  return k;
}

// A line one pixel thick, a lone dot, colours side by side, at sizes that
// reduce by whole and by broken factors, and enlarge: every lit pixel is shown
// by some pixel at least as bright in each channel, every shown pixel is the
// brightest of those it stands for, and black stays black.
TEST(Reduction, AucunPixelAllumePerdu) {
  struct Cas {
    const char* nom;
    int largeur, hauteur, largeur_reduite, hauteur_reduite;
    std::vector<std::array<int, 3>> allumes;  // x, y, colour (red + 256 green + 65536 blue)
  };
  auto ligne_h = [](int y, int x0, int x1, int c) {
    std::vector<std::array<int, 3>> v;
    for (int x = x0; x <= x1; ++x) v.push_back({x, y, c});
    return v;
  };
  auto ligne_v = [](int x, int y0, int y1, int c) {
    std::vector<std::array<int, 3>> v;
    for (int y = y0; y <= y1; ++y) v.push_back({x, y, c});
    return v;
  };
  auto diagonale = [](int n, int c) {
    std::vector<std::array<int, 3>> v;
    for (int i = 0; i < n; ++i) v.push_back({i, i, c});
    return v;
  };
  const int gris = 100 * 0x010101, rouge = 0xff, vert = 0xff00, bleu = 0xff0000;
  const std::vector<Cas> cas = {
      {"a lone dot, by 3", 9, 9, 3, 3, {{4, 4, rouge}}},
      {"a lone dot in a corner, by 2.96", 1156, 3, 390, 1, {{1155, 2, vert}}},
      {"a dim dot, by 7", 14, 14, 2, 2, {{13, 0, 0x010000}}},
      {"a grey line across, by 2.5", 20, 10, 8, 4, ligne_h(7, 0, 19, gris)},
      {"a grey line down, by 3.2", 16, 16, 5, 5, ligne_v(15, 0, 15, gris)},
      {"a diagonal, by 1.5", 12, 12, 8, 8, diagonale(12, gris)},
      {"a diagonal, by 2.96 one way", 37, 37, 12, 37, diagonale(37, bleu)},
      {"red beside blue in one block", 4, 4, 1, 1, {{0, 0, rouge}, {3, 3, bleu}}},
      {"red, then green on grey", 6, 2, 2, 1, {{0, 0, rouge}, {4, 1, vert}, {5, 1, gris}}},
      {"a dot enlarged by 2.5", 4, 4, 10, 10, {{1, 2, rouge}}},
      {"one size: a copy", 5, 5, 5, 5, {{2, 3, gris}, {4, 4, rouge}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Image source(c.largeur, c.hauteur);
    for (const auto& [x, y, couleur] : c.allumes)
      source(x, y) = noir | static_cast<std::uint32_t>(couleur);
    // The colour channels in the raster's order (0xAARRGGBB): the reduction
    // treats them all alike.
    const Image image = Reduire(source, c.largeur_reduite, c.hauteur_reduite);
    for (const auto& [x, y, couleur] : c.allumes) {
      const std::vector<int> kx = Montrent(x, c.largeur, c.largeur_reduite);
      const std::vector<int> ky = Montrent(y, c.hauteur, c.hauteur_reduite);
      ASSERT_FALSE(kx.empty() || ky.empty()) << "pixel " << x << ',' << y << " is shown nowhere";
      for (int i : kx) {
        for (int j : ky) {
          EXPECT_TRUE(AuMoins(image(i, j), source(x, y)))
              << "pixel " << x << ',' << y << " shown at " << i << ',' << j << " as " << std::hex
              << image(i, j) << ", not at least " << source(x, y);
        }
      }
    }
    // Each shown pixel, the channels' greatest over the pixels it stands for.
    Image attendue(c.largeur_reduite, c.hauteur_reduite);
    for (int y = 0; y < c.hauteur; ++y) {
      for (int x = 0; x < c.largeur; ++x) {
        for (int j : Montrent(y, c.hauteur, c.hauteur_reduite)) {
          for (int i : Montrent(x, c.largeur, c.largeur_reduite)) {
            for (int d = 0; d < 32; d += 8) {
              const std::uint32_t m = 0xffu << d;
              attendue(i, j) =
                  (attendue(i, j) & ~m) | std::max(attendue(i, j) & m, source(x, y) & m);
            }
          }
        }
      }
    }
    EXPECT_EQ(image.pixels, attendue.pixels);
  }
}

// Reducing, a one-pixel line stays one line, unbroken, as long as its blocks
// go: no pixel of it is dropped and none is doubled.
TEST(Reduction, UneLigneResteUneLigne) {
  Image source(1156, 9);
  for (int x = 0; x < 1156; ++x) source(x, 4) = noir | 0x646464u;
  const Image image = Reduire(source, 390, 3);
  for (int x = 0; x < 390; ++x) {
    EXPECT_EQ(image(x, 0), noir);
    EXPECT_EQ(image(x, 1), noir | 0x646464u) << x;
    EXPECT_EQ(image(x, 2), noir);
  }
}

// Where some pixels changed, only the shown pixels that stand for one of
// them are worked out again: exactly those the blocks' geometry gives.
TEST(Reduction, CouvertureEtZone) {
  struct Cas {
    int largeur, hauteur, largeur_reduite, hauteur_reduite;
  };
  for (const Cas& c : {Cas{1156, 801, 390, 270}, Cas{100, 60, 33, 60}, Cas{10, 10, 25, 4}}) {
    Reduction r;
    r.Preparer(c.largeur, c.hauteur, c.largeur_reduite, c.hauteur_reduite);
    for (const Reduction::Rect zone :
         {Reduction::Rect{0, 0, 1, 1}, Reduction::Rect{5, 3, 2, 4},
          Reduction::Rect{c.largeur - 3, c.hauteur - 1, 10, 10}, Reduction::Rect{-4, -4, 5, 5}}) {
      const Reduction::Rect v = r.Couverture(zone);
      int x0 = c.largeur_reduite, x1 = -1, y0 = c.hauteur_reduite, y1 = -1;
      for (int x = std::max(zone.x, 0); x < std::min(zone.x + zone.largeur, c.largeur); ++x) {
        for (int k : Montrent(x, c.largeur, c.largeur_reduite))
          x0 = std::min(x0, k), x1 = std::max(x1, k);
      }
      for (int y = std::max(zone.y, 0); y < std::min(zone.y + zone.hauteur, c.hauteur); ++y) {
        for (int k : Montrent(y, c.hauteur, c.hauteur_reduite))
          y0 = std::min(y0, k), y1 = std::max(y1, k);
      }
      EXPECT_EQ(v.x, x0);
      EXPECT_EQ(v.y, y0);
      EXPECT_EQ(v.largeur, x1 - x0 + 1);
      EXPECT_EQ(v.hauteur, y1 - y0 + 1);
    }
    EXPECT_EQ(r.Couverture({c.largeur, 0, 5, 5}).largeur, 0);
  }

  // A zone's reduction writes that zone and nothing else.
  Image source(30, 30);
  for (auto& p : source.pixels) p = noir | 0xffffffu;
  Reduction r;
  r.Preparer(30, 30, 10, 10);
  Image image(10, 10);
  r.Reduire(source.pixels.data(), 30, image.pixels.data(), 10, {2, 3, 4, 5});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool dedans = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(image(x, y), dedans ? (noir | 0xffffffu) : noir) << x << ',' << y;
    }
  }
}

// The layout for the room a window has: natural where the room holds the
// stored size; in screen pixels where it does only in those; else the room's
// shape made large enough, and reduced.
TEST(Cadrage, SelonLaPlaceEtLaDensite) {
  using M = Cadrage::Mode;
  struct Cas {
    const char* nom;
    int largeur, hauteur;
    double densite;
    Cadrage attendu;
  };
  const int ml = 1160, mh = 842;
  const Cas cas[] = {
      {"the stored size", 1160, 842, 1, {}},
      {"larger", 1920, 1080, 1, {}},
      {"larger, scale 2", 1920, 1080, 2, {}},
      {"scale 2 on 1920 x 1080", 960, 540, 2, {M::pixels, 1920, 1080, 1, 1920, 1080}},
      {"scale 1.5 on 1920 x 1080", 1280, 720, 1.5, {M::pixels, 1920, 1080, 1, 1920, 1080}},
      {"a tablet at 3", 1024, 768, 3, {M::pixels, 1536, 1152, 2, 3072, 2304}},
      {"a phone at 3", 390, 844, 3, {M::pixels, 1170, 2532, 1, 1170, 2532}},
      {"a phone", 390, 844, 1, {M::reduit, 1160, 2511, 1, 390, 844}},
      {"a phone on its side", 844, 390, 1, {M::reduit, 1823, 842, 1, 844, 390}},
      {"a small phone at 2", 320, 568, 2, {M::reduit, 1160, 2059, 1, 640, 1136}},
      {"too low only", 1200, 700, 1, {M::reduit, 1444, 842, 1, 1200, 700}},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Cadrer(c.largeur, c.hauteur, c.densite, ml, mh), c.attendu) << c.nom;
  }
  // Reduced, the layout holds the minimum and the room's shape, within a pixel.
  for (const Cas& c : cas) {
    const Cadrage k = Cadrer(c.largeur, c.hauteur, c.densite, ml, mh);
    if (k.mode != M::reduit) continue;
    EXPECT_TRUE(k.largeur >= ml && k.hauteur >= mh && (k.largeur == ml || k.hauteur == mh))
        << c.nom;
    EXPECT_LE(std::abs(k.largeur * k.ecran_hauteur - k.hauteur * k.ecran_largeur),
              std::max(k.ecran_largeur, k.ecran_hauteur))
        << c.nom;
  }
}

TEST(Cadrage, ZoomDUnGrandEcran) {
  struct Cas {
    int largeur, hauteur, zoom;
  };
  for (const Cas c : {Cas{1280, 1024, 1}, Cas{1920, 1080, 1}, Cas{3839, 2159, 1},
                      Cas{3840, 2160, 2}, Cas{3840, 1080, 1}, Cas{5760, 3240, 3},
                      Cas{7680, 4320, 4}, Cas{15360, 8640, 4}, Cas{0, 0, 1}}) {
    EXPECT_EQ(ZoomPourLEcran(c.largeur, c.hauteur, 4), c.zoom) << c.largeur << " x " << c.hauteur;
  }
}

}  // namespace
