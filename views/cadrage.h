#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How the scene is shown in the room its window has on a screen.
//
// The particles, the axes and the captions have their sizes in pixels, so
// the views need room: laid out in less than the window's stored size, the
// fireworks run off their view and the four views' drawings spill into each
// other. A window that cannot have that room (a phone, a high scale factor, a
// browser's zoom) keeps the layout and shows it at a smaller scale: in the
// screen's own pixels where there are enough of them, else reduced
// (Reduction).
struct Cadrage {
  enum class Mode {
    // As the front end shows it: laid out in the room, in the window's units
    // (densite screen pixels each way).
    naturel,
    // Laid out in largeur x hauteur scene pixels, each shown as pixel x pixel
    // screen pixels: the room's screen pixels, divided by pixel.
    pixels,
    // Laid out in largeur x hauteur, the room's shape made large enough, and
    // reduced to the room's screen pixels (ecran_largeur x ecran_hauteur).
    reduit,
  };
  Mode mode = Mode::naturel;
  int largeur = 0, hauteur = 0;
  int pixel = 1;
  int ecran_largeur = 0, ecran_hauteur = 0;
  bool operator==(const Cadrage&) const = default;
};

// The room is largeur x hauteur in the window's units, each densite screen
// pixels wide and high (a scale factor, a device pixel ratio; at least 1 is
// assumed); the views need at least minimum_largeur x minimum_hauteur of the
// units the scene is laid out in. Natural when the room holds the minimum;
// else in screen pixels, each scene pixel the largest whole number of them
// that leaves the minimum; else reduced. The zoom is not part of it: a front
// end zooms the size this gives.
Cadrage Cadrer(int largeur, int hauteur, double densite, int minimum_largeur, int minimum_hauteur);

// The whole-number zoom that shows the scene on a screen (a root window, a
// full screen) of largeur x hauteur pixels as large as on a 1920 x 1080 one:
// 1 up to 3839 x 2159, 2 at 3840 x 2160, up to zoom_max.
int ZoomPourLEcran(int largeur, int hauteur, int zoom_max);

// A picture of largeur x hauteur pixels shown in largeur_reduite x
// hauteur_reduite: each pixel shown is, channel by channel, the brightest of
// the pixels it stands for, so that no lit pixel is lost (a one-pixel line, a
// lone dot stay lit in their colour, or brighter where they meet another).
// Each shown pixel stands for a block of whole pixels: when reducing, the
// blocks part the picture (each pixel in exactly one); when enlarging, each
// shown pixel stands for the one pixel under it. Prepared once a size; a
// reduction allocates nothing.
class Reduction {
 public:
  struct Rect {
    int x, y, largeur, hauteur;
  };

  // Each size at least 1 (0 for an empty reduction, which shows nothing).
  void Preparer(int largeur, int hauteur, int largeur_reduite, int hauteur_reduite);
  int Largeur() const { return largeur_; }
  int Hauteur() const { return hauteur_; }
  int LargeurReduite() const { return static_cast<int>(debut_colonne_.size()); }
  int HauteurReduite() const { return static_cast<int>(debut_ligne_.size()); }

  // The shown pixels in zone (the reduced picture's coordinates, clipped to
  // it) from the picture source (pas pixels a row) into destination
  // (pas_destination a row).
  void Reduire(const std::uint32_t* source, std::size_t pas, std::uint32_t* destination,
               std::size_t pas_destination, Rect zone);
  // The shown pixels that stand for some pixel of zone (clipped to the
  // picture); empty (0 wide) when none does.
  Rect Couverture(Rect zone) const;

 private:
  int largeur_ = 0, hauteur_ = 0;
  // Shown column x stands for the picture's columns debut_colonne_[x] to
  // fin_colonne_[x] - 1; the same for the rows.
  std::vector<int> debut_colonne_, fin_colonne_, debut_ligne_, fin_ligne_;
  // A row of the picture, each pixel the brightest down its block's rows.
  std::vector<std::uint32_t> ligne_;
};
