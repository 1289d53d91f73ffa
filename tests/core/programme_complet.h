#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "fenetre_memoire.h"

// The whole program in memory, as it stands when its window is first shown:
// a fresh world, every pool built by FormCreate in the program's order (so
// the draws are the program's own), and the origins of the first resize.
class ProgrammeComplet : public ::testing::Test {
 protected:
  ProgrammeComplet() {
    p.FormCreate();
    p.FormResize(f.Width(), f.Height());
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) p.Timer1Timer();
  }

  // Moves the bars so that the scroll parameters are (px, py, pz).
  void Parametres(int px, int py, int pz) {
    f.SetPosition(Barre::x, -px);
    f.SetPosition(Barre::y, -py);
    f.SetPosition(Barre::z, -pz);
  }

  struct Rvb {
    int rouge, vert, bleu;
  };

  // Pixels of the window whose colour satisfies test(Rvb).
  template <typename Test>
  int PixelsOu(Test test) const {
    int n = 0;
    for (int y = 0; y < f.Height(); ++y) {
      for (int x = 0; x < f.Width(); ++x) {
        const std::uint32_t c = f.Pixel(x, y);
        n += test(Rvb{int(c >> 16 & 0xff), int(c >> 8 & 0xff), int(c & 0xff)});
      }
    }
    return n;
  }

  // Pixels showing the colour red + 256 * green + 65536 * blue.
  int PixelsDeCouleur(std::int32_t couleur) const {
    const Rvb voulu{couleur & 0xff, couleur >> 8 & 0xff, couleur >> 16 & 0xff};
    return PixelsOu([&](Rvb c) {
      return c.rouge == voulu.rouge && c.vert == voulu.vert && c.bleu == voulu.bleu;
    });
  }

  static bool Bleus(Rvb c) { return c.rouge == 0 && c.vert == 0 && c.bleu > 0; }
  static bool Rouges(Rvb c) { return c.rouge > 0 && c.vert == 0 && c.bleu == 0; }
  static bool Blancs(Rvb c) { return c.rouge == 255 && c.vert == 255 && c.bleu == 255; }

  static constexpr std::int32_t gris_axes = 100 + 256 * 100 + 65536 * 100;

  FenetreMemoire f;
  Pilote& p = f.pilote;
  Monde& m = f.monde;
};
