// The status panels' values and their text.
#include <gtest/gtest.h>

#include <string>

#include "views/panneaux.h"

namespace {

TEST(Panneaux_, TextesFixesEtLargeurs) {
  struct Attendu {
    const char* texte;
    int largeur;
  };
  const Attendu attendus[Panneaux::nombre] = {
      {"X3D=", 31}, {"", 124},         {"Y3D=", 31},      {"", 124}, {"Z3D=", 31},
      {"", 124},    {"", 48},          {"X2D=", 31},      {"", 124}, {"Y2D=", 31},
      {"", 124},    {"", 48},          {"Scroll X=", 46}, {"", 24},  {"Scroll Y=", 46},
      {"", 24},     {"Scroll Z=", 46}, {"", 24},          {"", 48},
  };
  const Panneaux p;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    EXPECT_EQ(Panneaux::descriptions[i].texte_fixe(), attendus[i].texte) << i;
    EXPECT_EQ(Panneaux::descriptions[i].largeur, attendus[i].largeur) << i;
    EXPECT_EQ(p.Texte(i), attendus[i].texte) << i;
  }
}

TEST(Panneaux_, UnPanneauMontreSonDernierNombre) {
  Panneaux p;
  EXPECT_FALSE(p.Rempli(1));
  p.Nombre(1, 3.5);
  p.Nombre(1, -0.0);
  EXPECT_TRUE(p.Rempli(1));
  EXPECT_EQ(p.Texte(1), "0");
  p.Nombre(13, -25);
  EXPECT_EQ(p.Texte(13), "-25");
  EXPECT_EQ(p.Texte(13, ','), "-25");
  p.Nombre(8, 10.5);
  EXPECT_EQ(p.Texte(8, ','), "10,5");
  // A panel with a fixed text keeps it.
  p.Nombre(0, 4);
  EXPECT_EQ(p.Texte(0), "X3D=");
}

TEST(Panneaux_, FormeGeneraleAQuinzeChiffres) {
  const std::pair<double, const char*> cas[] = {
      {10, "10"},
      {-25, "-25"},
      {0, "0"},
      {-0.0, "0"},
      {10.404410728719, "10.404410728719"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {471.25, "471.25"},
      {123456789012345, "123456789012345"},
      {0.7666666666666667, "0.766666666666667"},
  };
  for (const auto& [v, texte] : cas) {
    char buf[40];
    EXPECT_EQ(std::string(buf, FormatNombre(v, buf, sizeof buf)), texte) << v;
  }
}

}  // namespace
