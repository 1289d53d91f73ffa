// The live show of the page: the runner's off-screen window on the browser's
// clock, drawing into a raster the page copies onto its canvas. Plain C
// functions on an opaque handle; the page hands them the user's keys, clicks
// and bars, and the page's time in milliseconds.
//
// A page's show starts as a script run does (the address's options, then the
// script: none at first, or the one handed to vorlane.run), and goes on
// from there with the browser's clock, so the picture a script leaves is the
// one the runner would have.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calcul/bits.h"
#include "monde/controles.h"
#include "monde/en_vol.h"
#include "monde/modele.h"
#include "script/fenetre_hors_ecran.h"
#include "views/cadrage.h"
#include "views/raster.h"
#include "views/toile.h"
#include "web/executer.h"
#include "web/son_page.h"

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

// The page's scene: the raster, the canvas's copy of it, and the boxes the
// texts of the present picture were written in.
class ToilePage : public Toile {
 public:
  // At most this many boxes are kept; past it, Boites() says so.
  static constexpr int boites_max = 32;

  ToilePage(int largeur, int hauteur) { Dimensionner(largeur, hauteur); }

  const Raster& raster() const { return raster_; }

  // At most this many changed rectangles are told apart; past it, their
  // bounds stand for them all.
  static constexpr int modifs_max = 256;

  // The raster's pixels as the canvas's bytes (red, green, blue, alpha), the
  // pixels changed since the last call converted; reduced (Reduire), the
  // reduced picture's. Modif() then gives the rectangles in which some pixel
  // of the canvas's copy did change (drawn over and back in the same tick is
  // no change).
  const std::uint32_t* Image() {
    n_modifs_ = 0;
    x0_ = LargeurImage(), y0_ = HauteurImage(), x1_ = 0, y1_ = 0;
    const std::size_t taille =
        static_cast<std::size_t>(LargeurImage()) * static_cast<std::size_t>(HauteurImage());
    if (image_.size() != taille) {
      // The picture at a new size, made here, once it is asked for: a size
      // followed at once by another (the page placing a new show) costs no
      // picture of its own.
      image_.assign(taille, 0u);
      raster_.VisiterModifs([](const Raster::Rect&, bool) {});
      Convertir(reduction_.LargeurReduite() ? reduite_.data() : raster_.Pixels(),
                {0, 0, LargeurImage(), HauteurImage()});
    } else if (reduction_.LargeurReduite() == 0) {
      raster_.VisiterModifs([this](const Raster::Rect& r, bool) {
        Convertir(raster_.Pixels(), {r.x, r.y, r.largeur, r.hauteur});
      });
    } else {
      const std::size_t pas = static_cast<std::size_t>(raster_.Largeur());
      const std::size_t pas_reduit = static_cast<std::size_t>(reduction_.LargeurReduite());
      raster_.VisiterModifs([&](const Raster::Rect& r, bool) {
        const Reduction::Rect z = reduction_.Couverture({r.x, r.y, r.largeur, r.hauteur});
        if (z.largeur == 0) return;
        reduction_.Reduire(raster_.Pixels(), pas, reduite_.data(), pas_reduit, z);
        Convertir(reduite_.data(), z);
      });
    }
    int& n = modifs_[0];
    n = n_modifs_;
    if (n > modifs_max) {
      n = 1;
      modifs_[1] = x0_;
      modifs_[2] = y0_;
      modifs_[3] = x1_ - x0_;
      modifs_[4] = y1_ - y0_;
    }
    return image_.data();
  }
  // The picture Image() gives: the raster's size, or the reduced one.
  int LargeurImage() const {
    return reduction_.LargeurReduite() ? reduction_.LargeurReduite() : raster_.Largeur();
  }
  int HauteurImage() const {
    return reduction_.LargeurReduite() ? reduction_.HauteurReduite() : raster_.Hauteur();
  }
  // From now on the canvas shows the raster's top hauteur_source rows
  // reduced to largeur x hauteur (Reduction: each pixel the brightest of
  // those it stands for), all of it converted at once; 0 x 0: the raster
  // itself.
  void Reduire(int largeur, int hauteur, int hauteur_source) {
    if (largeur <= 0 || hauteur <= 0) {
      if (reduction_.LargeurReduite() == 0) return;
      reduction_.Preparer(0, 0, 0, 0);
      reduite_ = {};
      image_ = {};
      return;
    }
    hauteur_source = std::clamp(hauteur_source, 0, raster_.Hauteur());
    if (reduction_.LargeurReduite() == largeur && reduction_.HauteurReduite() == hauteur &&
        reduction_.Largeur() == raster_.Largeur() && reduction_.Hauteur() == hauteur_source)
      return;
    reduction_.Preparer(raster_.Largeur(), hauteur_source, largeur, hauteur);
    const std::size_t n = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
    reduite_.assign(n, 0xff000000u);
    image_ = {};
    reduction_.Reduire(raster_.Pixels(), static_cast<std::size_t>(raster_.Largeur()),
                       reduite_.data(), static_cast<std::size_t>(largeur),
                       {0, 0, largeur, hauteur});
    raster_.VisiterModifs([](const Raster::Rect&, bool) {});
  }
  // How many rectangles, then x, y, largeur, hauteur for each.
  const int* Modif() const { return modifs_.data(); }

