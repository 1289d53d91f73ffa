#pragma once

#include <cstdint>
#include <string_view>

#include "monde/monde.h"
#include "monde/pilote.h"
#include "views/raster.h"
#include "views/toile.h"
#include "views/vues.h"

// A lean in-memory window for timing: its own world and driver and a raster
// of the window's size in plain memory. With dessiner false the canvas calls
// do nothing, so a tick costs the simulation, the projections and the status
// echo alone; with dessiner true they go straight to the raster, as in the
// real window but without Qt. Text is never drawn.
class FenetreBench : public Toile {
 public:
  explicit FenetreBench(bool dessiner) : dessiner_(dessiner) {
    monde.toile = this;
    raster.Dimensionner(largeur_fenetre, hauteur_fenetre);
  }
  FenetreBench(const FenetreBench&) = delete;
  FenetreBench& operator=(const FenetreBench&) = delete;

  // Toile
  void Pen(int largeur, std::int32_t couleur) override {
    if (dessiner_) raster.Pen(largeur, couleur);
  }
  void MoveTo(int x, int y) override {
    if (dessiner_) raster.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    if (dessiner_) raster.LineTo(x, y);
  }
  void Point(int x, int y) override {
    if (dessiner_) raster.Point(x, y);
  }
  void TextOut(int, int, std::string_view) override {}
  void Repaint() override { raster.Remplir(0xff000000u); }

  Monde monde;
  Pilote pilote{monde};
  Raster raster;

 private:
  bool dessiner_;
};
