/*
 * Drives the animation: the handlers change the world's flags, bar positions and view layout, and
 * the timers then animate, draw and rearm the particle pools according to them. FormCreate must
 * fill the pools before there is anything to animate, and the world's canvas must be set before a
 * handler or tick that draws. The animation commands all pass through Choisir, which leaves a
 * single animation active. What the window has to refresh is noted in the report, which may be
 * null.
 */
#include "monde/pilote.h"

#include <algorithm>
#include <string>

#include "views/Outils.h"
#include "views/toile.h"

// Appends to the pools, so a second call without FormDestroy in between would double them.
void Pilote::FormCreate() {
  Monde& m = monde_;
  m.anim_jeteau = m.anim_volcan = m.anim_feux = m.anim_tornade = false;
  // The order of creation fixes the order of the random draws.
  m.tab_tornade.reserve(Monde::taille_tornade);
  for (int i = 0; i < Monde::taille_tornade; ++i) m.tab_tornade.emplace_back().InitAttente(m);
  m.tab_boule.reserve(Monde::taille_feux);
  m.tab_saule.reserve(Monde::taille_feux);
  // One ball and one willow are made per turn; splitting this into two loops would change which
  // random draws each particle gets.
  for (int i = 0; i < Monde::taille_feux; ++i) {
    m.tab_boule.emplace_back().InitAttente(m);
    m.tab_saule.emplace_back().InitAttente(m);
  }
  m.tab_jeteau.reserve(Monde::taille_jeteau);
  for (int i = 0; i < Monde::taille_jeteau; ++i) m.tab_jeteau.emplace_back().InitAttente(m);
  m.tab_volcan.reserve(Monde::taille_volcan);
  for (int i = 0; i < Monde::taille_volcan; ++i) m.tab_volcan.emplace_back().InitAttente(m);
}

// The animation flags stay as they are; a tick after this finds empty pools and draws only the
// furniture.
void Pilote::FormDestroy() {
  Monde& m = monde_;
  m.tab_tornade.clear();
  m.tab_boule.clear();
  m.tab_saule.clear();
  m.tab_jeteau.clear();
  m.tab_volcan.clear();
}

void Pilote::FormResize(int largeur, int hauteur) {
  monde_.largeur = largeur;
  monde_.hauteur = hauteur;
  monde_.toile->Repaint();
  // Comes after the new size is stored; the view handlers likewise call it once vue_unique is set.
  CalculerOrigines(monde_);
}

void Pilote::DessinerDecor() {
  Monde& m = monde_;
  if (VueUnique(m)) {
    DessinerAxes(m, m.origine_3D, "Vue 3D");
  } else {
    DessinerAxes(m, m.origine_3D, "Vue 3D");
    DessinerAxes(m, m.origine_XY, "Vue XY");
    DessinerAxes(m, m.origine_XZ, "Vue XZ");
    DessinerAxes(m, m.origine_YZ, "Vue YZ");
    DessinerCroix(m);
  }
}

void Pilote::Timer1Timer() {
  Monde& m = monde_;
  // The furniture goes first so that particles are painted over it.
  DessinerDecor();
  if (m.anim_jeteau) {
    for (auto& p : m.tab_jeteau) p.Animer(m);
  }
  if (m.anim_feux) {
    for (auto& p : m.tab_boule) p.Animer(m);
    for (auto& p : m.tab_saule) p.Animer(m);
  }
  if (m.anim_volcan) {
    for (auto& p : m.tab_volcan) p.Animer(m);
  }
  if (m.anim_tornade) {
    for (auto& p : m.tab_tornade) p.Animer(m);
  }
}

namespace {

// Whether a particle's last step left it on screen: a waiting particle was
// erased (or never drawn), and so was a spent firework.
bool AEcran(const Cparticule& p) {
  return p.etat != libelle::attente && p.etat != libelle::destruction;
}

template <typename Pool>
void Montrer(Pool& pool, Monde& m) {
  for (const Cparticule& p : pool) {
    if (AEcran(p)) p.Dessiner(m);
  }
}

}  // namespace

