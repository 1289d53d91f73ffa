#include "script/fenetre_hors_ecran.h"

#include <algorithm>

FenetreHorsEcran::FenetreHorsEcran(std::uint32_t graine, Toile& toile)
    : representation_(this, graine) {
  representation_.Creer(toile);
  representation_.Demarrer(Cadence::Mur(0), false);
  // Shown, the window lays the views out in its size.
  representation_.Disposer(Surface());
}

FenetreHorsEcran::~FenetreHorsEcran() {
  representation_.Detruire();
}

void FenetreHorsEcran::Scroll(Barre barre, int position) {
  const Commande commandes[] = {Commande::barre_x, Commande::barre_y, Commande::barre_z};
  Commander(commandes[static_cast<int>(barre)], Cadence::Mur(0), position);
}

void FenetreHorsEcran::Redimensionner(int largeur, int hauteur) {
  largeur_ = std::clamp(largeur - 2 * cadre, largeur_min, cote_max_fenetre);
  hauteur_ = std::clamp(hauteur - 2 * cadre, hauteur_min, cote_max_fenetre);
  NouvelleTaille();
  // Given the size it already has, the window still lays its views out again.
  representation_.Disposer(Surface());
}

void FenetreHorsEcran::Presenter(const Rapport& rapport) {
  if (rapport.a_propos) Annoncer(Pilote::AproposTitre(), Pilote::AproposTexte());
  if (rapport.fermee) fermee_ = true;
}
