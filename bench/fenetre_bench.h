#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/fenetre.h"
#include "app/pilote.h"
#include "views/raster.h"

// A lean in-memory main window for the benchmarks. With dessiner false the
// canvas calls do nothing, so a tick costs the simulation, the projections
// and the status echo alone; with dessiner true they go to a raster in plain
// memory, as in the real window but without Qt.
class FenetreBench : public Fenetre {
 public:
  explicit FenetreBench(bool dessiner, int largeur = 1160, int hauteur = 842)
      : dessiner_(dessiner), largeur_(largeur), hauteur_(hauteur) {
    Form1 = this;
    // The client area: the outer size less a frame, a menu and a status bar.
    const int l = largeur - 8, h = hauteur - 68;
    pixels_.assign(static_cast<std::size_t>(l) * h, noir);
    raster_.Attacher(pixels_.data(), l, h, l);
  }
  ~FenetreBench() override {
    if (Form1 == this) Form1 = nullptr;
  }

  static constexpr std::uint32_t noir = 0xff000000u;

  void Pen(int largeur, std::int32_t couleur) override {
    if (dessiner_) raster_.Pen(largeur, couleur);
  }
  void MoveTo(int x, int y) override {
    if (dessiner_) raster_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    if (dessiner_) raster_.LineTo(x, y);
  }
  void Point(int x, int y) override {
    if (dessiner_) raster_.Point(x, y);
  }
  void TextOut(int, int, std::string_view) override {}
  void Repaint() override { raster_.Remplir(noir); }

  int Position(Barre barre) const override { return positions_[static_cast<int>(barre)]; }
  void SetPosition(Barre barre, int position) override {
    position = std::clamp(position, -25, 25);
    int& p = positions_[static_cast<int>(barre)];
    if (p == position) return;
    p = position;
    switch (barre) {
      case Barre::x:
        pilote.Scroll_xChange();
        break;
      case Barre::y:
        pilote.Scroll_yChange();
        break;
      case Barre::z:
        pilote.Scroll_zChange();
        break;
    }
  }

  bool Coche(ItemCoche item) const override { return coches_[static_cast<int>(item)]; }
  void SetCoche(ItemCoche item, bool coche) override { coches_[static_cast<int>(item)] = coche; }

  int Width() const override { return largeur_; }
  int Height() const override { return hauteur_; }
  std::string_view Caption() const override { return "Vorlane"; }
  void ShowMessage(std::string_view, std::string_view) override {}
  void Close() override {}

  Pilote pilote;

 private:
  bool dessiner_;
  int largeur_, hauteur_;
  Raster raster_;
  std::vector<std::uint32_t> pixels_;
  int positions_[3] = {-10, -10, -10};
  bool coches_[3] = {true, false, true};
};
