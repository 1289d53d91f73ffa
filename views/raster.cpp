#include "views/raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Shape of a dot of each width: for every row, the first and last column
// relative to the dot's pixel. A disc of diameter w is centred on the middle
// of the pixel for odd widths and on its top-left corner for even widths; a
// pixel belongs to the dot when its centre lies strictly inside the disc.
// Widths beyond the table are computed on the fly the same way.
constexpr int largeur_table = 16;

__extension__ typedef unsigned __int128 u128;

struct Forme {
  int haut = 0;  // offset of the first row
  int lignes = 0;
  int gauche = 0, droite = 0;  // first and last column over all rows
  std::array<std::int8_t, largeur_table> debut{};
  std::array<std::int8_t, largeur_table> fin{};
};

constexpr Forme Calculer(int w) {
  Forme f;
  const double r = w / 2.0;
  const double centre = (w % 2) ? 0.5 : 0.0;
  const int demi = w / 2;
  f.haut = -demi;
  f.lignes = w;
  f.gauche = w;
  f.droite = -w;
  for (int i = 0; i < w; ++i) {
    const double dy = (f.haut + i) + 0.5 - centre;
    int premier = 1, dernier = 0;
    for (int dx = -demi - 1; dx <= demi + 1; ++dx) {
      const double cx = dx + 0.5 - centre;
      if (cx * cx + dy * dy < r * r) {
        if (premier > dernier) premier = dernier = dx;
        dernier = dx;
      }
    }
    f.debut[i] = static_cast<std::int8_t>(premier);
    f.fin[i] = static_cast<std::int8_t>(dernier);
    if (premier <= dernier) {
      f.gauche = std::min(f.gauche, premier);
      f.droite = std::max(f.droite, dernier);
    }
  }
  return f;
}

// Pens wider than the table draw its widest dot: they are never used by the
// animations; this keeps them bounded.
constexpr std::array<Forme, largeur_table> formes = [] {
  std::array<Forme, largeur_table> t{};
  for (int w = 2; w < largeur_table; ++w) t[w] = Calculer(w);
  return t;
}();

// How far from its pixel a dot reaches, at most: a dot farther than this
// outside the raster draws nothing.
constexpr int portee = largeur_table;
static_assert([] {
  for (const Forme& f : formes) {
    if (f.haut < -portee || f.haut + f.lignes > portee || f.gauche < -portee || f.droite > portee)
      return false;
  }
  return true;
}());

// The dot of width W wholly inside the raster, from ligne, its first row at
// the dot's column. The shape is known at compile time, so every row and
// every pixel is a plain store.
template <int W, int I>
void Rangee(std::uint32_t* ligne, std::uint32_t c) {
  constexpr int debut = formes[W].debut[I], fin = formes[W].fin[I];
  static_assert(debut <= fin);
  [&]<int... D>(std::integer_sequence<int, D...>) {
    ((ligne[debut + D] = c), ...);
  }
  (std::make_integer_sequence<int, fin - debut + 1>{});
}

template <int W>
void Tamponner(std::uint32_t* ligne, std::ptrdiff_t pas, std::uint32_t c) {
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (Rangee<W, I>(ligne + I * pas, c), ...);
  }
  (std::make_integer_sequence<int, W>{});
}

}  // namespace

std::uint32_t Raster::Argb(std::int32_t couleur) {
  const auto c = static_cast<std::uint32_t>(couleur);
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

void Raster::Dimensionner(int largeur, int hauteur) {
  largeur_ = std::max(largeur, 0);
  hauteur_ = std::max(hauteur, 0);
  // New buffers rather than assign(): a raster made smaller gives the memory
  // of its larger size back (a window can be 8192 x 8192 pixels, 256 MB).
  pixels_ = std::vector<std::uint32_t>(
      static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_), 0xff000000u);
  tuiles_x_ = (largeur_ + cote_tuile - 1) / cote_tuile;
  tuiles_y_ = (hauteur_ + cote_tuile - 1) / cote_tuile;
  marques_ = std::vector<Marques>(static_cast<std::size_t>(tuiles_x_) * tuiles_y_);
  points_ = std::vector<decltype(points_)::value_type>(marques_.size(), 0);
  modifie_ = false;
}

