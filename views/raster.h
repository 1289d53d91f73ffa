#pragma once

#include <cstdint>
#include <vector>

// Drawing on a 32-bit pixel buffer the way the window's canvas draws: a pen of
// a width and a colour, move-to and line-to. A line-to the pen's own position
// is a dot: a disc of the pen's width for widths 2 and more, nothing for 0
// and 1. Other lines are drawn from the current position up to, but not
// including, the end point. The raster remembers which tiles it has changed
// so that presenting a frame costs what changed, not the whole window.
class Raster {
 public:
  static constexpr int cote_tuile = 32;

  struct Rect {
    int x, y, largeur, hauteur;
  };

  // pixels: largeur x hauteur pixels, rows pas pixels apart (0 x 0 is allowed).
  void Attacher(std::uint32_t* pixels, int largeur, int hauteur, int pas);

  int Largeur() const { return largeur_; }
  int Hauteur() const { return hauteur_; }
  std::uint32_t Pixel(int x, int y) const { return pixels_[y * pas_ + x]; }

  // couleur: red + 256 * green + 65536 * blue.
  void Pen(int largeur, std::int32_t couleur);
  void MoveTo(int x, int y) {
    pos_x_ = x;
    pos_y_ = y;
  }
  void LineTo(int x, int y);
  // MoveTo then LineTo the same point: a dot of the pen's width.
  void Point(int x, int y) {
    pos_x_ = x;
    pos_y_ = y;
    if (largeur_pen_ >= 2) Disque(x, y);
  }
  void Remplir(std::uint32_t argb);
  // Copies an image of largeur x hauteur pixels with its top-left corner at (x, y).
  void Copier(int x, int y, const std::uint32_t* source, int largeur, int hauteur, int pas);

  // The changed area as rectangles of whole tiles (rows of adjacent tiles
  // merged), then forgets it.
  template <typename F>
  void VisiterModifs(F&& f);
  bool Modifie() const { return modifie_; }

  static std::uint32_t Argb(std::int32_t couleur);

 private:
  void Disque(int x, int y);
  void Ligne(int x0, int y0, int x1, int y1);
  void Marquer(int x0, int y0, int x1, int y1);  // inclusive pixel bounds, clipped

  std::uint32_t* pixels_ = nullptr;
  int largeur_ = 0;
  int hauteur_ = 0;
  int pas_ = 0;
  int largeur_pen_ = 1;
  std::uint32_t couleur_ = 0xff000000u;
  int pos_x_ = 0;
  int pos_y_ = 0;
  int tuiles_x_ = 0;
  int tuiles_y_ = 0;
  std::vector<std::uint8_t> tuiles_;
  bool modifie_ = false;
};

template <typename F>
void Raster::VisiterModifs(F&& f) {
  if (!modifie_) return;
  for (int ty = 0; ty < tuiles_y_; ++ty) {
    std::uint8_t* ligne = &tuiles_[static_cast<std::size_t>(ty) * tuiles_x_];
    for (int tx = 0; tx < tuiles_x_;) {
      if (!ligne[tx]) {
        ++tx;
        continue;
      }
      int fin = tx;
      while (fin < tuiles_x_ && ligne[fin]) ligne[fin++] = 0;
      f(Rect{tx * cote_tuile, ty * cote_tuile, (fin - tx) * cote_tuile, cote_tuile});
      tx = fin;
    }
  }
  modifie_ = false;
}