  // How many boxes, then x, y, largeur, hauteur for each; -1 boxes when more
  // texts were written than are kept.
  const int* Boites() {
    boites_[0] = nombre_boites_ > boites_max ? -1 : nombre_boites_;
    return boites_.data();
  }

  // Toile
  void Pen(int largeur, std::int32_t couleur) override { raster_.Pen(largeur, couleur); }
  void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
  void LineTo(int x, int y) override { raster_.LineTo(x, y); }
  void Points(const int* x, const int* y, int n) override { raster_.Points(x, y, n); }
  void Repaint() override {
    raster_.Remplir(0xff000000u);
    nombre_boites_ = 0;
  }
  void TextOut(int x, int y, std::string_view texte) override {
    const Legende* l = LegendeDe(texte);
    if (!l || l->largeur <= 0) return;
    raster_.Copier(x, y, l->pixels.data(), l->largeur, hauteur_texte, l->largeur);
    Retenir(x, y, l->largeur);
  }

 protected:
  // A new size: all black, all to be shown, not reduced.
  void Dimensionner(int largeur, int hauteur) {
    raster_.Dimensionner(largeur, hauteur);
    reduction_.Preparer(0, 0, 0, 0);
    reduite_ = {};
    image_ = {};
    nombre_boites_ = 0;
  }

 private:
  // The pixels of r (in the picture Image() gives, pas its width) as the
  // canvas's bytes, noted among the changes where some did change.
  void Convertir(const std::uint32_t* source, Reduction::Rect r) {
    const std::size_t pas = static_cast<std::size_t>(LargeurImage());
    std::uint32_t different = 0;
    for (int y = r.y; y < r.y + r.hauteur; ++y) {
      const std::size_t debut = static_cast<std::size_t>(y) * pas + static_cast<std::size_t>(r.x);
      for (std::size_t i = debut; i < debut + static_cast<std::size_t>(r.largeur); ++i) {
        const std::uint32_t p = source[i];
        const std::uint32_t rgba = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        different |= rgba ^ image_[i];
        image_[i] = rgba;
      }
    }
    if (!different) return;
    if (n_modifs_ < modifs_max) {
      int* m = &modifs_[1 + 4 * static_cast<std::size_t>(n_modifs_)];
      m[0] = r.x;
      m[1] = r.y;
      m[2] = r.largeur;
      m[3] = r.hauteur;
    }
    ++n_modifs_;
    x0_ = std::min(x0_, r.x);
    y0_ = std::min(y0_, r.y);
    x1_ = std::max(x1_, r.x + r.largeur);
    y1_ = std::max(y1_, r.y + r.hauteur);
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

  // The box of a text written at (x, y), once however often it is written.
  void Retenir(int x, int y, int largeur) {
    const int n = std::min(nombre_boites_, boites_max);
    for (int i = 0; i < n; ++i) {
      const int* b = &boites_[1 + 4 * static_cast<std::size_t>(i)];
      if (b[0] == x && b[1] == y && b[2] == largeur) return;
    }
    if (nombre_boites_ < boites_max) {
      int* b = &boites_[1 + 4 * static_cast<std::size_t>(nombre_boites_)];
      b[0] = x;
      b[1] = y;
      b[2] = largeur;
      b[3] = hauteur_texte;
    }
    ++nombre_boites_;
  }

  Raster raster_;
  std::vector<std::uint32_t> image_;
  // Reduced: the reduction, and the reduced picture before its conversion.
  Reduction reduction_;
  std::vector<std::uint32_t> reduite_;
  std::array<int, 1 + 4 * modifs_max> modifs_{};
  // The changes counted by the Image() under way, and their bounds.
  int n_modifs_ = 0;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  std::vector<Legende> legendes_;
  std::array<int, 1 + 4 * boites_max> boites_{};
  int nombre_boites_ = 0;
};

// What the page presents after each of its calls into the show: the
// reports of the events the call ran, gathered, and what they point at.
// page.js reads it through module.js, word by word: keep the two in step
// (the offsets are checked below).
struct RapportPage {
  enum Drapeau : std::int32_t {
    drapeau_barres = 1,
    drapeau_marques = 2,
    drapeau_description = 4,
    drapeau_plein_ecran = 8,
    drapeau_zoom = 16,
    drapeau_horaire = 32,
    drapeau_disposition = 64,
    drapeau_a_propos = 128,
    drapeau_fermee = 256,
    // The show's state, not a change: paused, full screen.
    drapeau_en_pause = 512,
    drapeau_en_plein_ecran = 1024,
  };
  double prochain = -1;  // page ms of the next tick or re-arm; -1 while paused
  std::int32_t drapeaux = 0;
  std::int32_t ticks = 0;
  std::uint32_t panneaux = 0;  // the panels whose text changed
  std::int32_t positions[3] = {};
  std::int32_t valeurs[3] = {};  // the values the bars show (their panels')
  std::uint32_t marques = 0;     // bit i: the check mark of control i of the table is on
  std::int32_t zoom = 1;
  std::int32_t largeur = 0, hauteur = 0;      // the client area, the raster's size
  const char* annonce = "";                   // what a screen reader says now; "" for nothing
  const char* description = "";               // what the scene shows
  const char* a_propos = "";                  // "TITLE\nTEXT" of the About box
  const char* textes[Panneaux::nombre] = {};  // every panel's text
};
static_assert(offsetof(RapportPage, drapeaux) == 8 && offsetof(RapportPage, positions) == 20 &&
              offsetof(RapportPage, valeurs) == 32 && offsetof(RapportPage, annonce) == 60 &&
              offsetof(RapportPage, textes) == 72);

// The page's window: the scene first, as the window draws on it while it is
// built.
class PageWeb : private ToilePage, public FenetreHorsEcran {
 public:
  explicit PageWeb(std::uint32_t graine)
      : ToilePage(largeur_fenetre - 2 * cadre, hauteur_fenetre - 2 * cadre),
        FenetreHorsEcran(graine, *static_cast<ToilePage*>(this)) {}

