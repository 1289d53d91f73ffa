#pragma once

#include <array>
#include <string>
#include <string_view>

// The values of the status bar's 19 panels. Writers store numbers only; a
// panel becomes text when somebody looks at it, so the per-tick echo of every
// projection costs a few stores and no formatting.
class Panneaux {
 public:
  // The panels, left to right: fixed captions, the numbers they announce,
  // and three panels of the show's state (pause, speed, zoom).
  enum Index : int {
    libelle_x3d,
    x3d,
    libelle_y3d,
    y3d,
    libelle_z3d,
    z3d,
    etat_pause,
    libelle_x2d,
    x2d,
    libelle_y2d,
    y2d,
    etat_vitesse,
    libelle_scroll_x,
    scroll_x,
    libelle_scroll_y,
    scroll_y,
    libelle_scroll_z,
    scroll_z,
    etat_zoom,
    nombre
  };

  struct Description {
    char texte[12];  // the fixed text; empty for the panels that show a number
    int largeur;     // pixels
    std::string_view texte_fixe() const { return texte; }
  };
  static const std::array<Description, nombre> descriptions;
  // How many panels, from the left, fit in this width: whole panels only,
  // and a caption only with the number it announces.
  static int Montres(int largeur);

  void Nombre(int index, double valeur) {
    valeurs_[index] = valeur;
    remplis_[index] = true;
  }

  bool Rempli(int index) const { return remplis_[index]; }
  double Valeur(int index) const { return valeurs_[index]; }

  // A state text of the show in a panel without a caption or a number
  // (etat_pause, etat_vitesse, etat_zoom); empty again with an empty text.
  // The text must outlive the panels (a literal).
  void Etat(int index, std::string_view texte) { etats_[index] = texte; }
  std::string_view Etat(int index) const { return etats_[index]; }

  // The text shown in a panel: its state text, its fixed text, its number in
  // general form with up to 15 significant digits, or nothing.
  std::string Texte(int index, char separateur = '.') const;
  // The same written into buf (taille bytes, room for the longest number:
  // 32), with no allocation; its length.
  int Ecrire(int index, char* buf, int taille, char separateur = '.') const;

 private:
  std::array<double, nombre> valeurs_{};
  std::array<bool, nombre> remplis_{};
  std::array<std::string_view, nombre> etats_{};
};

// A number in general form with up to 15 significant digits ("10", "-25",
// "10.404410728719"), written into buf; returns the length.
int FormatNombre(double valeur, char* buf, int taille, char separateur = '.');
