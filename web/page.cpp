// The live show of the page: a Representation on the browser's clock, drawing into
// a raster the page copies onto its canvas. Plain C functions on an opaque
// handle; the page hands them the user's keys, clicks and bars, and the time
// of each animation frame in milliseconds.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "monde/fenetre.h"
#include "monde/representation.h"
#include "script/interprete.h"
#include "views/raster.h"
#include "views/toile.h"
#include "web/options_page.h"

// The browser renders a text in the window's font, grey on black: its width
// in pixels (0 when there is no document to render with), then its pixels as
// 0xAARRGGBB into a buffer of largeur x hauteur.
EM_JS(int, vorlane_js_largeur_texte, (const char* texte, int taille),
      { return Module.largeurTexte ? Module.largeurTexte(UTF8ToString(texte, taille)) : 0; });
EM_JS(void, vorlane_js_dessiner_texte,
      (const char* texte, int taille, std::uint32_t* pixels, int largeur, int hauteur),
      { Module.dessinerTexte(UTF8ToString(texte, taille), pixels, largeur, hauteur); });

namespace {

// The height of a text's box: the window's font's line.
constexpr int hauteur_texte = 13;

class PageWeb : public Fenetre, public Toile {
 public:
  explicit PageWeb(const Options& options) : spectacle_(this, options.graine) {
    Monde& m = spectacle_.monde();
    m.toile = this;
    m.largeur = FenetreHorsEcran::largeur_depart;
    m.hauteur = FenetreHorsEcran::hauteur_depart;
    raster_.Dimensionner(largeur_, hauteur_);
    image_.resize(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_));
    spectacle_.pilote().FormCreate();
    spectacle_.Demarrer(Cadence::Mur(0), true);
    FormResize();
    for (const Commande commande : options.depart) Commander(commande, 0);
  }
  ~PageWeb() override { spectacle_.pilote().FormDestroy(); }

  Representation& spectacle() { return spectacle_; }
  const Raster& raster() const { return raster_; }
  std::string& texte() { return texte_; }
  bool Fermee() const { return fermee_; }

  // What the command asks of the page, as bits: 1 full screen, 2 zoom.
  int Commander(Commande commande, double ms) {
    const Representation::Effets effets = spectacle_.Executer(commande, Temps(ms));
    if (effets.horaire) Echeances();
    if (effets.plein_ecran || effets.zoom) FormResize();
    return (effets.plein_ecran ? 1 : 0) | (effets.zoom ? 2 : 0);
  }

  // Runs what fell due by ms; how many events ran.
  int Horloge(double ms) {
    spectacle_.Avancer(Temps(ms));
    return Echeances();
  }

  // The raster's pixels as the canvas's bytes (red, green, blue, alpha).
  const std::uint32_t* Image() {
    const std::uint32_t* source = raster_.Pixels();
    for (std::size_t i = 0; i < image_.size(); ++i) {
      const std::uint32_t p = source[i];
      image_[i] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
    return image_.data();
  }

  // Fenetre
  void Changement() override {}
  void ShowMessage(std::string_view titre, std::string_view texte) override {
    message_.assign(titre);
    message_ += '\n';
    message_ += texte;
  }
  void Close() override { fermee_ = true; }
  std::string& message() { return message_; }

  // Toile
  void Pen(int largeur, std::int32_t couleur) override { raster_.Pen(largeur, couleur); }
  void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
  void LineTo(int x, int y) override { raster_.LineTo(x, y); }
  void Points(const int* x, const int* y, int n) override { raster_.Points(x, y, n); }
  void Repaint() override { raster_.Remplir(0xff000000u); }
  void TextOut(int x, int y, std::string_view texte) override {
    const Legende* l = LegendeDe(texte);
    if (l && l->largeur > 0)
      raster_.Copier(x, y, l->pixels.data(), l->largeur, hauteur_texte, l->largeur);
  }

 private:
  // The page's milliseconds as the show's wall time.
  static Cadence::Mur Temps(double ms) {
    return Cadence::Mur(static_cast<std::int64_t>(ms * 1000.0));
  }

  // A text as the browser rendered it, once: the tick draws the same few.
  struct Legende {
    std::string cle;
    int largeur;
    std::vector<std::uint32_t> pixels;
  };

  const Legende* LegendeDe(std::string_view texte) {
    for (const Legende& l : legendes_)
      if (l.cle == texte) return &l;
    const int taille = static_cast<int>(texte.size());
    const int largeur = std::clamp(vorlane_js_largeur_texte(texte.data(), taille), 0, 4096);
    Legende l{std::string(texte), largeur, {}};
    if (largeur > 0) {
      l.pixels.assign(static_cast<std::size_t>(largeur) * hauteur_texte, 0xff000000u);
      vorlane_js_dessiner_texte(texte.data(), taille, l.pixels.data(), largeur, hauteur_texte);
    }
    legendes_.push_back(std::move(l));
    return &legendes_.back();
  }

  int Echeances() {
    int n = 0;
    while (const auto evenement = spectacle_.Suivant()) {
      if (*evenement == Cadence::Evenement::tick) {
        spectacle_.pilote().Timer1Timer();
      } else {
        spectacle_.pilote().Timer_feuxTimer();
      }
      ++n;
    }
    return n;
  }

  // As the runner's window: the views laid out in the outer size (the client
  // area in full screen), 1/zoom of it when zoomed.
  void FormResize() {
    const int bord = spectacle_.PleinEcran() ? 0 : 2 * FenetreHorsEcran::cadre;
    const int zoom = spectacle_.Zoom();
    spectacle_.Redimensionner((largeur_ + bord) / zoom, (hauteur_ + bord) / zoom);
  }

  Representation spectacle_;
  int largeur_ = FenetreHorsEcran::largeur_depart - 2 * FenetreHorsEcran::cadre;
  int hauteur_ = FenetreHorsEcran::hauteur_depart - 2 * FenetreHorsEcran::cadre;
  Raster raster_;
  std::vector<std::uint32_t> image_;
  std::vector<Legende> legendes_;
  std::string texte_;
  std::string message_;
  bool fermee_ = false;
};

}  // namespace