  using FenetreHorsEcran::spectacle;
  using ToilePage::Boites;
  using ToilePage::HauteurImage;
  using ToilePage::Image;
  using ToilePage::LargeurImage;
  using ToilePage::Modif;
  using ToilePage::raster;

  std::string& texte() { return texte_; }

  // The page's decimal separator for the panels' numbers.
  void SetSeparateur(char separateur) { separateur_ = separateur; }

  // A call of the page begins: its report gathers from here.
  void Debut() {
    cumul_ = {};
    annonce_.clear();
  }
  // The call ends: its report, with what the page shows as it now stands.
  const RapportPage* Fin() {
    RapportPage& r = rapport_;
    const Representation& s = representation();
    const Monde& m = monde();
    r.drapeaux = cumul_.drapeaux | (s.EnPause() ? RapportPage::drapeau_en_pause : 0) |
                 (s.PleinEcran() ? RapportPage::drapeau_en_plein_ecran : 0);
    r.ticks = cumul_.ticks;
    r.panneaux = cumul_.panneaux;
    const auto prochain = s.cadence().Prochain();
    r.prochain = prochain ? static_cast<double>(prochain->count()) / 1000.0 : -1.0;
    for (int i = 0; i < 3; ++i) {
      r.positions[i] = m.positions[static_cast<std::size_t>(i)];
      r.valeurs[i] = ValeurDeLaBarre(r.positions[i]);
    }
    // A bit for each checkable control.
    static_assert([] {
      for (std::size_t i = 0; i < std::size(controles); ++i) {
        if (controles[i].coche != Controle::Coche::aucune && i >= 32) return false;
      }
      return true;
    }());
    r.marques = 0;
    for (std::size_t i = 0; i < std::size(controles); ++i) {
      if (Coche(controles[i], s)) r.marques |= std::uint32_t{1} << i;
    }
    r.zoom = s.Zoom();
    r.largeur = raster().Largeur();
    r.hauteur = raster().Hauteur();
    r.annonce = annonce_.c_str();
    r.description = s.Description().c_str();
    r.a_propos = a_propos_.c_str();
    for (int i = 0; i < Panneaux::nombre; ++i) {
      if (!(r.panneaux & (std::uint32_t{1} << i)) && r.textes[i]) continue;
      char* t = textes_[static_cast<std::size_t>(i)].data();
      t[m.panneaux.Ecrire(i, t, taille_texte - 1, separateur_)] = '\0';
      r.textes[i] = t;
    }
    return &r;
  }

