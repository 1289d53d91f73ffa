/*
 * Chooses the scale at which a scene is shown in a room too small for it, and shrinks a drawn
 * picture block by block. Cadrer decides from sizes alone, while Reduction does the pixel work.
 * Preparer has to run first, since it builds the block tables and the scratch row; Couverture then
 * turns a zone of the picture into shown pixels, in the coordinates that Reduire takes to fill
 * them.
 */
#include "views/cadrage.h"

#include <algorithm>
#include <cmath>

Cadrage Cadrer(int largeur, int hauteur, double densite, int minimum_largeur, int minimum_hauteur) {
  Cadrage c;
  if (largeur <= 0 || hauteur <= 0 || (largeur >= minimum_largeur && hauteur >= minimum_hauteur))
    return c;
  // The room's screen pixels (a ratio such as 1.1 is not exact in a double).
  const double d = std::max(densite, 1.0);
  // The small margin rescues products that fall just short: 100 * 1.15 gives 114.99999999999999,
  // which floor alone would turn into 114.
  const auto ecran = [d](int n) {
    return static_cast<int>(std::min(std::floor(n * d + 1e-6), 2147483647.0));
  };
  const int l = std::max(ecran(largeur), 1), h = std::max(ecran(hauteur), 1);
  c.ecran_largeur = l;
  c.ecran_hauteur = h;
  // The tighter axis decides: 3000 x 1500 screen pixels with a minimum of 1000 x 700 give min(3,
  // 2) = 2, hence a 1500 x 750 scene. A result of 0 leads to the reduced mode.
  const int pixel = std::min(l / std::max(minimum_largeur, 1), h / std::max(minimum_hauteur, 1));
  if (pixel >= 1) {
    c.mode = Cadrage::Mode::pixels;
    c.pixel = pixel;
    c.largeur = l / pixel;
    c.hauteur = h / pixel;
    // The division's remainder, less than one scene pixel an axis, is left out of the shown size.
    c.ecran_largeur = c.largeur * pixel;
    c.ecran_hauteur = c.hauteur * pixel;
    return c;
  }
  // The room's shape, at the smallest size that holds the minimum.
  c.mode = Cadrage::Mode::reduit;
  const std::int64_t ml = minimum_largeur, mh = minimum_hauteur;
  // Cross products compare the two shapes without rounding. A 500 x 800 room is taller than a 1000
  // x 700 minimum, so the width is set to 1000 and the height becomes 1600. Rounding up keeps that
  // other side from ending below its minimum.
  if (ml * h >= mh * l) {
    c.largeur = minimum_largeur;
    c.hauteur = static_cast<int>((static_cast<std::int64_t>(h) * ml + l - 1) / l);
  } else {
    c.hauteur = minimum_hauteur;
    c.largeur = static_cast<int>((static_cast<std::int64_t>(l) * mh + h - 1) / h);
  }
  return c;
}

int ZoomPourLEcran(int largeur, int hauteur, int zoom_max) {
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
  return std::clamp(std::min(largeur / 1920, hauteur / 1080), 1, std::max(zoom_max, 1));
}

namespace {

// Shown pixel i of n stands for the picture's pixels debut[i] to fin[i] - 1
// of taille.
void Partager(int taille, int n, std::vector<int>& debut, std::vector<int>& fin) {
  debut.resize(static_cast<std::size_t>(n));
  fin.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<int>(static_cast<std::int64_t>(i) * taille / n);
    const auto b = static_cast<int>(static_cast<std::int64_t>(i + 1) * taille / n);
    debut[static_cast<std::size_t>(i)] = a;
    // Reducing 5 pixels to 2 gives blocks 0-1 and 2-4. When enlarging, b can equal a, and the max
    // still leaves one pixel: 2 shown as 3 gives 0, 0, 1. Both tables ascend, which Couverture's
    // binary searches rely on.
    fin[static_cast<std::size_t>(i)] = std::max(b, a + 1);
  }
}

// Channel by channel, the brighter of two pixels.
inline std::uint32_t PlusClair(std::uint32_t a, std::uint32_t b) {
  return std::max(a & 0xff000000u, b & 0xff000000u) | std::max(a & 0xff0000u, b & 0xff0000u) |
         std::max(a & 0xff00u, b & 0xff00u) | std::max(a & 0xffu, b & 0xffu);
}

}  // namespace

