#pragma once

#include <string>
#include <string_view>

#include "monde/monde.h"
#include "monde/rapport.h"

// The window's caption, the author's address and the contributor thanked in
// the About box.
inline constexpr std::string_view adresse_auteur = "www.vorlane.example";
inline constexpr std::string_view caption = "Vorlane - www.vorlane.example";
inline constexpr std::string_view contributeur = "Camille Berthier";

// The animation driver: the handlers of the window's events and commands,
// acting on a world. The window pushes what the user does into it; the
// driver draws through the world's canvas and notes in the event's report
// (when it is given one) what the window shows that changed: the bars, the
// check marks, the About box asked for, the close.
class Pilote {
 public:
  explicit Pilote(Monde& monde, Rapport* rapport = nullptr) : monde_(monde), rapport_(rapport) {}

  Monde& monde() { return monde_; }
  const Monde& monde() const { return monde_; }

  void FormCreate();
  void FormDestroy();
  // The window's outer size changed (or was confirmed).
  void FormResize(int largeur, int hauteur);
  void Timer1Timer();
  void Timer_feuxTimer();
  // The scene furniture of the shown views, as a tick draws it first.
  void DessinerDecor();
  // The scene as it stands, drawn again on a wiped canvas without moving
  // anything: the furniture, then every particle of the active pools that is
  // on screen, where it is and in its colour. The status panels, random
  // generator and particles are left as they were.
  void Redessiner();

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

  // A scroll bar moved to position (clamped to -25..25). Its change handler
  // runs only when the position really changes.
  void Scroll(Barre barre, int position);

  // The About box's title and text.
  static std::string AproposTitre();
  static std::string AproposTexte();

 private:
  enum class Animation { jeteau, volcan, feux, tornade };
  void Choisir(Animation animation, int sx, int sy, int sz);
  void Marques();

  Monde& monde_;
  Rapport* rapport_;
};
