#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monde/fenetre.h"
#include "monde/representation.h"
#include "script/interprete.h"
#include "views/vues.h"

class Toile;

// The main window off screen, on the show alone: what a front end with no
// window of its own runs scripts on (the page also runs its live show on it).
// It behaves as the runner's window does: a frame of cadre pixels on each
// side, a client area of at least largeur_min x hauteur_min and at most
// cote_max_fenetre a side; the show lays its views out in it.
class FenetreHorsEcran : public HoteScript, public Fenetre {
 public:
  static constexpr int cadre = 2;
  static constexpr int largeur_min = 20;
  static constexpr int hauteur_min = 37;

  // The show starts from graine, drawing on toile; the pools are filled.
  FenetreHorsEcran(std::uint32_t graine, Toile& toile);
  ~FenetreHorsEcran() override;
  FenetreHorsEcran(const FenetreHorsEcran&) = delete;
  FenetreHorsEcran& operator=(const FenetreHorsEcran&) = delete;

  const Representation& representation() const { return representation_; }
  // The client area, frame excluded.
  int Largeur() const { return largeur_; }
  int Hauteur() const { return hauteur_; }
  bool Fermee() const { return fermee_; }

  // After a script, the show can go on with the wall clock from maintenant
  // (a page does): then commands take the wall time they come at, and
  // Horloge runs what fell due by it.
  void PrendreLHorloge(Cadence::Mur maintenant) { representation_.PrendreLHorloge(maintenant); }
  // A command at wall time maintenant (a bar's with its new position); its
  // report.
  const Rapport& Commander(Commande commande, Cadence::Mur maintenant, int position = 0) {
    return representation_.Executer(commande, maintenant, position);
  }
  // The show's own changes every secondes of show time (0: none).
  void SetCycle(int secondes) { representation_.SetCycle(secondes); }
  // What fell due by maintenant runs; its report.
  const Rapport& Horloge(Cadence::Mur maintenant) { return representation_.Horloge(maintenant); }

  // The files its scripts wrote (record NAME.wav), kept in memory: each
  // name once, in the order first written, with the bytes it was last
  // written whole with.
  using Fichier = std::pair<std::string, std::vector<std::uint8_t>>;
  const std::vector<Fichier>& Fichiers() const { return fichiers_; }

  // HoteScript
  const Monde& monde() const override { return representation_.monde(); }
  // The show itself, for a front end on this window.
  Representation& spectacle() override { return representation_; }
  std::unique_ptr<FichierScript> Creer(const std::string& nom, std::size_t taille) override;
  void Commander(Commande commande) override { Commander(commande, Cadence::Mur(0)); }
  void Tick() override { representation_.Tick(); }
  void Feux() override { representation_.Feux(); }
  void Scroll(Barre barre, int position) override;
  void Redimensionner(int largeur, int hauteur) override;
  void Cliquer(const Controle& controle) override { Commander(controle.commande); }

  // Fenetre: the About box is written as the script's output; Quiter
  // closes the window. Full screen keeps the client area, where the show has
  // laid its views out already.
  void Presenter(const Rapport& rapport) override;

 protected:
  // The client area took its new size (Largeur() x Hauteur()); the views are
  // laid out in it next.
  virtual void NouvelleTaille() {}

 private:
  Representation::Surface Surface() const {
    return {largeur_, hauteur_, largeur_ + 2 * cadre, hauteur_ + 2 * cadre};
  }

  Representation representation_;
  int largeur_ = largeur_fenetre - 2 * cadre;
  int hauteur_ = hauteur_fenetre - 2 * cadre;
  bool fermee_ = false;
  std::vector<Fichier> fichiers_;
};
