#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "monde/monde.h"
#include "monde/pilote.h"
#include "views/Outils.h"
#include "views/raster.h"
#include "views/toile.h"

// The view menu's check marks, as the tests set and read them.
enum class ItemCoche { vue3d_seule_menu, Vues2D_menu, Afficherlesaxes_menu };

// An in-memory main window for the tests: its own world and driver, a real
// raster of the client area as the canvas, a log of the text written on it,
// and the report the driver notes its changes in (bars, marks, the About
// box, the close). It pushes bar moves into the driver as the real window
// does.
class FenetreMemoire : public Toile {
 public:
  struct TexteEcrit {
    int x, y;
    std::string texte;
  };

  explicit FenetreMemoire(int largeur = 1160, int hauteur = 842) {
    monde.toile = this;
    monde.largeur = largeur;
    monde.hauteur = hauteur;
    raster.Dimensionner(largeur, hauteur);
  }
  FenetreMemoire(const FenetreMemoire&) = delete;
  FenetreMemoire& operator=(const FenetreMemoire&) = delete;

  static constexpr std::uint32_t noir = 0xff000000u;

  // Toile
  void Pen(int largeur, std::int32_t couleur) override {
    ++pens;
    raster.Pen(largeur, couleur);
  }
  void MoveTo(int x, int y) override { raster.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    ++lignes;
    raster.LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view texte) override {
    textes.push_back({x, y, std::string(texte)});
  }
  void Repaint() override {
    ++repaints;
    raster.Remplir(noir);
  }

  // Moves a scroll bar as the user would.
  void SetPosition(Barre barre, int position) { pilote.Scroll(barre, position); }
  int Position(Barre barre) const { return monde.positions[static_cast<int>(barre)]; }

  bool Coche(ItemCoche item) const {
    switch (item) {
      case ItemCoche::vue3d_seule_menu:
        return monde.vue_unique;
      case ItemCoche::Vues2D_menu:
        return !monde.vue_unique;
      case ItemCoche::Afficherlesaxes_menu:
        return monde.axes;
    }
    return false;
  }
  // Sets the world's view settings directly, as a check mark would show them.
  void SetCoche(ItemCoche item, bool coche) {
    switch (item) {
      case ItemCoche::vue3d_seule_menu:
        monde.vue_unique = coche;
        break;
      case ItemCoche::Vues2D_menu:
        monde.vue_unique = !coche;
        break;
      case ItemCoche::Afficherlesaxes_menu:
        monde.axes = coche;
        break;
    }
  }

  int Width() const { return monde.largeur; }
  int Height() const { return monde.hauteur; }
  // The outer size the views are laid out in (the raster keeps its size).
  void SetTaille(int largeur, int hauteur) {
    monde.largeur = largeur;
    monde.hauteur = hauteur;
  }

  std::uint32_t Pixel(int x, int y) const { return raster.Pixel(x, y); }
  // Pixels that are not black.
  int Allumes() const {
    const std::uint32_t* pixels = raster.Pixels();
    const std::size_t n = static_cast<std::size_t>(raster.Largeur()) * raster.Hauteur();
    return static_cast<int>(
        std::count_if(pixels, pixels + n, [](std::uint32_t p) { return p != noir; }));
  }

  Monde monde;
  Rapport rapport;
  Pilote pilote{monde, &rapport};
  Panneaux& panneaux = monde.panneaux;
  Raster raster;
  std::vector<TexteEcrit> textes;
  int pens = 0;
  int lignes = 0;
  int repaints = 0;
};
