#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/fenetre.h"
#include "app/pilote.h"
#include "views/Outils.h"
#include "views/raster.h"

// An in-memory main window for the tests: a real raster of the client area,
// the scroll bars, check marks and outer size as plain values, and a log of
// the text written on the canvas. The scroll bars' change handlers and the
// About box go to the driver it holds, as in the real window.
class FenetreMemoire : public Fenetre {
 public:
  struct TexteEcrit {
    int x, y;
    std::string texte;
  };

  explicit FenetreMemoire(int largeur = 1160, int hauteur = 842)
      : largeur_(largeur), hauteur_(hauteur) {
    Form1 = this;
    pixels_.assign(static_cast<std::size_t>(largeur) * hauteur, noir);
    raster.Attacher(pixels_.data(), largeur, hauteur, largeur);
  }
  ~FenetreMemoire() override {
    if (Form1 == this) Form1 = nullptr;
  }

  static constexpr std::uint32_t noir = 0xff000000u;

  // Canvas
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
  void SetTaille(int largeur, int hauteur) {
    largeur_ = largeur;
    hauteur_ = hauteur;
  }

  std::string_view Caption() const override { return "Vorlane - www.vorlane.example"; }
  void ShowMessage(std::string_view titre, std::string_view texte) override {
    message_titre = titre;
    message_texte = texte;
  }
  void Close() override { ferme = true; }

  std::uint32_t Pixel(int x, int y) const { return raster.Pixel(x, y); }
  // Pixels that are not black.
  int Allumes() const {
    return static_cast<int>(
        std::count_if(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return p != noir; }));
  }

  Pilote pilote;
  Raster raster;
  std::vector<TexteEcrit> textes;
  int pens = 0;
  int lignes = 0;
  int repaints = 0;
  bool ferme = false;
  std::string message_titre;
  std::string message_texte;

 private:
  int largeur_, hauteur_;
  std::vector<std::uint32_t> pixels_;
  int positions_[3] = {-10, -10, -10};
  bool coches_[3] = {true, false, true};
};