  // Fenetre: the report of each event, gathered for the call's.
  void Presenter(const Rapport& rapport) override {
    FenetreHorsEcran::Presenter(rapport);
    std::int32_t d = 0;
    if (rapport.barres) d |= RapportPage::drapeau_barres;
    if (rapport.marques) d |= RapportPage::drapeau_marques;
    if (rapport.description) d |= RapportPage::drapeau_description;
    if (rapport.plein_ecran) d |= RapportPage::drapeau_plein_ecran;
    if (rapport.zoom) d |= RapportPage::drapeau_zoom;
    if (rapport.horaire) d |= RapportPage::drapeau_horaire;
    if (rapport.disposition) d |= RapportPage::drapeau_disposition;
    if (rapport.fermee) d |= RapportPage::drapeau_fermee;
    if (rapport.a_propos) {
      d |= RapportPage::drapeau_a_propos;
      a_propos_ = Pilote::AproposTitre() + '\n' + Pilote::AproposTexte();
    }
    cumul_.drapeaux |= d;
    cumul_.ticks += rapport.ticks;
    cumul_.panneaux |= rapport.panneaux;
    if (!rapport.annonce.empty()) annonce_.assign(rapport.annonce);
  }

  // Where the buttons go in a scene this wide: x, y, width, height each.
  const int* Boutons(int largeur) {
    const auto p = PlacesDesBoutons(largeur);
    for (std::size_t i = 0; i < p.size(); ++i) {
      boutons_[4 * i] = p[i].x;
      boutons_[4 * i + 1] = p[i].y;
      boutons_[4 * i + 2] = p[i].largeur;
      boutons_[4 * i + 3] = p[i].hauteur;
    }
    return boutons_.data();
  }

  // The window in the room the page has for it: largeur x hauteur CSS
  // pixels for its client area, barres of them the menu bar's and the status
  // bar's (0 in full screen, where the scene is the whole client area), each
  // densite screen pixels (the device pixel ratio). The window takes the
  // room, its own size at most (not in full screen), and the scene is shown
  // at the page's own scale, unless the views would then have less than the
  // window's stored size (or its own, if smaller): then the views keep that
  // layout, shown in the screen's pixels or reduced (Cadrer).
  void Placer(int largeur, int hauteur, int barres, double densite, bool plein) {
    // The views' stored room: the stored window's client area less its bars.
    const int ml = largeur_fenetre - 2 * cadre;
    const int mh = hauteur_fenetre - 2 * cadre - apparence.hauteur_menus - apparence.hauteur_etat;
    const int l = plein ? largeur : std::min(largeur_voulue_, largeur);
    const int h = plein ? hauteur : std::min(hauteur_voulue_, hauteur);
    barres_ = barres;
    cadrage_ = plein ? Cadrer(largeur, hauteur - barres, densite, ml, mh)
                     : Cadrer(largeur, hauteur - barres, densite, std::min(largeur_voulue_, ml),
                              std::min(hauteur_voulue_ - barres, mh));
    // A window that has its size already keeps its picture.
    const auto taille = [this](int l, int h) {
      if (l != Largeur() || h != Hauteur()) Redimensionner(l + 2 * cadre, h + 2 * cadre);
    };
    if (cadrage_.mode == Cadrage::Mode::naturel) {
      taille(l, h);
      ToilePage::Reduire(0, 0, 0);
      return;
    }
    taille(cadrage_.largeur, cadrage_.hauteur + barres);
    if (cadrage_.mode == Cadrage::Mode::reduit) {
      ToilePage::Reduire(cadrage_.ecran_largeur, cadrage_.ecran_hauteur, cadrage_.hauteur);
    } else {
      ToilePage::Reduire(0, 0, 0);
    }
  }
  // The window's own size: the show's client area at its start or after a
  // script.
  void Vouloir() {
    largeur_voulue_ = Largeur();
    hauteur_voulue_ = Hauteur();
  }
  // How the scene is shown, as Placer left it: the mode (0 the page's own
  // scale, 1 screen pixels, 2 reduced), the screen pixels a scene pixel, the
  // canvas's size (the scene's part of the picture), the picture's size.
  const int* Affichage() {
    affichage_ = {
        static_cast<int>(cadrage_.mode),
        cadrage_.pixel,
        LargeurImage(),
        cadrage_.mode == Cadrage::Mode::reduit ? HauteurImage() : std::max(0, Hauteur() - barres_),
        LargeurImage(),
        HauteurImage()};
    return affichage_.data();
  }

  // The worst tick, for the page's benchmark.
  void PreparerPireTick() { pire_.emplace(spectacle()); }
  void RestaurerPireTick() {
    if (pire_) pire_->Restaurer();
  }
  void PireTick() {
    if (pire_) pire_->Tick();
  }

  // The sound the show made since the last time, as the page plays it.
  const SonPage::Trames& Son() { return son_.Prendre(spectacle()); }

 protected:
  void NouvelleTaille() override { Dimensionner(Largeur(), Hauteur()); }

 private:
  // Room for the longest text a panel shows ("-1.79769313486232e+308").
  static constexpr int taille_texte = 40;

