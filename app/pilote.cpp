/*
 * Handles the main form's events: it fills the particle arrays, draws them at each timer tick and
 * answers the menus and scroll bars. The menu handlers select an animation through Choisir, which
 * sets the anim_ flags; Timer1Timer and Timer_feuxTimer read those flags to know which particles
 * to advance or rearm. FormCreate must come before the ticks for there to be particles to animate,
 * and FormDestroy empties the arrays.
 */
#include "app/pilote.h"

#include <string>

#include "app/fenetre.h"
#include "views/Outils.h"

void Pilote::FormCreate() {
  anim_jeteau = anim_volcan = anim_feux = anim_tornade = false;
  // The order of creation fixes the order of the random draws.
  tab_tornade.reserve(taille_tornade);
  // The particles are appended, so a second FormCreate without FormDestroy between them would
  // double the arrays.
  for (int i = 0; i < taille_tornade; ++i) tab_tornade.emplace_back().InitAttente();
  tab_boule.reserve(taille_feux);
  tab_saule.reserve(taille_feux);
  // The two kinds are created in turn, one boule then one saule: splitting this into two loops
  // would change the order of the draws and so the show for a given seed.
  for (int i = 0; i < taille_feux; ++i) {
    tab_boule.emplace_back().InitAttente();
    tab_saule.emplace_back().InitAttente();
  }
  tab_jeteau.reserve(taille_jeteau);
  for (int i = 0; i < taille_jeteau; ++i) tab_jeteau.emplace_back().InitAttente();
  tab_volcan.reserve(taille_volcan);
  for (int i = 0; i < taille_volcan; ++i) tab_volcan.emplace_back().InitAttente();
}

void Pilote::FormDestroy() {
  tab_tornade.clear();
  tab_boule.clear();
  tab_saule.clear();
  tab_jeteau.clear();
  tab_volcan.clear();
}

void Pilote::FormResize() {
  Form1->Repaint();
  CalculerOrigines();
}

// The axes come first and the particles after them, in the same tick. Particles whose flag is off
// are not touched and keep their state.
void Pilote::Timer1Timer() {
  if (VueUnique()) {
    DessinerAxes(origine_3D, "Vue 3D");
  } else {
    DessinerAxes(origine_3D, "Vue 3D");
    DessinerAxes(origine_XY, "Vue XY");
    DessinerAxes(origine_XZ, "Vue XZ");
    DessinerAxes(origine_YZ, "Vue YZ");
    DessinerCroix();
  }
  if (anim_jeteau) {
    for (auto& p : tab_jeteau) p.Animer();
  }
  if (anim_feux) {
    for (auto& p : tab_boule) p.Animer();
    for (auto& p : tab_saule) p.Animer();
  }
  if (anim_volcan) {
    for (auto& p : tab_volcan) p.Animer();
  }
  if (anim_tornade) {
    for (auto& p : tab_tornade) p.Animer();
  }
}

void Pilote::Timer_feuxTimer() {
  // Does nothing under the other animations, so the fireworks' particles are not rearmed while
  // they are not being animated.
  if (!anim_feux) return;
  for (auto& p : tab_boule) p.Rearmer();
  for (auto& p : tab_saule) p.Rearmer();
}

void Pilote::Choisir(Animation animation, int sx, int sy, int sz) {
  Form1->SetPosition(Barre::x, sx);
  Form1->SetPosition(Barre::y, sy);
  Form1->SetPosition(Barre::z, sz);
  Form1->Repaint();
  // Each flag is a comparison with the same value, so choosing one animation turns the other three
  // off. The particles themselves are not reset here.
  anim_jeteau = animation == Animation::jeteau;
  anim_volcan = animation == Animation::volcan;
  anim_feux = animation == Animation::feux;
  anim_tornade = animation == Animation::tornade;
}

void Pilote::Jetdeau_menuClick() {
  Choisir(Animation::jeteau, -10, -10, -10);
}
void Pilote::Volcan_menuClick() {
  Choisir(Animation::volcan, -5, -15, -5);
}
void Pilote::Feuxdartifice_menuClick() {
  Choisir(Animation::feux, -4, -8, 2);
}
void Pilote::tornade_menuClick() {
  Choisir(Animation::tornade, 0, 0, 0);
}

void Pilote::vue3d_seule_menuClick() {
  // The two items exclude each other only because both handlers set both marks; a change to one
  // handler needs its mirror in the other.
  Form1->SetCoche(ItemCoche::vue3d_seule_menu, true);
  Form1->SetCoche(ItemCoche::Vues2D_menu, false);
  CalculerOrigines();
}

void Pilote::Vues2D_menuClick() {
  Form1->SetCoche(ItemCoche::vue3d_seule_menu, false);
  Form1->SetCoche(ItemCoche::Vues2D_menu, true);
  CalculerOrigines();
}

void Pilote::Afficherlesaxes_menuClick() {
  // The check mark is itself the state: it is read back and inverted, with no separate flag here
  // to keep in step.
  Form1->SetCoche(ItemCoche::Afficherlesaxes_menu, !Form1->Coche(ItemCoche::Afficherlesaxes_menu));
  Form1->Repaint();
}

void Pilote::Quiter1Click() {
  Form1->Close();
}

std::string Pilote::AproposTitre(std::string_view caption) {
  return "A propos. " + std::string(caption);
}

std::string Pilote::AproposTexte() {
  return std::string(adresse_auteur) + std::string(11, ' ') + "Merci " + std::string(contributeur) +
         ".";
}

void Pilote::Apropos_menuClick() {
  Form1->ShowMessage(AproposTitre(Form1->Caption()), AproposTexte());
}

// The three scroll handlers differ only in their bar and number, which must stay paired: x with
// 13, y with 15, z with 17.
void Pilote::Scroll_xChange() {
  Form1->panneaux.Nombre(13, Form1->Parametre(Barre::x));
}
void Pilote::Scroll_yChange() {
  Form1->panneaux.Nombre(15, Form1->Parametre(Barre::y));
}
void Pilote::Scroll_zChange() {
  Form1->panneaux.Nombre(17, Form1->Parametre(Barre::z));
}
