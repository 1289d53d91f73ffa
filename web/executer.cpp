// The script language for a page: vorlane_run runs a script on a fresh show
// off screen, as vorlane-headless does with the same command line, and gives
// back what the runner would print. Compiled to WebAssembly (tools/web.sh);
// a plain C function, which JavaScript calls through web/module.js.
#include "web/executer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/fenetre_hors_ecran.h"
#include "views/raster.h"
#include "views/toile.h"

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

// The off-screen window over that scene (the scene first: the window draws
// on it as it is built).
class FenetreRaster : private ToileRaster, public FenetreHorsEcran {
 public:
  explicit FenetreRaster(std::uint32_t graine)
      : ToileRaster(largeur_fenetre - 2 * cadre, hauteur_fenetre - 2 * cadre),
        FenetreHorsEcran(graine, *static_cast<ToileRaster*>(this)) {}
};

}  // namespace

char* CopieEnC(const std::string& texte, std::size_t* taille) {
  char* copie = static_cast<char*>(std::malloc(texte.size() + 1));
  if (!copie) {
    *taille = 0;
    return nullptr;
  }
  std::memcpy(copie, texte.data(), texte.size());
  copie[texte.size()] = '\0';
  *taille = texte.size();
  return copie;
}

extern "C" {

// Runs the script texte (taille bytes) with the runner's command line options
// (one word a line: "--seed\n5\n--animation\ntornado"). Returns what the
// runner prints, standard output then its error line, in a buffer of
// *taille_sortie bytes and a final NUL that the caller frees with free();
// *statut is the runner's exit status (0; 2 for a malformed line or option).
char* vorlane_run(const char* texte, std::size_t taille, const char* options,
                  std::size_t* taille_sortie, int* statut) {
  std::unique_ptr<FenetreRaster> fenetre;
  const std::string sortie =
      ExecuterLeScript(std::string_view(texte, taille), options, *statut, fenetre,
                       [](const Options& o) { return std::make_unique<FenetreRaster>(o.graine); });
  char* resultat = CopieEnC(sortie, taille_sortie);
  if (!resultat) *statut = 1;
  return resultat;
}
}