  std::string texte_;
  std::string annonce_;
  std::string a_propos_;
  char separateur_ = '.';
  struct {
    std::int32_t drapeaux = 0;
    std::int32_t ticks = 0;
    std::uint32_t panneaux = 0;
  } cumul_;
  RapportPage rapport_;
  std::array<std::array<char, taille_texte>, Panneaux::nombre> textes_{};
  std::array<int, 16> boutons_{};
  std::optional<::PireTick> pire_;
  SonPage son_;
  // The window's own size, and how it was last placed.
  int largeur_voulue_ = largeur_fenetre - 2 * cadre;
  int hauteur_voulue_ = hauteur_fenetre - 2 * cadre;
  int barres_ = 0;
  Cadrage cadrage_;
  std::array<int, 6> affichage_{};
};

// A text as a JSON string.
void Json(std::string& sortie, std::string_view texte) {
  sortie += '"';
  for (const char c : texte) {
    if (c == '"' || c == '\\') {
      sortie += '\\';
      sortie += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      const char* hex = "0123456789abcdef";
      sortie += "\\u00";
      sortie += hex[(c >> 4) & 0xf];
      sortie += hex[c & 0xf];
    } else {
      sortie += c;
    }
  }
  sortie += '"';
}

// The names page.js knows a role by.
std::string_view NomDuRole(Role role) {
  switch (role) {
    case Role::menu:
      return "menu";
    case Role::item:
      return "item";
    case Role::item_coche:
      return "item_coche";
    case Role::item_radio:
      return "item_radio";
    case Role::bouton:
      return "bouton";
    case Role::groupe:
      return "groupe";
    case Role::libelle:
      return "libelle";
    case Role::curseur:
      return "curseur";
  }
  return {};
}

// A colour as CSS writes it.
std::string Couleur(std::uint32_t rgb) {
  const char* hex = "0123456789abcdef";
  std::string c = "#";
  for (int decalage = 20; decalage >= 0; decalage -= 4) c += hex[(rgb >> decalage) & 0xf];
  return c;
}

// The window's model for the page to build its window from: the controls
// with their roles, spoken names and shortcuts, the keys, the status panels,
// the window's sizes, the look, the names of a bar's steps: the very tables
// the desktop's window is built from.
std::string TableDeLaFenetre() {
  const Apparence& a = apparence;
  std::string j = "{\"fenetre\":{\"largeur\":" + std::to_string(largeur_fenetre) +
                  ",\"hauteur\":" + std::to_string(hauteur_fenetre) +
                  ",\"cadre\":" + std::to_string(FenetreHorsEcran::cadre) +
                  ",\"position_min\":" + std::to_string(position_min) +
                  ",\"position_max\":" + std::to_string(position_max) +
                  ",\"valeur_min\":" + std::to_string(valeur_min) +
                  ",\"valeur_max\":" + std::to_string(valeur_max) + "},\"apparence\":{\"police\":";
  Json(j, a.police);
  j += ",\"police_secours\":";
  Json(j, a.police_secours);
  j += ",\"taille_police\":" + std::to_string(a.taille_police) +
       ",\"taille_police_boutons\":" + std::to_string(a.taille_police_boutons) +
       ",\"taille_police_etat\":" + std::to_string(a.taille_police_etat) +
       ",\"hauteur_menus\":" + std::to_string(a.hauteur_menus) +
       ",\"hauteur_etat\":" + std::to_string(a.hauteur_etat) +
       ",\"hauteur_texte\":" + std::to_string(a.hauteur_texte) + ",\"gris_texte\":\"" +
       Couleur(a.gris_texte) + "\",\"gris_controles\":\"" + Couleur(a.gris_controles) +
       "\",\"bleu_focus\":\"" + Couleur(a.bleu_focus) +
       "\",\"epaisseur_focus\":" + std::to_string(a.epaisseur_focus) + "},\"noms\":{\"scene\":";
  Json(j, nom_scene);
  j += ",\"barre_etat\":";
  Json(j, nom_barre_etat);
  j += "},\"pas\":[\"haut\",\"bas\",\"gauche\",\"droite\",\"page_haut\",\"page_bas\",\"debut\","
       "\"fin\"],\"controles\":[";
  const char* genres[] = {"menu", "item", "bouton", "panneau", "libelle", "barre"};
  bool premier = true;
  for (std::size_t i = 0; i < std::size(controles); ++i) {
    const Controle& c = controles[i];
    if (c.fenetre_seule) continue;
    if (!premier) j += ',';
    premier = false;
    j += "{\"index\":" + std::to_string(i) + ",\"genre\":\"";
    j += genres[static_cast<int>(c.genre)];
    j += "\",\"role\":\"";
    j += NomDuRole(RoleDe(c));
    j += "\",\"nom\":";
    Json(j, c.nom);
    j += ",\"texte\":";
    Json(j, c.texte);
    j += ",\"dit\":";
    Json(j, NomDe(c));
    j += ",\"parent\":";
    Json(j, c.parent);
    j += ",\"bulle\":";
    Json(j, c.bulle);
    j += ",\"touche\":";
    const ToucheDuSpectacle* t = ToucheDe(c.commande);
    Json(j, t ? t->nom : std::string_view());
    j += ",\"raccourci\":";
    Json(j, RaccourciDe(c));
    j += ",\"supplement\":";
    j += c.supplement ? "true" : "false";
    j += ",\"place\":[" + std::to_string(c.place.x) + ',' + std::to_string(c.place.y) + ',' +
         std::to_string(c.place.largeur) + ',' + std::to_string(c.place.hauteur) + "]}";
  }
  j += "],\"touches\":[";
  for (std::size_t i = 0; i < touches_du_spectacle.size(); ++i) {
    const ToucheDuSpectacle& t = touches_du_spectacle[i];
    if (i) j += ',';
    j += "{\"nom\":";
    Json(j, t.nom);
    j += ",\"repete\":";
    j += t.repete ? "true" : "false";
    j += '}';
  }
  j += "],\"etats\":[" + std::to_string(Panneaux::etat_pause) + ',' +
       std::to_string(Panneaux::etat_vitesse) + ',' + std::to_string(Panneaux::etat_zoom);
  j += "],\"panneaux\":[";
  for (int i = 0; i < Panneaux::nombre; ++i) {
    if (i) j += ',';
    // x, width, and 1 for a caption (the number it announces follows it).
    const Panneaux::Description& d = Panneaux::descriptions[static_cast<std::size_t>(i)];
    j += "[" + std::to_string(XDuPanneau(i)) + ',' + std::to_string(d.largeur) + ',' +
         (d.texte_fixe().empty() ? '0' : '1') + ']';
  }
  j += "]}";
  return j;
}

// What each line of a script asks of the show's clocks, as the interpreter
// reads it (DecouperLigne, the same count of words and range): 2n for a
// "tick n" line, 2n + 1 for "feux n", -1 for any other line (a malformed one
// too: the interpreter stops there). The lines are the interpreter's: split
// at '\n', a '\r' before it dropped, a UTF-8 byte-order mark before the first
// skipped.
std::vector<std::int32_t> PasDesLignes(std::string_view texte) {
  std::vector<std::int32_t> pas;
  for (std::size_t debut = 0; debut < texte.size();) {
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    std::string_view ligne = texte.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (pas.empty() && ligne.starts_with("\xef\xbb\xbf")) ligne.remove_prefix(3);
    std::int32_t p = -1;
    try {
      const std::vector<std::string> mots = DecouperLigne(ligne);
      if (!mots.empty() && (mots[0] == "tick" || mots[0] == "feux")) {
        CompterMots(mots, 0, 1);
        const int n = mots.size() == 2 ? EntierBorne(mots[1], 0, 100'000'000) : 1;
        p = 2 * n + (mots[0] == "feux" ? 1 : 0);
      }
    } catch (const ErreurScript&) {
    }
    pas.push_back(p);
    debut = fin + 1;
  }
  return pas;
}

// The page's milliseconds as the show's wall time.
Cadence::Mur Temps(double ms) {
  return Cadence::Mur(static_cast<std::int64_t>(ms * 1000.0));
}

}  // namespace

