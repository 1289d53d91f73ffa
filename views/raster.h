#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Drawing on a 32-bit pixel buffer the way the window's canvas draws: a pen of
// a width and a colour, move-to and line-to. A line-to the pen's own position
// is a dot: a disc of the pen's width for widths 2 and more, nothing for 0
// and 1. Other lines are drawn from the current position up to, but not
// including, the end point. The raster remembers, in each tile, the pixel
// rows and columns it has changed, so that presenting a frame costs what was
// drawn, not the whole window. Lines and images change only the pixels not
// already of their colour; dots are stored without a look (reading the
// pixels first would wait on memory) and count as changes.
//
// The raster owns its pixels. It takes any int as a coordinate: dots far
// outside are dropped before any arithmetic on them, and lines are clipped
// before they are walked, so drawing costs at most the raster's size
// whatever the coordinates, and draws inside exactly the pixels of the whole
// walk.
class Raster {
 public:
  // A tile's rows fit the bits of a mask.
  static constexpr int cote_tuile = 32;

  struct Rect {
    int x, y, largeur, hauteur;
  };

  // largeur x hauteur pixels, all black, nothing marked changed (0 x 0 is
  // allowed).
  void Dimensionner(int largeur, int hauteur);
  // The pixels, row by row, Largeur() pixels a row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }

  int Largeur() const { return largeur_; }
  // The tiles, row by row: how many, and the index of the one at (x, y).
  std::size_t Tuiles() const { return marques_.size(); }
  std::size_t Tuile(int x, int y) const {
    return static_cast<std::size_t>(y / cote_tuile) * tuiles_x_ + x / cote_tuile;
  }
  int Hauteur() const { return hauteur_; }
  std::uint32_t Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur_) +
                   static_cast<std::size_t>(x)];
  }

  // couleur: red + 256 * green + 65536 * blue.
  void Pen(int largeur, std::int32_t couleur);
  void MoveTo(int x, int y) {
    pos_x_ = x;
    pos_y_ = y;
  }
  void LineTo(int x, int y);
  // MoveTo then LineTo the same point: a dot of the pen's width.
  void Point(int x, int y) { Points(&x, &y, 1); }
  // Point at each (x[i], y[i]) in turn.
  void Points(const int* x, const int* y, int n);
  void Remplir(std::uint32_t argb);
  // Copies an image of largeur x hauteur pixels with its top-left corner at (x, y).
  void Copier(int x, int y, const std::uint32_t* source, int largeur, int hauteur, int pas);

  // The changed area as rectangles, then forgets it: in each row of tiles,
  // adjacent changed tiles merged, from the first to the last changed pixel
  // row and column in any of them. f(rect, points): points tells whether
  // dots were drawn in the rectangle's tiles (then in all of them) or lines
  // and images only (then in none).
  template <typename F>
  void VisiterModifs(F&& f);
  bool Modifie() const { return modifie_; }

  static std::uint32_t Argb(std::int32_t couleur);

 private:
  void Disque(int x, int y);
  void Ligne(int x0, int y0, int x1, int y1);
  void Marquer(int x0, int y0, int x1, int y1);       // inclusive pixel bounds, clipped
  void MarquerPoint(int x0, int y0, int x1, int y1);  // the same, for a dot

  std::vector<std::uint32_t> pixels_;
  int largeur_ = 0;
  int hauteur_ = 0;
  int largeur_pen_ = 1;
  std::uint32_t couleur_ = 0xff000000u;
  int pos_x_ = 0;
  int pos_y_ = 0;
  int tuiles_x_ = 0;
  int tuiles_y_ = 0;
  // Per tile, a bit for each of its pixel rows and columns changed.
  struct Marques {
    std::uint32_t lignes, colonnes;
  };
  std::vector<Marques> marques_;
  // Per tile, whether dots were drawn on it.
  std::vector<std::uint8_t> points_;
  bool modifie_ = false;
};

