#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

#include "app/TForm1.h"
#include "app/barreetat.h"
#include "app/citer.h"
#include "app/ecriture.h"
#include "app/enregistrement.h"
#include "app/interruption.h"
#include "app/nombre.h"
#include "calcul/ecrire_reel.h"
#include "views/Outils.h"

namespace {

using Erreur = ErreurScript;

std::string Reel(double v) {
  char buf[40];
  const auto fin = EcrireReel(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, fin);
}

// A whole number in min..max, written in decimal with an optional sign.
int EntierBorne(const std::string& mot, long long min, long long max) {
  long long v = 0;
  const std::errc e = LireEntier(mot, v);
  if (e == std::errc::invalid_argument) throw Erreur("not an integer: " + Citer(mot));
  if (e == std::errc::result_out_of_range || v < min || v > max) {
    throw Erreur("number out of range: " + Citer(mot) + " (" + std::to_string(min) + ".." +
                 std::to_string(max) + ")");
  }
  return static_cast<int>(v);
}

class Interprete {
 public:
  Interprete(TForm1& form, std::ostream& out) : form_(form), out_(out) {
    form_.messageHorsEcran = [this](const std::string& titre, const std::string& texte) {
      out_ << "about-title " << titre << "\nabout-text " << texte << '\n';
    };
  }
  ~Interprete() { form_.messageHorsEcran = nullptr; }

  // Runs one command; false when the run must end (Quiter1).
  bool Executer(const std::vector<std::string>& mots);

 private:
  void Mots(const std::vector<std::string>& mots, std::size_t min, std::size_t max) const;
  int Compte(const std::vector<std::string>& mots) const;
  void Press(const std::string& touche);
  void Click(const std::string& nom);
  void Resize(int w, int h);
  void Status();
  void Flags();
  void Origins();
  void Centres();
  void Dump(const std::vector<std::string>& mots);
  void Png(const std::string& fichier);
  void Record(const std::vector<std::string>& mots);
  template <typename Pool>
  void Lignes(const char* nom, const Pool& pool, const std::vector<std::string>& mots);