extern "C" {

// Runs the script texte (taille bytes) as vorlane_run does, with the runner's
// command line options (one word a line), on a new show whose clock is the
// page's from ms on (ms < 0: not yet, vorlane_page_prendre_horloge gives it
// one once the script's last lines ran): *page is that show, or null when the
// options are wrong or the window could not be built (the output says why).
// Returns the output (free() it), *taille_sortie bytes, and the runner's
// status in *statut.
EMSCRIPTEN_KEEPALIVE char* vorlane_page_executer(const char* texte, std::size_t taille,
                                                 const char* options, double ms,
                                                 std::size_t* taille_sortie, int* statut,
                                                 PageWeb** page) {
  std::unique_ptr<PageWeb> nouvelle;
  const std::string sortie =
      ExecuterLeScript(std::string_view(texte, taille), options, *statut, nouvelle,
                       [](const Options& o) { return std::make_unique<PageWeb>(o.graine); });
  if (nouvelle && ms >= 0) nouvelle->PrendreLHorloge(Temps(ms));
  char* resultat = CopieEnC(sortie, taille_sortie);
  if (!resultat) *statut = 1;
  *page = nouvelle.release();
  return resultat;
}

// The script's next lines, from its line premiere, on the show
// vorlane_page_executer made for it (with ms < 0), as they would have run in
// one script. Their output and status as vorlane_page_executer gives them; a
// status other than 0, or the window closed (Quiter1), ends the run.
EMSCRIPTEN_KEEPALIVE char* vorlane_page_continuer(PageWeb* page, const char* texte,
                                                  std::size_t taille, int premiere,
                                                  std::size_t* taille_sortie, int* statut) {
  std::istringstream script{std::string(texte, taille)};
  std::ostringstream sortie;
  *statut = ExecuterScript(*page, script, sortie, sortie, premiere);
  char* resultat = CopieEnC(sortie.str(), taille_sortie);
  if (!resultat) *statut = 1;
  return resultat;
}

EMSCRIPTEN_KEEPALIVE int vorlane_page_fermee(PageWeb* page) {
  return page->Fermee() ? 1 : 0;
}

// The show takes the page's clock from ms on, once its script has run.
EMSCRIPTEN_KEEPALIVE void vorlane_page_prendre_horloge(PageWeb* page, double ms) {
  page->PrendreLHorloge(Temps(ms));
}

// What each line of the script (taille bytes) asks of the show's clocks
// (PasDesLignes): *lignes numbers, in a buffer the caller frees with free().
EMSCRIPTEN_KEEPALIVE std::int32_t* vorlane_page_pas_du_script(const char* texte, std::size_t taille,
                                                              std::size_t* lignes) {
  const std::vector<std::int32_t> pas = PasDesLignes(std::string_view(texte, taille));
  auto* copie = static_cast<std::int32_t*>(std::malloc(std::max<std::size_t>(1, pas.size()) * 4));
  *lignes = copie ? pas.size() : 0;
  if (copie) std::copy(pas.begin(), pas.end(), copie);
  return copie;
}

EMSCRIPTEN_KEEPALIVE void vorlane_page_detruire(PageWeb* page) {
  delete page;
}

// Each call below that hands the show something returns the report of what
// it changed (RapportPage), valid until the next call.

// Everything as the show stands, as if it had all changed, the page's
// decimal separator given: for a page that shows a new show.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_tout(PageWeb* page, int separateur) {
  page->SetSeparateur(static_cast<char>(separateur));
  page->Debut();
  page->spectacle().ToutPresenter();
  return page->Fin();
}

