#pragma once

#include <cstdint>
#include <string_view>

#include "calcul/etendu.h"

struct Espace;

// State labels, compared as texts.
namespace libelle {
inline constexpr std::string_view attente = "attente";
inline constexpr std::string_view vol = "vol";
inline constexpr std::string_view refroidissement = "refroidissement";
inline constexpr std::string_view lancement = "lancement";
inline constexpr std::string_view Explosion = "Explosion";
inline constexpr std::string_view sechage = "sechage";
inline constexpr std::string_view destruction = "destruction";
}  // namespace libelle

// One moving dot. Positions are relative to a view origin; y grows
// downwards, while vy and ay count upwards and are subtracted. Every kind
// derives from this record without adding fields.
class Cparticule {
 public:
  double x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;
  double ax = 0, ay = 0, az = 0;
  std::int32_t rouge = 0, vert = 0, bleu = 0;
  std::string_view etat;  // always one of the libelle texts, or empty
  std::int32_t compteur = 0;
  std::int32_t taille = 0;

  // Draws the particle in every shown view of the world, then echoes its own
  // coordinates into the status panels.
  void Dessiner(Espace& m) const;
  // Draws the same dots in black.
  void Effacer(Espace& m) const;
  // Lowers each channel by 10, stopping at 0.
  void Estomper();
  // True when some channel is still above 0.
  bool Visible() const { return rouge > 0 || vert > 0 || bleu > 0; }

 protected:
  // Velocities first, then positions with the new velocities.
  void PasBalistique() {
    vx = SommeEtendue(vx, ax);
    vy = SommeEtendue(vy, -ay);
    vz = SommeEtendue(vz, az);
    x = SommeEtendue(x, vx);
    y = SommeEtendue(y, -vy);
    z = SommeEtendue(z, vz);
  }
  void Tracer(Espace& m, std::int32_t couleur, double& X, double& Y) const;
};

// A point of the scene, such as a firework's explosion centre.
struct Centre {
  double x = 0, y = 0, z = 0;
};