void Raster::Pen(int largeur, std::int32_t couleur) {
  largeur_pen_ = largeur;
  couleur_ = Argb(couleur);
}

void Raster::LineTo(int x, int y) {
  if (x == pos_x_ && y == pos_y_) {
    if (largeur_pen_ >= 2) Disque(x, y);
  } else {
    Ligne(pos_x_, pos_y_, x, y);
  }
  pos_x_ = x;
  pos_y_ = y;
}

void Raster::Marquer(int x0, int y0, int x1, int y1) {
  // The bounds are never negative.
  modifie_ = true;
  // The bits from the first to the last of a tile's pixels between a and b.
  const auto bits = [](int a, int b, int tuile) {
    const int premier = std::max(a - tuile * cote_tuile, 0);
    const int dernier = std::min(b - tuile * cote_tuile, cote_tuile - 1);
    return ((2u << (dernier - premier)) - 1u) << premier;
  };
  for (int ty = y0 / cote_tuile; ty <= y1 / cote_tuile; ++ty) {
    const std::uint32_t lignes = bits(y0, y1, ty);
    Marques* ligne = &marques_[static_cast<std::size_t>(ty) * tuiles_x_];
    for (int tx = x0 / cote_tuile; tx <= x1 / cote_tuile; ++tx) {
      ligne[tx].lignes |= lignes;
      ligne[tx].colonnes |= bits(x0, x1, tx);
    }
  }
}

void Raster::MarquerPoint(int x0, int y0, int x1, int y1) {
  Marquer(x0, y0, x1, y1);
  for (int ty = y0 / cote_tuile; ty <= y1 / cote_tuile; ++ty) {
    std::uint8_t* points = &points_[static_cast<std::size_t>(ty) * tuiles_x_];
    for (int tx = x0 / cote_tuile; tx <= x1 / cote_tuile; ++tx) points[tx] = 1;
  }
}

void Raster::Disque(int x, int y) {
  const Forme& f = formes[std::min(largeur_pen_, largeur_table - 1)];
  // In 64 bits: x and y can be any int.
  const std::int64_t haut64 = std::int64_t{y} + f.haut;
  if (haut64 >= 0 && haut64 + f.lignes <= hauteur_ && std::int64_t{x} + f.gauche >= 0 &&
      std::int64_t{x} + f.droite < largeur_) {
    // Wholly inside, the usual case: no clipping. Locals, because the
    // pixel stores could alias the members and the byte-sized table.
    const int haut = y + f.haut;
    const std::uint32_t c = couleur_;
    const std::ptrdiff_t pas = largeur_;
    std::uint32_t* ligne = pixels_.data() + haut * pas + x;
    switch (f.lignes) {
      case 2:
        Tamponner<2>(ligne, pas, c);
        break;
      case 3:
        Tamponner<3>(ligne, pas, c);
        break;
      case 4:
        Tamponner<4>(ligne, pas, c);
        break;
      case 5:
        Tamponner<5>(ligne, pas, c);
        break;
      case 6:
        Tamponner<6>(ligne, pas, c);
        break;
      case 7:
        Tamponner<7>(ligne, pas, c);
        break;
      default:
        for (int i = 0; i < f.lignes; ++i, ligne += pas) {
          const int debut = f.debut[i], fin = f.fin[i];
          for (int dx = debut; dx <= fin; ++dx) ligne[dx] = c;
        }
    }
    MarquerPoint(x + f.gauche, haut, x + f.droite, haut + f.lignes - 1);
    return;
  }
  if (x < -portee || y < -portee || x > largeur_ + portee || y > hauteur_ + portee) return;
  const int haut = y + f.haut;
  const int y0 = std::max(haut, 0);
  const int y1 = std::min(haut + f.lignes, hauteur_) - 1;
  if (y0 > y1) return;
  int xmin = largeur_, xmax = -1;
  for (int py = y0; py <= y1; ++py) {
    const int i = py - haut;
    const int x0 = std::max(x + f.debut[i], 0);
    const int x1 = std::min(x + f.fin[i], largeur_ - 1);
    if (x0 > x1) continue;
    std::uint32_t* ligne = pixels_.data() + static_cast<std::ptrdiff_t>(py) * largeur_;
    std::fill(ligne + x0, ligne + x1 + 1, couleur_);
    xmin = std::min(xmin, x0);
    xmax = std::max(xmax, x1);
  }
  if (xmin <= xmax) MarquerPoint(xmin, y0, xmax, y1);
}

