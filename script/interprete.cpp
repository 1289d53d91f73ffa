/*
 * Reads a script line by line and carries out its commands on a HoteScript, writing the answers to
 * out. ExecuterScript holds the loop: it has each line cut into words, then Interprete picks the
 * command by its first word. Commands unknown here are offered to the host's Autre before being
 * refused. A wrong word or argument throws ErreurScript, which the loop turns into a numbered
 * error line and status 2.
 */
#include "script/interprete.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "calcul/ecrire_reel.h"
#include "script/citer.h"
#include "script/nombre.h"
#include "son/wav.h"
#include "views/Outils.h"

namespace {

using Erreur = ErreurScript;

std::string Reel(double v) {
  char buf[40];
  // The text is taken as a range up to the returned end, so no terminating null is needed.
  const auto fin = EcrireReel(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, fin);
}

class Interprete {
 public:
  Interprete(HoteScript& hote, std::ostream& out) : hote_(hote), out_(out) {}

  // Runs one command; false when the run must end (Quiter1).
  bool Executer(const std::vector<std::string>& mots);

 private:
  int Compte(const std::vector<std::string>& mots) const;
  bool Click(const std::string& nom);
  void Status();
  void Flags();
  void Origins();
  void Centres();
  void Dump(const std::vector<std::string>& mots);
  void RecordSon(const std::string& fichier, int ticks);
  template <typename Pool>
  void Lignes(const char* nom, const Pool& pool, const std::vector<std::string>& mots);

