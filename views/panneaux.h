#pragma once

#include <array>
#include <string>
#include <string_view>

// The values of the status bar's 19 panels. Writers store numbers only; a
// panel becomes text when somebody looks at it, so the per-tick echo of every
// projection costs a few stores and no formatting.
class Panneaux {
 public:
  static constexpr int nombre = 19;

  struct Description {
    char texte[12];  // the fixed text; empty for the panels that show a number
    int largeur;     // pixels
    std::string_view texte_fixe() const { return texte; }
  };
  static const std::array<Description, nombre> descriptions;

  void Nombre(int index, double valeur) {
    valeurs_[index] = valeur;
    remplis_[index] = true;
  }

  bool Rempli(int index) const { return remplis_[index]; }
  double Valeur(int index) const { return valeurs_[index]; }

  // The text shown in a panel: its fixed text, its number in general form
  // with up to 15 significant digits, or nothing.
  std::string Texte(int index, char separateur = '.') const;

 private:
  std::array<double, nombre> valeurs_{};
  std::array<bool, nombre> remplis_{};
};

// A number in general form with up to 15 significant digits ("10", "-25",
// "10.404410728719"), written into buf; returns the length.
int FormatNombre(double valeur, char* buf, int taille, char separateur = '.');
