#pragma once

#include "fenetre_memoire.h"

// The tests' in-memory window, made lean for timing: with dessiner false the
// canvas calls do nothing, so a tick costs the simulation, the projections
// and the status echo alone; with dessiner true they go straight to the
// raster in plain memory, as in the real window but without Qt. Text is never
// logged.
class FenetreBench : public FenetreMemoire {
 public:
  explicit FenetreBench(bool dessiner) : dessiner_(dessiner) {}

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

 private:
  bool dessiner_;
};