void Pilote::Redessiner() {
  Monde& m = monde_;
  // Every projection echoes into the status panels: the picture drawn again
  // must leave them as the last tick did.
  const Panneaux panneaux = m.panneaux;
  DessinerDecor();
  // Same pool order as the tick, so willows still come after balls where they overlap. Montrer
  // draws without calling Animer, so nothing moves.
  if (m.anim_jeteau) Montrer(m.tab_jeteau, m);
  if (m.anim_feux) {
    Montrer(m.tab_boule, m);
    Montrer(m.tab_saule, m);
  }
  if (m.anim_volcan) Montrer(m.tab_volcan, m);
  if (m.anim_tornade) Montrer(m.tab_tornade, m);
  m.panneaux = panneaux;
}

void Pilote::Timer_feuxTimer() {
  Monde& m = monde_;
  // Fireworks are rearmed only while they are the active animation; otherwise this timer does
  // nothing.
  if (!m.anim_feux) return;
  for (auto& p : m.tab_boule) p.Rearmer(m);
  for (auto& p : m.tab_saule) p.Rearmer(m);
}

void Pilote::Scroll(Barre barre, int position) {
  int& p = monde_.positions[static_cast<int>(barre)];
  // Clamped before the comparison: a bar at 25 asked for 30 has not changed, so neither the report
  // nor the panel is touched.
  position = std::clamp(position, position_min, position_max);
  if (p == position) return;
  // Stored first, because the panel's number is then asked of the world.
  p = position;
  if (rapport_) rapport_->barres = true;
  // The change handlers of Scroll_x, Scroll_y and Scroll_z.
  monde_.panneaux.Nombre(Panneaux::scroll_x + 2 * static_cast<int>(barre), monde_.Parametre(barre));
}

void Pilote::Marques() {
  if (rapport_) rapport_->marques = true;
}

void Pilote::Choisir(Animation animation, int sx, int sy, int sz) {
  Monde& m = monde_;
  // Going through Scroll means only bars that really move are reported. These are positions, so
  // Jetdeau_menuClick's -10 shows as 10.
  Scroll(Barre::x, sx);
  Scroll(Barre::y, sy);
  Scroll(Barre::z, sz);
  m.toile->Repaint();
  // Exactly one flag ends up true. The pools are not reset: an animation left and chosen again
  // resumes with its particles where they were.
  m.anim_jeteau = animation == Animation::jeteau;
  m.anim_volcan = animation == Animation::volcan;
  m.anim_feux = animation == Animation::feux;
  m.anim_tornade = animation == Animation::tornade;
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

// Sets the layout rather than toggling it, and reports the marks even when that layout was already
// shown, so the window rereads them after each click.
void Pilote::vue3d_seule_menuClick() {
  monde_.vue_unique = true;
  CalculerOrigines(monde_);
  Marques();
}

void Pilote::Vues2D_menuClick() {
  monde_.vue_unique = false;
  CalculerOrigines(monde_);
  Marques();
}

void Pilote::Afficherlesaxes_menuClick() {
  monde_.axes = !monde_.axes;
  monde_.toile->Repaint();
  Marques();
}

// Only notes the request; closing is up to whoever reads the report, and without one nothing
// happens.
void Pilote::Quiter1Click() {
  if (rapport_) rapport_->fermee = true;
}

std::string Pilote::AproposTitre() {
  return "A propos. " + std::string(caption);
}

std::string Pilote::AproposTexte() {
  // Address and thanks share one line, set apart by eleven spaces.
  return std::string(adresse_auteur) + std::string(11, ' ') + "Merci " + std::string(contributeur) +
         ".";
}

void Pilote::Apropos_menuClick() {
  if (rapport_) rapport_->a_propos = true;
}
