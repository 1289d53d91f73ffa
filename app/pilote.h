#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "particles/Feux_Boule.h"
#include "particles/Feux_saule.h"
#include "particles/Volcan.h"
#include "particles/jetdeau.h"
#include "particles/tornade.h"

// The author's address and the contributor thanked in the About box.
inline constexpr std::string_view adresse_auteur = "www.vorlane.example";
inline constexpr std::string_view contributeur = "Camille Berthier";

// The animation driver: the particle pools, the active animation, the tick,
// and the handlers of the window's events and commands. It reaches the window
// through Form1.
class Pilote {
 public:
  static constexpr int taille_jeteau = 1000;
  static constexpr int taille_volcan = 300;
  static constexpr int taille_feux = 100;
  static constexpr int taille_tornade = 5000;

  bool anim_jeteau = false;
  bool anim_volcan = false;
  bool anim_feux = false;
  bool anim_tornade = false;

  // Filled by FormCreate and emptied by FormDestroy; nothing is added or
  // removed in between.
  std::vector<CparticuleTornade> tab_tornade;
  std::vector<CparticuleFeux_boule> tab_boule;
  std::vector<CparticuleFeux_saule> tab_saule;
  std::vector<CparticuleJetEau> tab_jeteau;
  std::vector<CparticuleVolcan> tab_volcan;

  void FormCreate();
  void FormDestroy();
  void FormResize();
  void Timer1Timer();
  void Timer_feuxTimer();

  void Jetdeau_menuClick();
  void Volcan_menuClick();
  void Feuxdartifice_menuClick();
  void tornade_menuClick();
  void bt_jeteauClick() { Jetdeau_menuClick(); }
  void bt_volcanClick() { Volcan_menuClick(); }
  void bt_feuxClick() { Feuxdartifice_menuClick(); }
  void bt_tornadeClick() { tornade_menuClick(); }

  void vue3d_seule_menuClick();
  void Vues2D_menuClick();
  void Afficherlesaxes_menuClick();
  void Quiter1Click();
  void Apropos_menuClick();

  void Scroll_xChange();
  void Scroll_yChange();
  void Scroll_zChange();

  // The About box's title and text.
  static std::string AproposTitre(std::string_view caption);
  static std::string AproposTexte();

 private:
  enum class Animation { jeteau, volcan, feux, tornade };
  void Choisir(Animation animation, int sx, int sy, int sz);
};