void Raster::Ligne(int x0, int y0, int x1, int y1) {
  // Bresenham, the end point excluded. Wider pens stamp a dot at every step.
  // The differences may not fit an int: the walk counts in 64 bits.
  const std::int64_t dx = std::abs(std::int64_t{x1} - x0), dy = -std::abs(std::int64_t{y1} - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // The walk takes max(dx, -dy) steps and its major axis, the one that
  // moves farther, moves by one at every step: the steps whose pixel (or a
  // wider pen's dot) can reach the raster are those where that coordinate
  // lies within the raster, widened by a dot's reach. Only they are walked,
  // from the state the whole walk would have reached there.
  const bool x_majeur = dx >= -dy;
  const std::int64_t pas = x_majeur ? dx : -dy;
  const std::int64_t marge = largeur_pen_ >= 2 ? portee : 0;
  const std::int64_t debut = x_majeur ? x0 : y0, sens = x_majeur ? sx : sy;
  const std::int64_t bas = -marge, haut = (x_majeur ? largeur_ : hauteur_) - 1 + marge;
  const std::int64_t premier = std::max<std::int64_t>(sens > 0 ? bas - debut : debut - haut, 0);
  const std::int64_t dernier = std::min(sens > 0 ? haut - debut : debut - bas, pas - 1);
  if (premier > dernier) return;
  std::int64_t err = dx + dy;
  int x = x0, y = y0;
  if (premier > 0) {
    // After k steps the minor axis has moved floor((2 mineur k + pas) /
    // (2 pas)) times, and the error is dx + dy plus (x major) or minus
    // (y major) half of pas less the remainder. The product needs 66 bits.
    const std::int64_t mineur = x_majeur ? -dy : dx;
    const u128 q =
        static_cast<u128>(2 * mineur) * static_cast<u128>(premier) + static_cast<u128>(pas);
    const auto n = static_cast<std::int64_t>(q / static_cast<u128>(2 * pas));
    const auto demi = (pas - static_cast<std::int64_t>(q % static_cast<u128>(2 * pas))) / 2;
    const std::int64_t k_x = x_majeur ? premier : n, k_y = x_majeur ? n : premier;
    x = static_cast<int>(x0 + sx * k_x);
    y = static_cast<int>(y0 + sy * k_y);
    err += x_majeur ? demi : -demi;
  }
  for (std::int64_t k = premier; k <= dernier; ++k) {
    if (largeur_pen_ >= 2) {
      Disque(x, y);
    } else if (x >= 0 && y >= 0 && x < largeur_ && y < hauteur_) {
      std::uint32_t& pixel = pixels_[static_cast<std::size_t>(y) * largeur_ + x];
      if (pixel != couleur_) {
        pixel = couleur_;
        Marques& m = marques_[Tuile(x, y)];
        m.lignes |= 1u << (y % cote_tuile);
        m.colonnes |= 1u << (x % cote_tuile);
        modifie_ = true;
      }
    }
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Raster::Remplir(std::uint32_t argb) {
  std::fill(pixels_.begin(), pixels_.end(), argb);
  if (largeur_ > 0 && hauteur_ > 0) Marquer(0, 0, largeur_ - 1, hauteur_ - 1);
}

void Raster::Copier(int x, int y, const std::uint32_t* source, int largeur, int hauteur, int pas) {
  // Beyond the right or bottom edge, x + largeur could overflow.
  if (x >= largeur_ || y >= hauteur_) return;
  const int x0 = std::max(x, 0), x1 = std::min(x + largeur, largeur_) - 1;
  const int y0 = std::max(y, 0), y1 = std::min(y + hauteur, hauteur_) - 1;
  if (x0 > x1 || y0 > y1) return;
  for (int py = y0; py <= y1; ++py) {
    const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(py - y) * pas + (x0 - x);
    std::uint32_t* d = pixels_.data() + static_cast<std::ptrdiff_t>(py) * largeur_ + x0;
    if (std::equal(s, s + (x1 - x0 + 1), d)) continue;
    std::copy(s, s + (x1 - x0 + 1), d);
    Marquer(x0, py, x1, py);
  }
}