extern "C" {

// A show started as the runner's command line options say (one word a line,
// as vorlane_run takes them), at page time 0 ms; null when the options are
// wrong (vorlane_run says why).
EMSCRIPTEN_KEEPALIVE PageWeb* vorlane_page_creer(const char* options) {
  const LigneDeCommande ligne = LireOptionsDeLaPage(options);
  if (ligne.fin) return nullptr;
  try {
    return new PageWeb(ligne.options);
  } catch (const std::exception&) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE void vorlane_page_detruire(PageWeb* page) {
  delete page;
}

// A key of the show's table by its name ("F4", "Space", "Ctrl++") at page
// time ms: -1 for an unknown name, else what it asks of the page (bits: 1
// full screen changed, 2 zoom changed).
EMSCRIPTEN_KEEPALIVE int vorlane_page_touche(PageWeb* page, const char* nom, double ms) {
  const ToucheDuSpectacle* touche = ToucheNommee(nom);
  return touche ? page->Commander(touche->commande, ms) : -1;
}

// A control by its name (the script's click): -1 for an unknown name; the
// About box's text is then in vorlane_page_message.
EMSCRIPTEN_KEEPALIVE int vorlane_page_cliquer(PageWeb* page, const char* nom, double ms) {
  for (const ControleDuScript& c : controles_du_script) {
    if (c.nom != nom) continue;
    switch (c.genre) {
      case ControleDuScript::Genre::commande:
        return page->Commander(c.commande, ms);
      case ControleDuScript::Genre::menu:
        return 0;
      case ControleDuScript::Genre::quitter:
        page->spectacle().pilote().Quiter1Click();
        return 0;
      case ControleDuScript::Genre::apropos:
        page->spectacle().pilote().Apropos_menuClick();
        return 0;
    }
  }
  return -1;
}

// The About box asked for ("TITLE\nTEXT"), then empty; whether Quiter was
// chosen.
EMSCRIPTEN_KEEPALIVE const char* vorlane_page_message(PageWeb* page) {
  page->texte() = std::move(page->message());
  page->message().clear();
  return page->texte().c_str();
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_fermee(PageWeb* page) {
  return page->Fermee() ? 1 : 0;
}

// Bar 0, 1, 2 (X, Y, Z) moved to position (clamped to -25..25); its position.
EMSCRIPTEN_KEEPALIVE void vorlane_page_scroll(PageWeb* page, int barre, int position) {
  page->spectacle().pilote().Scroll(static_cast<Barre>(std::clamp(barre, 0, 2)), position);
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_barre(PageWeb* page, int barre) {
  return page->spectacle().monde().positions[std::clamp(barre, 0, 2)];
}

// The page's clock at ms: runs the ticks and re-arms that fell due; how many.
EMSCRIPTEN_KEEPALIVE int vorlane_page_horloge(PageWeb* page, double ms) {
  return page->Horloge(ms);
}

// The scene's pixels as canvas bytes (RGBA), largeur x hauteur.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vorlane_page_image(PageWeb* page) {
  return page->Image();
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_largeur(PageWeb* page) {
  return page->raster().Largeur();
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_hauteur(PageWeb* page) {
  return page->raster().Hauteur();
}

// The show's state as bits: 1 paused, 2 full screen, 4 one view, 8 axes,
// 16 water jet, 32 volcano, 64 fireworks, 128 tornado; the zoom above 8.
EMSCRIPTEN_KEEPALIVE int vorlane_page_etat(PageWeb* page) {
  const Representation& s = page->spectacle();
  const Monde& m = s.monde();
  return (s.EnPause() ? 1 : 0) | (s.PleinEcran() ? 2 : 0) | (m.vue_unique ? 4 : 0) |
         (m.axes ? 8 : 0) | (m.anim_jeteau ? 16 : 0) | (m.anim_volcan ? 32 : 0) |
         (m.anim_feux ? 64 : 0) | (m.anim_tornade ? 128 : 0) | (s.Zoom() << 8);
}

// The text of status panel index, the decimal separator given.
EMSCRIPTEN_KEEPALIVE const char* vorlane_page_panneau(PageWeb* page, int index, int separateur) {
  if (index < 0 || index >= Panneaux::nombre) return "";
  page->texte() = page->spectacle().monde().panneaux.Texte(index, static_cast<char>(separateur));
  return page->texte().c_str();
}
// Its width in pixels.
EMSCRIPTEN_KEEPALIVE int vorlane_page_largeur_panneau(int index) {
  return index < 0 || index >= Panneaux::nombre ? 0 : Panneaux::descriptions[index].largeur;
}
}
