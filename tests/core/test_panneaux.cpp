// The status panels' values and their text.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "views/panneaux.h"

namespace {

// Checks the status bar without a window: the fixed captions and widths of the panels, how many
// fit in a given width, and how a number becomes text. A panel is either a caption, which keeps
// its text whatever is written to it, or a slot that is empty until a number is stored and then
// shows the latest one.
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

// Whole panels from the left, and no caption without its number: X2D= (31
// pixels from 513) shows only with the 124 of its number.
TEST(Panneaux_, UneLegendeNeSeMontreQuAvecSonNombre) {
  // Widths add up from the left: 31 + 124 = 155 completes the first caption and number, so 154
  // shows nothing. At 917 the caption Scroll X= would fit, but its number needs 24 more, so the
  // count stays at 12 until 941. The full bar takes 1129.
  const std::pair<int, int> cas[] = {
      {0, 0},    {30, 0},    {31, 0},    {154, 0},
      {155, 2},  {465, 6},   {512, 6},   {513, 7},
      {544, 7},  {667, 7},   {668, 9},   {917, 12},
      {941, 14}, {1000, 14}, {1128, 18}, {1129, Panneaux::nombre},
  };
  for (const auto& [largeur, montres] : cas) {
    EXPECT_EQ(Panneaux::Montres(largeur), montres) << largeur;
  }
}

TEST(Panneaux_, UnPanneauMontreSonDernierNombre) {
  Panneaux p;
  EXPECT_FALSE(p.Rempli(Panneaux::x3d));
  p.Nombre(Panneaux::x3d, 3.5);
  // Negative zero must replace 3.5 and read as a plain 0, without a sign.
  p.Nombre(Panneaux::x3d, -0.0);
  EXPECT_TRUE(p.Rempli(Panneaux::x3d));
  EXPECT_EQ(p.Texte(Panneaux::x3d), "0");
  p.Nombre(Panneaux::scroll_x, -25);
  EXPECT_EQ(p.Texte(Panneaux::scroll_x), "-25");
  // The second argument replaces the decimal point, so a whole number comes out the same.
  EXPECT_EQ(p.Texte(Panneaux::scroll_x, ','), "-25");
  p.Nombre(Panneaux::x2d, 10.5);
  EXPECT_EQ(p.Texte(Panneaux::x2d, ','), "10,5");
  // A panel with a fixed text keeps it.
  p.Nombre(Panneaux::libelle_x3d, 4);
  EXPECT_EQ(p.Texte(Panneaux::libelle_x3d), "X3D=");
}

TEST(Panneaux_, FormeGeneraleAQuinzeChiffres) {
  // Fifteen significant digits hide the last-bit error of 0.1 + 0.2 and still print a
  // fifteen-digit integer without an exponent.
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
    // The return value bounds the text in buf, so the check needs no terminating zero.
    EXPECT_EQ(std::string(buf, FormatNombre(v, buf, sizeof buf)), texte) << v;
  }
}

}  // namespace