// A key of the show's table by its name ("F4", "Space", "Ctrl++") at page
// time ms; null for an unknown name.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_touche(PageWeb* page, const char* nom,
                                                            double ms) {
  const ToucheDuSpectacle* touche = ToucheNommee(nom);
  if (!touche) return nullptr;
  page->Debut();
  page->Commander(touche->commande, Temps(ms));
  return page->Fin();
}

// A control by its name (the script's click), as vorlane_page_touche.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_cliquer(PageWeb* page, const char* nom,
                                                             double ms) {
  const Controle* c = ControleNomme(nom);
  if (!c || !Cliquable(*c)) return nullptr;
  page->Debut();
  page->Commander(c->commande, Temps(ms));
  return page->Fin();
}

// Bar 0, 1, 2 (X, Y, Z) moved to position (clamped to -25..25).
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_scroll(PageWeb* page, int barre, int position,
                                                            double ms) {
  const Commande commandes[] = {Commande::barre_x, Commande::barre_y, Commande::barre_z};
  page->Debut();
  page->Commander(commandes[std::clamp(barre, 0, 2)], Temps(ms), position);
  return page->Fin();
}

// Bar 0, 1, 2 moved by one of its keys: the index of its step in the
// table's "pas".
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_pas(PageWeb* page, int barre, int pas,
                                                         double ms) {
  const int position = page->monde().positions[static_cast<std::size_t>(std::clamp(barre, 0, 2))];
  return vorlane_page_scroll(
      page, barre, PositionApres(position, static_cast<PasDeBarre>(std::clamp(pas, 0, 7))), ms);
}

// The window given a client area of largeur x hauteur (clamped as the
// runner's resize clamps), as a user resizing the desktop's window gives it
// one: the show lays its views out for it.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_redimensionner(PageWeb* page, int largeur,
                                                                    int hauteur) {
  page->Debut();
  page->Redimensionner(largeur + 2 * FenetreHorsEcran::cadre,
                       hauteur + 2 * FenetreHorsEcran::cadre);
  return page->Fin();
}

