/*
 * Hosts the show for scripts with no real window. Script commands reach the representation at wall
 * time 0, a resize is clamped before the views are laid out again, and files written by scripts
 * are gathered in memory, joining the window's list only when finished.
 */
#include "script/fenetre_hors_ecran.h"

#include <algorithm>

namespace {

// A file kept in memory: its bytes join the window's files when finished.
class FichierEnMemoire : public FichierScript {
 public:
  FichierEnMemoire(std::vector<FenetreHorsEcran::Fichier>& fichiers, const std::string& nom,
                   std::size_t taille)
      : fichiers_(fichiers), nom_(nom) {
    octets_.reserve(taille);
  }
  void Ecrire(const std::uint8_t* octets, std::size_t n) override {
    octets_.insert(octets_.end(), octets, octets + n);
  }
  void Terminer() override {
    // A name already in the list keeps its place and takes the new bytes.
    for (auto& [nom, octets] : fichiers_) {
      if (nom == nom_) {
        octets.swap(octets_);
        return;
      }
    }
    fichiers_.emplace_back(nom_, std::move(octets_));
  }

 private:
  // Refers to the window's own list, so the file must not outlive the window.
  std::vector<FenetreHorsEcran::Fichier>& fichiers_;
  std::string nom_;
  std::vector<std::uint8_t> octets_;
};

}  // namespace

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

std::unique_ptr<FichierScript> FenetreHorsEcran::Creer(const std::string& nom, std::size_t taille) {
  return std::make_unique<FichierEnMemoire>(fichiers_, nom, taille);
}

void FenetreHorsEcran::Scroll(Barre barre, int position) {
  // Indexed by Barre, so the order must follow that enum.
  const Commande commandes[] = {Commande::barre_x, Commande::barre_y, Commande::barre_z};
  Commander(commandes[static_cast<int>(barre)], Cadence::Mur(0), position);
}

void FenetreHorsEcran::Redimensionner(int largeur, int hauteur) {
  // The frame comes off first: a request for 10 x 10 leaves 6 x 6, raised to 20 x 37.
  largeur_ = std::clamp(largeur - 2 * cadre, largeur_min, cote_max_fenetre);
  hauteur_ = std::clamp(hauteur - 2 * cadre, hauteur_min, cote_max_fenetre);
  // Derived windows learn the new size before the views are laid out in it.
  NouvelleTaille();
  // Given the size it already has, the window still lays its views out again.
  representation_.Disposer(Surface());
}

void FenetreHorsEcran::Presenter(const Rapport& rapport) {
  if (rapport.a_propos) Annoncer(Pilote::AproposTitre(), Pilote::AproposTexte());
  if (rapport.fermee) fermee_ = true;
}