  TForm1& form_;
  std::ostream& out_;
};

void Interprete::Mots(const std::vector<std::string>& mots, std::size_t min,
                      std::size_t max) const {
  const std::size_t n = mots.size() - 1;
  if (n < min) throw Erreur("missing argument for " + mots[0]);
  if (n > max) throw Erreur("too many arguments for " + mots[0]);
}

int Interprete::Compte(const std::vector<std::string>& mots) const {
  Mots(mots, 0, 1);
  return mots.size() == 2 ? EntierBorne(mots[1], 0, 100'000'000) : 1;
}

bool Interprete::Executer(const std::vector<std::string>& mots) {
  const std::string& c = mots[0];
  if (c == "press") {
    Mots(mots, 1, 1);
    Press(mots[1]);
  } else if (c == "click") {
    Mots(mots, 1, 1);
    if (mots[1] == "Quiter1") {
      Click(mots[1]);
      return false;
    }
    Click(mots[1]);
  } else if (c == "scroll") {
    Mots(mots, 2, 2);
    const auto& b = mots[1];
    if (b != "x" && b != "y" && b != "z") throw Erreur("unknown scroll bar: " + Citer(b));
    // Any int is a position; the bar clamps it to its own range.
    const int v =
        EntierBorne(mots[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const int position = std::clamp(v, -1000, 1000);
    form_.DeplacerBarre(b == "x" ? Barre::x : b == "y" ? Barre::y : Barre::z, position);
  } else if (c == "tick") {
    for (int i = Compte(mots); i > 0; --i) {
      VerifierInterruption();
      form_.Tick();
    }
  } else if (c == "feux") {
    for (int i = Compte(mots); i > 0; --i) {
      VerifierInterruption();
      form_.Timer_feuxTimer();
    }
  } else if (c == "resize") {
    Mots(mots, 2, 2);
    const int w = EntierBorne(mots[1], 0, 1'000'000);
    Resize(w, EntierBorne(mots[2], 0, 1'000'000));
  } else if (c == "status") {
    Mots(mots, 0, 0);
    Status();
  } else if (c == "dump") {
    Mots(mots, 1, 3);
    Dump(mots);
  } else if (c == "centres") {
    Mots(mots, 0, 0);
    Centres();
  } else if (c == "origins") {
    Mots(mots, 0, 0);
    Origins();
  } else if (c == "flags") {
    Mots(mots, 0, 0);
    Flags();
  } else if (c == "png") {
    Mots(mots, 1, 1);
    Png(mots[1]);
  } else if (c == "record") {
    Mots(mots, 2, 2);
    Record(mots);
  } else {
    throw Erreur("unknown command: " + Citer(c));
  }
  return true;
}

void Interprete::Press(const std::string& touche) {
  const ToucheDuSpectacle* t = ToucheNommee(touche);
  if (!t) throw Erreur("unknown key: " + Citer(touche));
  form_.Commander(t->commande);
}

// What click reaches: the four buttons, then the menu items in the menus'
// order (a menu's own name opens nothing off screen; clicking it does nothing).
constexpr const char* controles[] = {
    "bt_jeteau",         "bt_volcan",
    "bt_feux",           "bt_tornade",
    "Animations1",       "Quiter1",
    "Jetdeau1",          "Jetdeau_menu",
    "Volcan_menu",       "Feuxdartifice_menu",
    "tornade_menu",      "Afficher1",
    "ChoixdesVues_menu", "vue3d_seule_menu",
    "Vues2D_menu",       "Afficherlesaxes_menu",
    "Apropos_menu",
};

void Interprete::Click(const std::string& nom) {
  if (std::find(std::begin(controles), std::end(controles), nom) == std::end(controles)) {
    std::string noms;
    for (const char* c : controles) noms += std::string(noms.empty() ? "" : " ") + c;
    throw Erreur("unknown control: " + Citer(nom) + " (one of " + noms + ")");
  }
  const QString n = QString::fromStdString(nom);
  if (auto* bouton = form_.findChild<QAbstractButton*>(n)) {
    bouton->click();
  } else {
    form_.findChild<QAction*>(n)->trigger();
  }
}

void Interprete::Resize(int w, int h) {
  const QSize avant = form_.frameGeometry().size();
  form_.TailleExterieure(w, h);
  QApplication::processEvents();
  // Giving the window the size it already has still runs its handler.
  if (form_.frameGeometry().size() == avant) form_.FormResize();
}

void Interprete::Status() {
  for (int i = 0; i < Panneaux::nombre; ++i) {
    out_ << "panel " << i << ' ' << form_.barreEtat()->Texte(i).toStdString() << '\n';
  }
}

void Interprete::Flags() {
  const Monde& p = form_.monde();
  out_ << "flags anim_jeteau=" << p.anim_jeteau << " anim_volcan=" << p.anim_volcan
       << " anim_feux=" << p.anim_feux << " anim_tornade=" << p.anim_tornade << '\n';
}

void Interprete::Origins() {
  const Monde& m = form_.monde();
  const std::pair<const char*, const Origine*> origines[] = {
      {"origine_3D", &m.origine_3D},
      {"origine_XY", &m.origine_XY},
      {"origine_XZ", &m.origine_XZ},
      {"origine_YZ", &m.origine_YZ},
  };
  for (const auto& [nom, o] : origines) {
    out_ << nom << ' ' << o->x << ' ' << o->y << ' ' << o->z << '\n';
  }
}

void Interprete::Centres() {
  const Centre& centre_boule = form_.monde().centre_boule;
  const Centre& centre_saule = form_.monde().centre_saule;
  out_ << "centre_boule " << Reel(centre_boule.x) << ' ' << Reel(centre_boule.y) << ' '
       << Reel(centre_boule.z) << '\n';
  out_ << "centre_saule " << Reel(centre_saule.x) << ' ' << Reel(centre_saule.y) << ' '
       << Reel(centre_saule.z) << '\n';
}

template <typename Pool>
void Interprete::Lignes(const char* nom, const Pool& pool, const std::vector<std::string>& mots) {
  const int n = static_cast<int>(pool.size());
  if (n == 0) throw Erreur(std::string("empty pool: ") + nom);
  const int premier = mots.size() > 2 ? EntierBorne(mots[2], 0, n - 1) : 0;
  const int dernier =
      mots.size() > 3 ? EntierBorne(mots[3], premier, n - 1) : (mots.size() > 2 ? premier : n - 1);
  std::string ligne;
  for (int i = premier; i <= dernier; ++i) {
    const Cparticule& p = pool[i];
    ligne = nom;
    ligne += ' ' + std::to_string(i) + ' ' + std::string(p.etat) + ' ' +
             std::to_string(p.compteur) + ' ' + std::to_string(p.taille) + ' ' +
             std::to_string(p.rouge) + ' ' + std::to_string(p.vert) + ' ' + std::to_string(p.bleu);
    for (double v : {p.x, p.y, p.z, p.vx, p.vy, p.vz, p.ax, p.ay, p.az}) ligne += ' ' + Reel(v);
    out_ << ligne << '\n';
  }
}

void Interprete::Dump(const std::vector<std::string>& mots) {
  const Monde& p = form_.monde();
  const std::string& pool = mots[1];
  if (pool == "tab_jeteau") {
    Lignes("tab_jeteau", p.tab_jeteau, mots);
  } else if (pool == "tab_volcan") {
    Lignes("tab_volcan", p.tab_volcan, mots);
  } else if (pool == "tab_boule") {
    Lignes("tab_boule", p.tab_boule, mots);
  } else if (pool == "tab_saule") {
    Lignes("tab_saule", p.tab_saule, mots);
  } else if (pool == "tab_tornade") {
    Lignes("tab_tornade", p.tab_tornade, mots);
  } else {
    throw Erreur("unknown pool: " + Citer(pool));
  }
}

void Interprete::Png(const std::string& fichier) {
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  form_.grab().toImage().save(&tampon, "PNG");
  try {
    Ecriture ecriture(fichier);
    ecriture.Ecrire(png.constData(), static_cast<std::size_t>(png.size()));
    ecriture.Terminer();
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write " + Citer(fichier) + ": " + e.what());
  }
}

// Ten minutes of show at most.
constexpr int images_max = 12'000;

void Interprete::Record(const std::vector<std::string>& mots) {
  const std::string& fichier = mots[1];
  const auto format = Enregistrement::FormatDuNom(fichier);
  if (!format) throw Erreur("unknown recording format: " + Citer(fichier) + " (.webp or .gif)");
  const int n = EntierBorne(mots[2], 1, images_max);
  try {
    Enregistrement enregistrement(fichier, *format);
    for (int i = 0; i < n; ++i) {
      VerifierInterruption();
      form_.Tick();
      // The frame is what png would write.
      enregistrement.Ajouter(form_.grab().toImage());
    }
    enregistrement.Terminer();
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write " + Citer(fichier) + ": " + e.what());
  }
}

bool Blanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// For a message: the word that starts at debut, up to the first blank from i.
std::string_view Mot(std::string_view ligne, std::size_t debut, std::size_t i) {
  std::size_t fin = i;
  while (fin < ligne.size() && !Blanc(ligne[fin])) ++fin;
  return ligne.substr(debut, fin - debut);
}

int Derouler(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err,
             const SourceScript* source) {
  Interprete interprete(form, out);
  std::string ligne;
  int numero = 1;
  for (; std::getline(script, ligne); ++numero) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // Some editors begin a UTF-8 file with a byte-order mark.
    if (numero == 1 && ligne.starts_with("\xef\xbb\xbf")) ligne.erase(0, 3);
    try {
      const auto mots = DecouperLigne(ligne);
      if (mots.empty()) continue;
      const PendantUneCommande commande;
      if (!interprete.Executer(mots)) break;
    } catch (const Erreur& e) {
      out.flush();
      err << "vorlane-headless: line " << numero << ": " << e.what() << '\n';
      return 2;
    } catch (const Interruption&) {
    }
    // A program driving the runner through a pipe reads each answer at once.
    out.flush();
    if (!out) return 1;
    if (const int signal = SignalRecu()) return 128 + signal;
  }
  out.flush();
  if (source && source->erreur() != 0) {
    err << "vorlane-headless: line " << numero << ": " << source->Message() << '\n';
    return 2;
  }
  if (!out) return 1;
  if (script.bad()) {
    err << "vorlane-headless: line " << numero << ": cannot read the script\n";
    return 2;
  }
  return 0;
}

}  // namespace

std::vector<std::string> DecouperLigne(std::string_view ligne) {
  std::vector<std::string> mots;
  std::size_t i = 0;
  for (;;) {
    while (i < ligne.size() && Blanc(ligne[i])) ++i;
    if (i == ligne.size() || ligne[i] == '#') return mots;
    const std::size_t debut = i;
    if (ligne[i] == '"') {
      const std::size_t fin = ligne.find('"', i + 1);
      if (fin == std::string_view::npos) {
        throw Erreur("unterminated double quote: " + Citer(ligne.substr(debut)));
      }
      mots.emplace_back(ligne.substr(debut + 1, fin - debut - 1));
      i = fin + 1;
    } else {
      while (i < ligne.size() && !Blanc(ligne[i]) && ligne[i] != '#' && ligne[i] != '"') ++i;
      mots.emplace_back(ligne.substr(debut, i - debut));
    }
    // Only a blank or a comment ends a word: a quote inside a word, or a
    // quoted word glued to the next one, is refused.
    if (i < ligne.size() && !Blanc(ligne[i]) && ligne[i] != '#') {
      throw Erreur("misplaced double quote: " + Citer(Mot(ligne, debut, i)));
    }
  }
}

SourceScript::SourceScript(const std::optional<std::string>& nom)
    : nom_(nom.value_or("standard input")) {
  if (nom) {
    fd_ = open(nom->c_str(), O_RDONLY | O_CLOEXEC);
  } else if (fcntl(0, F_GETFD) < 0) {
    // Closed: refused now, or the next file the program opens would take its
    // number and be read as the script.
    fd_ = -1;
  }
  struct stat etat;
  if (fd_ < 0) {
    erreur_ = errno;
  } else if (fstat(fd_, &etat) != 0) {
    erreur_ = errno;
  } else if (S_ISDIR(etat.st_mode)) {
    erreur_ = EISDIR;
  }
}

SourceScript::~SourceScript() {
  if (fd_ > 0) close(fd_);
}

std::string SourceScript::Message() const {
  return "cannot read " + Citer(nom_) + ": " + std::strerror(erreur_);
}

SourceScript::int_type SourceScript::underflow() {
  if (erreur_ != 0) return traits_type::eof();
  ssize_t n = 0;
  do {
    n = read(fd_, tampon_, sizeof tampon_);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    if (n < 0) erreur_ = errno;
    return traits_type::eof();
  }
  setg(tampon_, tampon_, tampon_ + n);
  return traits_type::to_int_type(tampon_[0]);
}

int ExecuterScript(TForm1& form, SourceScript& script, std::ostream& out, std::ostream& err) {
  std::istream flux(&script);
  return Derouler(form, flux, out, err, &script);
}

int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err) {
  return Derouler(form, script, out, err, nullptr);
}
