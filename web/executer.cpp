// The script language for a page: vorlane_run runs a script on a fresh show
// off screen, as vorlane-headless does with the same command line, and gives
// back what the runner would print. Compiled to WebAssembly (tools/web.sh);
// plain C functions, called from JavaScript with ccall or through the heap.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "script/interprete.h"
#include "views/raster.h"
#include "views/toile.h"
#include "web/options_page.h"

namespace {

// The scene as the runner's window draws it, text aside (a page writes its
// texts itself).
class ToileRaster : public Toile {
 public:
  ToileRaster(int largeur, int hauteur) { raster_.Dimensionner(largeur, hauteur); }
  void Pen(int largeur, std::int32_t couleur) override { raster_.Pen(largeur, couleur); }
  void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
  void LineTo(int x, int y) override { raster_.LineTo(x, y); }
  void Points(const int* x, const int* y, int n) override { raster_.Points(x, y, n); }
  void TextOut(int, int, std::string_view) override {}
  void Repaint() override { raster_.Remplir(0xff000000u); }

 private:
  Raster raster_;
};

std::string Executer(std::string_view texte, const std::string& options, int& statut) {
  const LigneDeCommande ligne = LireOptionsDeLaPage(options);
  if (ligne.fin) {
    statut = *ligne.fin;
    return ligne.sortie + ligne.erreur;
  }
  std::ostringstream sortie;
  try {
    ToileRaster toile(FenetreHorsEcran::largeur_depart - 2 * FenetreHorsEcran::cadre,
                      FenetreHorsEcran::hauteur_depart - 2 * FenetreHorsEcran::cadre);
    FenetreHorsEcran fenetre(ligne.options.graine, toile);
    for (const Commande commande : ligne.options.depart) fenetre.Commander(commande);
    std::istringstream script{std::string(texte)};
    // The error line comes after the output, as on a terminal.
    statut = ExecuterScript(fenetre, script, sortie, sortie);
  } catch (const std::exception& e) {
    sortie << "vorlane-headless: cannot build the window: " << e.what() << '\n';
    statut = 1;
  }
  return sortie.str();
}

}  // namespace

extern "C" {

// Runs the script texte (taille bytes) with the runner's command line options
// (one word a line: "--seed\n5\n--animation\ntornado"). Returns what the
// runner prints, standard output then its error line, in a buffer of
// *taille_sortie bytes and a final NUL that the caller frees with free();
// *statut is the runner's exit status (0; 2 for a malformed line or option).
char* vorlane_run(const char* texte, std::size_t taille, const char* options,
                  std::size_t* taille_sortie, int* statut) {
  const std::string sortie = Executer(std::string_view(texte, taille), options, *statut);
  char* resultat = static_cast<char*>(std::malloc(sortie.size() + 1));
  if (!resultat) {
    *taille_sortie = 0;
    *statut = 1;
    return nullptr;
  }
  std::memcpy(resultat, sortie.data(), sortie.size());
  resultat[sortie.size()] = '\0';
  *taille_sortie = sortie.size();
  return resultat;
}
}