// The window in the room the page has for it (PageWeb::Placer): largeur x
// hauteur CSS pixels for its client area, barres of them the menu and status
// bars', densite screen pixels each; plein: the browser's full screen.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_placer(PageWeb* page, int largeur, int hauteur,
                                                            int barres, double densite, int plein) {
  page->Debut();
  page->Placer(largeur, hauteur, barres, densite, plein != 0);
  return page->Fin();
}
// The size the show's window has now becomes its own (a new show, a script).
EMSCRIPTEN_KEEPALIVE void vorlane_page_vouloir(PageWeb* page) {
  page->Vouloir();
}
// How the scene is shown (PageWeb::Affichage): six ints.
EMSCRIPTEN_KEEPALIVE const int* vorlane_page_affichage(PageWeb* page) {
  return page->Affichage();
}
// Reduces a picture of largeur x hauteur 32-bit pixels to largeur_reduite x
// hauteur_reduite as the scene is reduced (for the tests, on the runner's
// pictures).
EMSCRIPTEN_KEEPALIVE void vorlane_page_reduire(const std::uint32_t* source, int largeur,
                                               int hauteur, std::uint32_t* destination,
                                               int largeur_reduite, int hauteur_reduite) {
  Reduction r;
  r.Preparer(largeur, hauteur, largeur_reduite, hauteur_reduite);
  r.Reduire(source, static_cast<std::size_t>(largeur), destination,
            static_cast<std::size_t>(largeur_reduite), {0, 0, largeur_reduite, hauteur_reduite});
}

// The page's clock at ms: the ticks and re-arms that fell due run.
EMSCRIPTEN_KEEPALIVE const RapportPage* vorlane_page_horloge(PageWeb* page, double ms) {
  page->Debut();
  page->Horloge(Temps(ms));
  return page->Fin();
}

// Where the four buttons go in a scene this wide: x, y, width, height each.
EMSCRIPTEN_KEEPALIVE const int* vorlane_page_boutons(PageWeb* page, int largeur) {
  return page->Boutons(largeur);
}

// The scene's pixels as canvas bytes (RGBA), largeur x hauteur: the client
// area, whose top rows the scene shows below the menu bar.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vorlane_page_image(PageWeb* page) {
  return page->Image();
}
// What changed in them at the last call: how many rectangles, then x, y,
// largeur, hauteur of each.
EMSCRIPTEN_KEEPALIVE const int* vorlane_page_modif(PageWeb* page) {
  return page->Modif();
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_largeur(PageWeb* page) {
  return page->raster().Largeur();
}
EMSCRIPTEN_KEEPALIVE int vorlane_page_hauteur(PageWeb* page) {
  return page->raster().Hauteur();
}
// The boxes of the texts in the picture: their number (-1: too many to
// keep), then x, y, largeur, hauteur of each.
EMSCRIPTEN_KEEPALIVE const int* vorlane_page_textes(PageWeb* page) {
  return page->Boites();
}

// The show's state as bits: 1 paused, 2 full screen, 4 one view, 8 axes,
// 16 water jet, 32 volcano, 64 fireworks, 128 tornado; the zoom above 8.
EMSCRIPTEN_KEEPALIVE int vorlane_page_etat(PageWeb* page) {
  const Representation& s = page->representation();
  const Monde& m = s.monde();
  return (s.EnPause() ? 1 : 0) | (s.PleinEcran() ? 2 : 0) | (m.vue_unique ? 4 : 0) |
         (m.axes ? 8 : 0) | (m.anim_jeteau ? 16 : 0) | (m.anim_volcan ? 32 : 0) |
         (m.anim_feux ? 64 : 0) | (m.anim_tornade ? 128 : 0) | (s.Zoom() << 8);
}

// The sound the show made since the last call, as the page plays it
// (SonPage): the samples' address, the frames, 1 while it plays.
EMSCRIPTEN_KEEPALIVE const SonPage::Trames* vorlane_page_son(PageWeb* page) {
  static_assert(offsetof(SonPage::Trames, n) == 4 && offsetof(SonPage::Trames, joue) == 8);
  return &page->Son();
}

// The bytes of the file named nom the show's scripts last wrote (record
// NAME.wav), *taille of them; null when they wrote none by that name.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vorlane_page_fichier(PageWeb* page, const char* nom,
                                                              std::size_t* taille) {
  for (const auto& [n, octets] : page->Fichiers()) {
    if (n == nom) {
      *taille = octets.size();
      return octets.data();
    }
  }
  *taille = 0;
  return nullptr;
}

// The window's controls, keys, status panels and sizes, as JSON.
EMSCRIPTEN_KEEPALIVE const char* vorlane_page_table() {
  static const std::string table = TableDeLaFenetre();
  return table.c_str();
}

// The benchmark's worst tick: set up, then before each tick timed, the state
// set up again; the tick is the driver's alone.
EMSCRIPTEN_KEEPALIVE void vorlane_page_pire_preparer(PageWeb* page) {
  page->PreparerPireTick();
}
EMSCRIPTEN_KEEPALIVE void vorlane_page_pire_restaurer(PageWeb* page) {
  page->RestaurerPireTick();
}
EMSCRIPTEN_KEEPALIVE void vorlane_page_pire_tick(PageWeb* page) {
  page->PireTick();
}
}