inline void Raster::Points(const int* xs, const int* ys, int n) {
  if (n <= 0) return;
  if (largeur_pen_ > 2) {
    for (int i = 0; i < n; ++i) Disque(xs[i], ys[i]);
  } else if (largeur_pen_ == 2 && !pixels_.empty()) {
    // The commonest dot: the 2 x 2 pixels up and to the left of (x, y). The
    // members are read once: the pixel and mask stores could alias them.
    std::uint32_t* const pixels = pixels_.data();
    const std::ptrdiff_t pas = largeur_;
    const std::uint32_t c = couleur_;
    const int largeur = largeur_, hauteur = hauteur_;
    Marques* const marques = marques_.data();
    std::uint8_t* const points = points_.data();
    const std::size_t tuiles_x = static_cast<std::size_t>(tuiles_x_);
    bool dedans = false;
    for (int i = 0; i < n; ++i) {
      const int x = xs[i], y = ys[i];
      // 1 <= x < largeur and 1 <= y < hauteur, a compare each.
      const unsigned ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
      if (ux - 1u < static_cast<unsigned>(largeur - 1) &&
          uy - 1u < static_cast<unsigned>(hauteur - 1)) {
        std::uint32_t* p = pixels + (y - 1) * pas + (x - 1);
        p[0] = p[1] = p[pas] = p[pas + 1] = c;
        const unsigned g = static_cast<unsigned>(x - 1), d = static_cast<unsigned>(x);
        const unsigned h = static_cast<unsigned>(y - 1), b = static_cast<unsigned>(y);
        const std::size_t hg = h / cote_tuile * tuiles_x + g / cote_tuile;
        if (d % cote_tuile != 0 && b % cote_tuile != 0) {
          // The usual case: the dot lies in one tile, two adjacent rows and
          // columns of it.
          marques[hg].lignes |= 3u << (h % cote_tuile);
          marques[hg].colonnes |= 3u << (g % cote_tuile);
          points[hg] = 1;
        } else {
          const std::size_t hd = h / cote_tuile * tuiles_x + d / cote_tuile;
          const std::size_t bg = b / cote_tuile * tuiles_x + g / cote_tuile;
          const std::size_t bd = b / cote_tuile * tuiles_x + d / cote_tuile;
          const std::uint32_t lh = 1u << (h % cote_tuile), lb = 1u << (b % cote_tuile);
          const std::uint32_t cg = 1u << (g % cote_tuile), cd = 1u << (d % cote_tuile);
          marques[hg].lignes |= lh;
          marques[hg].colonnes |= cg;
          marques[hd].lignes |= lh;
          marques[hd].colonnes |= cd;
          marques[bg].lignes |= lb;
          marques[bg].colonnes |= cg;
          marques[bd].lignes |= lb;
          marques[bd].colonnes |= cd;
          points[hg] = points[hd] = points[bg] = points[bd] = 1;
        }
        dedans = true;
      } else if (ux <= static_cast<unsigned>(largeur) && uy <= static_cast<unsigned>(hauteur)) {
        // On an edge: part of the dot is inside.
        Disque(x, y);
      }
      // Farther out, nothing of the dot is inside: the worst tick's specks
      // are mostly there, so this costs no call.
    }
    if (dedans) modifie_ = true;
  }
  pos_x_ = xs[n - 1];
  pos_y_ = ys[n - 1];
}

template <typename F>
void Raster::VisiterModifs(F&& f) {
  if (!modifie_) return;
  for (int ty = 0; ty < tuiles_y_; ++ty) {
    Marques* ligne = &marques_[static_cast<std::size_t>(ty) * tuiles_x_];
    std::uint8_t* points = &points_[static_cast<std::size_t>(ty) * tuiles_x_];
    for (int tx = 0; tx < tuiles_x_;) {
      if (!ligne[tx].lignes) {
        ++tx;
        continue;
      }
      const std::uint8_t point = points[tx];
      const int gauche = tx * cote_tuile + std::countr_zero(ligne[tx].colonnes);
      int fin = tx;
      std::uint32_t lignes = 0, colonnes = 0;
      while (fin < tuiles_x_ && ligne[fin].lignes && points[fin] == point) {
        lignes |= ligne[fin].lignes;
        colonnes = ligne[fin].colonnes;
        ligne[fin] = {};
        points[fin++] = 0;
      }
      const int droite = fin * cote_tuile - 1 - std::countl_zero(colonnes);
      const int premiere = std::countr_zero(lignes);
      const int derniere = cote_tuile - 1 - std::countl_zero(lignes);
      f(Rect{gauche, ty * cote_tuile + premiere, droite - gauche + 1, derniere - premiere + 1},
        point != 0);
      tx = fin;
    }
  }
  modifie_ = false;
}