void Reduction::Preparer(int largeur, int hauteur, int largeur_reduite, int hauteur_reduite) {
  if (largeur <= 0 || hauteur <= 0 || largeur_reduite <= 0 || hauteur_reduite <= 0) {
    // One unusable size empties all the tables, so later calls find nothing to show.
    largeur = hauteur = largeur_reduite = hauteur_reduite = 0;
  }
  largeur_ = largeur;
  hauteur_ = hauteur;
  Partager(largeur, largeur_reduite, debut_colonne_, fin_colonne_);
  Partager(hauteur, hauteur_reduite, debut_ligne_, fin_ligne_);
  ligne_.assign(static_cast<std::size_t>(largeur), 0);
}

void Reduction::Reduire(const std::uint32_t* source, std::size_t pas, std::uint32_t* destination,
                        std::size_t pas_destination, Rect zone) {
  const int x0 = std::max(zone.x, 0), y0 = std::max(zone.y, 0);
  const int x1 = std::min(zone.x + zone.largeur, LargeurReduite());
  const int y1 = std::min(zone.y + zone.hauteur, HauteurReduite());
  if (x0 >= x1 || y0 >= y1) return;
  // The picture's columns the zone stands for.
  const auto c0 = static_cast<std::size_t>(debut_colonne_[static_cast<std::size_t>(x0)]);
  const auto c1 = static_cast<std::size_t>(fin_colonne_[static_cast<std::size_t>(x1 - 1)]);
  std::uint32_t* const ligne = ligne_.data();
  for (int y = y0; y < y1; ++y) {
    // Down the block's rows first, a pass the compiler vectorizes, then
    // across each shown pixel's columns.
    const std::size_t r0 = static_cast<std::size_t>(debut_ligne_[static_cast<std::size_t>(y)]);
    const std::size_t r1 = static_cast<std::size_t>(fin_ligne_[static_cast<std::size_t>(y)]);
    // The first row replaces what the previous block left in the scratch row; a block has at least
    // one row.
    std::copy(source + r0 * pas + c0, source + r0 * pas + c1, ligne + c0);
    for (std::size_t r = r0 + 1; r < r1; ++r) {
      const std::uint32_t* s = source + r * pas;
      for (std::size_t c = c0; c < c1; ++c) ligne[c] = PlusClair(ligne[c], s[c]);
    }
    std::uint32_t* d = destination + static_cast<std::size_t>(y) * pas_destination;
    for (int x = x0; x < x1; ++x) {
      const int a = debut_colonne_[static_cast<std::size_t>(x)];
      const int b = fin_colonne_[static_cast<std::size_t>(x)];
      std::uint32_t p = ligne[a];
      for (int c = a + 1; c < b; ++c) p = PlusClair(p, ligne[c]);
      d[x] = p;
    }
  }
}

Reduction::Rect Reduction::Couverture(Rect zone) const {
  const int x0 = std::max(zone.x, 0), y0 = std::max(zone.y, 0);
  const int x1 = std::min(zone.x + zone.largeur, largeur_);
  const int y1 = std::min(zone.y + zone.hauteur, hauteur_);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  // The first shown pixel whose block ends past the zone's start, and the
  // last whose block starts before the zone's end.
  const auto premier = [](const std::vector<int>& fin, int v) {
    return static_cast<int>(std::upper_bound(fin.begin(), fin.end(), v) - fin.begin());
  };
  const auto dernier = [](const std::vector<int>& debut, int v) {
    return static_cast<int>(std::lower_bound(debut.begin(), debut.end(), v) - debut.begin()) - 1;
  };
  // With blocks 0-1 and 2-4, columns 1 to 2 (x0 = 1, x1 = 3) give gauche 0 and droite 1.
  const int gauche = premier(fin_colonne_, x0), droite = dernier(debut_colonne_, x1);
  const int haut = premier(fin_ligne_, y0), bas = dernier(debut_ligne_, y1);
  if (gauche > droite || haut > bas) return {0, 0, 0, 0};
  return {gauche, haut, droite - gauche + 1, bas - haut + 1};
}