  HoteScript& hote_;
  std::ostream& out_;
};

// The repeat count for tick and feux: 1 when left out, while an explicit 0 runs nothing.
int Interprete::Compte(const std::vector<std::string>& mots) const {
  CompterMots(mots, 0, 1);
  return mots.size() == 2 ? EntierBorne(mots[1], 0, 100'000'000) : 1;
}

// Needs at least one word; ExecuterScript skips lines that have none.
bool Interprete::Executer(const std::vector<std::string>& mots) {
  const std::string& c = mots[0];
  if (c == "press") {
    CompterMots(mots, 1, 1);
    const ToucheDuSpectacle* t = ToucheNommee(mots[1]);
    if (!t) throw Erreur("unknown key: " + Citer(mots[1]));
    hote_.Commander(t->commande);
  } else if (c == "click") {
    CompterMots(mots, 1, 1);
    return Click(mots[1]);
  } else if (c == "scroll") {
    CompterMots(mots, 2, 2);
    const auto& b = mots[1];
    if (b != "x" && b != "y" && b != "z") throw Erreur("unknown scroll bar: " + Citer(b));
    // Any int is a position; the bar clamps it to its own range.
    const int v =
        EntierBorne(mots[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    hote_.Scroll(b == "x" ? Barre::x : b == "y" ? Barre::y : Barre::z, v);
  } else if (c == "tick") {
    for (int i = Compte(mots); i > 0; --i) {
      hote_.Pas();
      hote_.Tick();
    }
  } else if (c == "feux") {
    for (int i = Compte(mots); i > 0; --i) {
      hote_.Pas();
      hote_.Feux();
    }
  } else if (c == "resize") {
    CompterMots(mots, 2, 2);
    // Read in its own statement because the order in which arguments are evaluated is not fixed:
    // with both sizes wrong, the width is the one reported.
    const int w = EntierBorne(mots[1], 0, 1'000'000);
    hote_.Redimensionner(w, EntierBorne(mots[2], 0, 1'000'000));
  } else if (c == "status") {
    CompterMots(mots, 0, 0);
    Status();
  } else if (c == "dump") {
    CompterMots(mots, 1, 3);
    Dump(mots);
  } else if (c == "centres") {
    CompterMots(mots, 0, 0);
    Centres();
  } else if (c == "origins") {
    CompterMots(mots, 0, 0);
    Origins();
  } else if (c == "flags") {
    CompterMots(mots, 0, 0);
    Flags();
  } else if (c == "record") {
    CompterMots(mots, 2, 2);
    // Names that wav::Nomme accepts are recorded here; for others the host may know a format of
    // its own.
    if (wav::Nomme(mots[1])) {
      RecordSon(mots[1], EntierBorne(mots[2], 1, ticks_enregistres_max));
    } else if (!hote_.Autre(mots)) {
      throw Erreur("unknown recording format: " + Citer(mots[1]) + " (.wav)");
    }
  } else if (!hote_.Autre(mots)) {
    throw Erreur("unknown command: " + Citer(c));
  }
  return true;
}

bool Interprete::Click(const std::string& nom) {
  const Controle* controle = ControleNomme(nom);
  // A control that exists but cannot be clicked is refused like an unknown one, and the message
  // lists those that can be.
  if (!controle || !Cliquable(*controle)) {
    std::string noms;
    for (const Controle& c : controles) {
      if (!Cliquable(c)) continue;
      if (!noms.empty()) noms += ' ';
      noms += c.nom;
    }
    throw Erreur("unknown control: " + Citer(nom) + " (one of " + noms + ")");
  }
  hote_.Cliquer(*controle);
  // Quiter1 ends the run.
  return controle->commande != Commande::quitter;
}

// The sound of the next ticks, made from the world as it stands (afresh,
// whether the sound was on or not: the file is the same); a tick the paused
// show does not run is silence. The sound is left as it was.
void Interprete::RecordSon(const std::string& fichier, int ticks) {
  Representation& show = hote_.spectacle();
  struct Son {
    explicit Son(Representation& r) : show(r), avant(r.SonActif()) {
      show.SetSon(false);
      show.SetSon(true);
    }
    // Runs on an exception too, so a failed recording also puts the sound setting back.
    ~Son() { show.SetSon(avant); }
    Representation& show;
    bool avant;
  } son(show);
  constexpr int trames = Synthetiseur::trames_par_tick;
  // Each frame holds two samples, hence twice trames here; octets then takes two bytes per sample.
  std::array<std::int16_t, 2 * trames> tick;
  std::array<std::uint8_t, 2 * tick.size()> octets;
  const auto total = static_cast<std::uint32_t>(ticks) * trames;
  try {
    // The header gives the total length before any sound is made, so each tick below must write
    // exactly trames frames, however few LireSon delivers.
    const auto entete = wav::Entete(total);
    const std::unique_ptr<FichierScript> f =
        hote_.Creer(fichier, entete.size() + std::size_t{total} * wav::octets_par_trame);
    f->Ecrire(entete.data(), entete.size());
    for (int i = 0; i < ticks; ++i) {
      hote_.Pas();
      hote_.Tick();
      const std::size_t faites = show.LireSon(tick.data(), trames);
      // LireSon counts frames, not samples, so the part to silence starts at 2 * faites. When it
      // returns 0, the whole tick becomes zeros instead of repeating the previous one.
      std::fill(tick.begin() + static_cast<std::ptrdiff_t>(2 * faites), tick.end(), 0);
      wav::Octets(tick.data(), tick.size(), octets.data());
      f->Ecrire(octets.data(), octets.size());
    }
    // Reached only when each tick has been written; an error on the way leaves the file
    // unfinished.
    f->Terminer();
  } catch (const Erreur&) {
    // A script error keeps its own message instead of being reworded as a write failure.
    throw;
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write " + Citer(fichier) + ": " + e.what());
  }
}

void Interprete::Status() {
  // The status bar's texts, numbers in the C locale's form.
  const Panneaux& panneaux = hote_.monde().panneaux;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    out_ << "panel " << i << ' ' << panneaux.Texte(i, '.') << '\n';
  }
}

void Interprete::Flags() {
  const Monde& p = hote_.monde();
  out_ << "flags anim_jeteau=" << p.anim_jeteau << " anim_volcan=" << p.anim_volcan
       << " anim_feux=" << p.anim_feux << " anim_tornade=" << p.anim_tornade << '\n';
}

void Interprete::Origins() {
  const Monde& m = hote_.monde();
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
  const Centre& centre_boule = hote_.monde().centre_boule;
  const Centre& centre_saule = hote_.monde().centre_saule;
  out_ << "centre_boule " << Reel(centre_boule.x) << ' ' << Reel(centre_boule.y) << ' '
       << Reel(centre_boule.z) << '\n';
  out_ << "centre_saule " << Reel(centre_saule.x) << ' ' << Reel(centre_saule.y) << ' '
       << Reel(centre_saule.z) << '\n';
}

// Each pool has its own particle type, hence the template; the fields printed are those of the
// common base Cparticule.
template <typename Pool>
void Interprete::Lignes(const char* nom, const Pool& pool, const std::vector<std::string>& mots) {
  const int n = static_cast<int>(pool.size());
  // Without this check the index bounds below would be 0..-1.
  if (n == 0) throw Erreur(std::string("empty pool: ") + nom);
  const int premier = mots.size() > 2 ? EntierBorne(mots[2], 0, n - 1) : 0;
  // With no index the whole pool is printed, with one just that particle, with two the range, both
  // ends included: "dump tab_boule 5" prints particle 5, "dump tab_boule 5 8" prints 5 to 8. The
  // last index may not come before the first.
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
  const Monde& p = hote_.monde();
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

// The blanks of isspace in the C locale, compared directly so that neither the current locale nor
// a negative char matters.
bool Blanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// For a message: the word that starts at debut, up to the first blank from i.
std::string_view Mot(std::string_view ligne, std::size_t debut, std::size_t i) {
  std::size_t fin = i;
  while (fin < ligne.size() && !Blanc(ligne[fin])) ++fin;
  return ligne.substr(debut, fin - debut);
}

// The front end's hooks around one command, whatever way it ends.
class PendantLaCommande {
 public:
  explicit PendantLaCommande(HoteScript& hote) : hote_(hote) { hote_.DebutCommande(); }
  ~PendantLaCommande() { hote_.FinCommande(); }
  // A copy would call FinCommande a second time for the same command.
  PendantLaCommande(const PendantLaCommande&) = delete;
  PendantLaCommande& operator=(const PendantLaCommande&) = delete;

 private:
  HoteScript& hote_;
};

}  // namespace

// Bounds the words after the command name. mots must not be empty, or the subtraction wraps
// around.
void CompterMots(const std::vector<std::string>& mots, std::size_t min, std::size_t max) {
  const std::size_t n = mots.size() - 1;
  if (n < min) throw Erreur("missing argument for " + mots[0]);
  if (n > max) throw Erreur("too many arguments for " + mots[0]);
}

// A number too big for long long gets the same message as one outside min..max. Both bounds must
// fit in an int, since the final cast does not check.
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

// Cuts a line at blanks and stops at a # outside quotes: "scroll x -5 # left" gives three words.
// Double quotes keep blanks and # inside a word, and an empty pair gives an empty word. A line
// with nothing but blanks or a comment gives no words.
std::vector<std::string> DecouperLigne(std::string_view ligne) {
  std::vector<std::string> mots;
  std::size_t i = 0;
  for (;;) {
    while (i < ligne.size() && Blanc(ligne[i])) ++i;
    if (i == ligne.size() || ligne[i] == '#') return mots;
    const std::size_t debut = i;
    if (ligne[i] == '"') {
      // There are no escapes inside quotes: the next quote closes the word, so a word cannot
      // contain one.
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

void HoteScript::Annoncer(std::string_view titre, std::string_view texte) {
  // sortie_ is set only while ExecuterScript runs; outside it the text is dropped.
  if (sortie_) *sortie_ << "about-title " << titre << "\nabout-text " << texte << '\n';
}

// Returns 0 at the end of the script or on a quit, 1 when out fails, 2 on a script or reading
// error, or the host's own nonzero status.
int ExecuterScript(HoteScript& hote, std::istream& script, std::ostream& out, std::ostream& err,
                   int premiere) {
  // The About box writes to out while the script runs.
  struct Sortie {
    HoteScript& hote;
    // Clears the pointer on each way out, so the host does not keep the address of a stream that
    // may be gone.
    ~Sortie() { hote.sortie_ = nullptr; }
  } sortie{hote};
  hote.sortie_ = &out;
  Interprete interprete(hote, out);
  std::string ligne;
  int numero = premiere;
  for (; std::getline(script, ligne); ++numero) {
    // getline removes only the line feed, so a line ending in CR LF still has its carriage return.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // Some editors begin a UTF-8 file with a byte-order mark.
    if (numero == 1 && ligne.starts_with("\xef\xbb\xbf")) ligne.erase(0, 3);
    try {
      const auto mots = DecouperLigne(ligne);
      // Skipped lines still count in numero, so messages match the script's own numbering.
      if (mots.empty()) continue;
      const PendantLaCommande commande(hote);
      // A quit leaves the loop with FinCommande already called, and still goes through the checks
      // after it.
      if (!interprete.Executer(mots)) break;
    } catch (const Erreur& e) {
      // Sends the output out first, so that the error line follows it when both reach the same
      // terminal.
      out.flush();
      err << "vorlane-headless: line " << numero << ": " << e.what() << '\n';
      return 2;
    } catch (const ArretScript&) {
    }
    // A program driving the runner through a pipe reads each answer at once.
    out.flush();
    if (!out) return 1;
    // A command cut short by ArretScript comes here too: a nonzero status ends the run, 0 goes on
    // to the next line.
    if (const int statut = hote.Statut()) return statut;
  }
  out.flush();
  if (const std::string erreur = hote.ErreurDeLecture(); !erreur.empty()) {
    err << "vorlane-headless: line " << numero << ": " << erreur << '\n';
    return 2;
  }
  if (!out) return 1;
  // An ordinary end of input does not set badbit, so only a real read failure is reported here.
  if (script.bad()) {
    err << "vorlane-headless: line " << numero << ": cannot read the script\n";
    return 2;
  }
  return 0;
}
