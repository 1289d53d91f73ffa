#include "app/script.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/TForm1.h"
#include "app/barreetat.h"
#include "app/citer.h"
#include "app/enregistrement.h"
#include "calcul/ecrire_reel.h"
#include "views/Outils.h"

namespace {

struct Erreur : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Reel(double v) {
  char buf[40];
  const auto fin = EcrireReel(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, fin);
}

// A whole number in min..max, written in decimal with an optional sign.
int EntierBorne(const std::string& mot, long long min, long long max) {
  long long v = 0;
  const char* debut = mot.data();
  const char* fin = mot.data() + mot.size();
  if (!mot.empty() && mot[0] == '+' && mot.size() > 1 && mot[1] != '-') ++debut;
  const auto [p, e] = std::from_chars(debut, fin, v);
  if (p != fin || debut == fin || (e != std::errc() && e != std::errc::result_out_of_range)) {
    throw Erreur("not an integer: " + Citer(mot));
  }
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
    for (int i = Compte(mots); i > 0; --i) form_.Timer1Timer();
  } else if (c == "feux") {
    for (int i = Compte(mots); i > 0; --i) form_.Timer_feuxTimer();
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
  static const std::pair<const char*, int> touches[] = {
      {"F1", Qt::Key_F1}, {"F2", Qt::Key_F2},   {"F3", Qt::Key_F3},   {"F4", Qt::Key_F4},
      {"F9", Qt::Key_F9}, {"F10", Qt::Key_F10}, {"F11", Qt::Key_F11},
  };
  for (const auto& [nom, code] : touches) {
    if (touche == nom) {
      form_.ActionDuRaccourci(QKeySequence(code))->trigger();
      return;
    }
  }
  throw Erreur("unknown key: " + Citer(touche));
}

void Interprete::Click(const std::string& nom) {
  const QString n = QString::fromStdString(nom);
  if (auto* bouton = form_.findChild<QAbstractButton*>(n); bouton && n.startsWith("bt_")) {
    bouton->click();
  } else if (auto* action = form_.findChild<QAction*>(n)) {
    action->trigger();
  } else {
    throw Erreur("unknown control: " + Citer(nom));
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
  // Written by hand so that a full disk is reported too, not only a bad path.
  std::FILE* f = std::fopen(fichier.c_str(), "wb");
  if (!f) throw Erreur("cannot write PNG: " + Citer(fichier) + ": " + std::strerror(errno));
  const auto taille = static_cast<std::size_t>(png.size());
  int erreur = std::fwrite(png.constData(), 1, taille, f) == taille ? 0 : errno;
  if (std::fclose(f) != 0 && erreur == 0) erreur = errno;
  if (erreur != 0)
    throw Erreur("cannot write PNG: " + Citer(fichier) + ": " + std::strerror(erreur));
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
      form_.Timer1Timer();
      // The frame is what png would write.
      enregistrement.Ajouter(form_.grab().toImage());
    }
    enregistrement.Terminer();
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write recording: " + Citer(fichier) + ": " + e.what());
  }
}

std::vector<std::string> Decouper(const std::string& ligne) {
  std::vector<std::string> mots;
  std::istringstream flux(ligne);
  for (std::string mot; flux >> mot;) mots.push_back(mot);
  return mots;
}

}  // namespace

int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err) {
  Interprete interprete(form, out);
  std::string ligne;
  int numero = 1;
  for (; std::getline(script, ligne); ++numero) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const auto mots = Decouper(ligne);
    if (mots.empty() || mots[0][0] == '#') continue;
    try {
      if (!interprete.Executer(mots)) break;
    } catch (const Erreur& e) {
      out.flush();
      err << "vorlane-headless: line " << numero << ": " << e.what() << '\n';
      return 2;
    }
    // A program driving the runner through a pipe reads each answer at once.
    out.flush();
  }
  out.flush();
  if (script.bad()) {
    err << "vorlane-headless: line " << numero << ": cannot read the script\n";
    return 2;
  }
  return 0;
}
