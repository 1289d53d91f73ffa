/*
 * Turns the arguments of either program into a LigneDeCommande. AnalyserLigneDeCommande makes one
 * Analyse, whose Resultat walks argv once and hands each argument to Option or Operande; i_ is
 * shared, since Option moves it on past a value given as the next argument. Most settings go
 * straight into r_.options, but the start state gathers in a Depart, which becomes key commands
 * only after the walk, so their order does not follow the line's. Setting r_.fin, for help,
 * version or an error, ends the walk.
 */
#include "script/options.h"

#include <algorithm>
#include <string_view>

#include "script/citer.h"
#include "script/nombre.h"

#ifndef VORLANE_VERSION
// Must be a string literal, since --version joins it to the literals beside it.
#define VORLANE_VERSION "unknown"
#endif

namespace {

// Shared by both programs' help. The values and limits named here repeat the tables below and the
// tests in Option, and must change with them.
constexpr char aide_depart[] =
    "      --animation NAME  start with this animation: jet, volcano, fireworks or\n"
    "                   tornado (default none: the axes alone)\n"
    "      --views N    1 (the 3D view alone, the default) or 4 (3D, XY, XZ, YZ)\n"
    "      --no-axes    hide the axes\n"
    "      --zoom N     show the scene N times larger, 1 to 4 (default 1)\n"
    "      --speed S    1/4, 1/2, 1, 2 or 4 times the normal speed (default 1)\n"
    "      --paused     start paused\n"
    "      --cycle SECONDS  change the show by itself every SECONDS seconds of show\n"
    "                   time, 1 to 86400 (default: never): water jet, volcano,\n"
    "                   fireworks and tornado in one view, then in four views, then\n"
    "                   again, each as its keys would start it\n";

constexpr char aide_bureau[] =
    "      --full-screen  start full screen, the scene alone\n"
    "      --root       draw the scene alone into the screensaver's window (named\n"
    "                   by XSCREENSAVER_WINDOW), or else into the root window (X11)\n"
    "      --window-id ID  draw the scene alone into the X11 window ID (decimal or\n"
    "                   0x hexadecimal); end when it goes away\n"
    "      --sound      play the show's sound (default: silent; M turns it on or\n"
    "                   off)\n";

constexpr char aide_commune[] =
    "      --seed N     start the random generator at N (0 to 4294967295;\n"
    "                   default 0): the same N gives the same show\n"
    "      --help       display this help and exit\n"
    "      --version    output version information and exit\n"
    "\n"
    "Options act in the order given: --help and --version end the line there.\n"
    "The start options act as their keys would, pressed before the first tick\n"
    "in this order: animation, views, axes, zoom, speed, full screen, pause,\n"
    "sound.\n";

std::string Aide(Programme programme) {
  std::string aide;
  if (programme == Programme::vorlane) {
    aide =
        "Usage: vorlane [OPTION]...\n"
        "Animates four particle effects (a water jet, a volcano, fireworks and a\n"
        "tornado) in a simulated 3D space, drawn dot by dot on a black window.\n"
        "\n";
    aide += aide_depart;
    aide += aide_bureau;
  } else {
    aide =
        "Usage: vorlane-headless [OPTION]... [SCRIPT]\n"
        "Builds Vorlane's main window off screen and drives it from the commands of\n"
        "SCRIPT, or of standard input when SCRIPT is absent or -.\n"
        "\n";
    aide += aide_depart;
  }
  aide += aide_commune;
  aide += programme == Programme::vorlane ? "\nKeys of the show:\n"
                                          : "\nKeys of the show (the script's press KEY):\n";
  for (const ToucheDuSpectacle& t : touches_du_spectacle) {
    std::string ligne = "  " + std::string(t.nom);
    // The key's description starts after 11 characters, or one blank after a longer name: two
    // blanks and a 9-letter name already make 11, so the line grows to 12.
    ligne.resize(std::max<std::size_t>(ligne.size() + 1, 11), ' ');
    aide += ligne + std::string(t.aide) + '\n';
  }
  if (programme == Programme::headless) {
    aide +=
        "\n"
        "Exit status: 0 when the script ran to its end, 1 when standard output\n"
        "could not be written, 2 on a bad command line or at the first line of the\n"
        "script that is malformed or cannot write its file; ended by a signal\n"
        "(SIGTERM, SIGINT, SIGHUP), it leaves no file half-written.\n";
  }
  return aide;
}

std::string_view Nom(Programme programme) {
  return programme == Programme::vorlane ? "vorlane" : "vorlane-headless";
}

// Read as the scripts read their numbers: "+5" and "-0" are numbers too.
bool Graine(std::string_view texte, std::uint32_t& graine) {
  long long v = 0;
  // The range is tested on the wider type, before the cast could wrap 4294967296 to 0; graine is
  // left alone on failure.
  if (LireEntier(texte, v) != std::errc() || v < 0 || v > 4294967295) return false;
  graine = static_cast<std::uint32_t>(v);
  return true;
}

// A window's ID, in decimal or in hexadecimal after 0x (as X11's tools print
// them); the protocol's IDs fit in 29 bits, and 0 is no window.
bool IdDeFenetre(std::string_view texte, std::uint32_t& id) {
  // "0x" alone is not taken as hexadecimal, and then fails as decimal at the x.
  const bool hexa = texte.size() > 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X');
  const std::string_view chiffres = hexa ? texte.substr(2) : texte;
  // Ten digits at most keep v from overflowing: ten hexadecimal ones fill 40 bits of its 64.
  // Leading zeros count towards the ten.
  if (chiffres.empty() || chiffres.size() > 10) return false;
  std::uint64_t v = 0;
  for (const char c : chiffres) {
    int chiffre = -1;
    if (c >= '0' && c <= '9') chiffre = c - '0';
    if (hexa && c >= 'a' && c <= 'f') chiffre = c - 'a' + 10;
    if (hexa && c >= 'A' && c <= 'F') chiffre = c - 'A' + 10;
    if (chiffre < 0) return false;
    v = v * (hexa ? 16 : 10) + static_cast<std::uint64_t>(chiffre);
  }
  if (v == 0 || v > 0x1fffffff) return false;
  id = static_cast<std::uint32_t>(v);
  return true;
}

// A value an option accepts, and what it stands for (the name held in the
// table itself: the tables are then read-only data with nothing to relocate).
struct ValeurPermise {
  // The longest name, fireworks, takes 9 characters and its final null: exactly 10.
  char nom[10];
  int valeur;
};

// The empty entry closes the table: Choisir gets no length and stops at a name of no characters.
constexpr ValeurPermise animations[] = {{"jet", static_cast<int>(Commande::jet_d_eau)},
                                        {"volcano", static_cast<int>(Commande::volcan)},
                                        {"fireworks", static_cast<int>(Commande::feux)},
                                        {"tornado", static_cast<int>(Commande::tornade)},
                                        {}};
constexpr ValeurPermise vues[] = {{"1", 1}, {"4", 4}, {}};
constexpr ValeurPermise zooms[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {}};
// The value is a power of two, 2^-2 to 2^2, and its size is how many speed keys Touches presses:
// "1/4" gives moins_vite twice.
constexpr ValeurPermise vitesses[] = {{"1/4", -2}, {"1/2", -1}, {"1", 0}, {"2", 1}, {"4", 2}, {}};

// The values of an option that takes one from a list, or null.
const ValeurPermise* Valeurs(std::string_view nom) {
  if (nom == "--animation") return animations;
  if (nom == "--views") return vues;
  if (nom == "--zoom") return zooms;
  if (nom == "--speed") return vitesses;
  return nullptr;
}

// Reached only with a name Valeurs knows, so what is left at the end is --speed.
std::string_view Permises(std::string_view nom) {
  if (nom == "--animation") return "jet, volcano, fireworks or tornado";
  if (nom == "--views") return "1 or 4";
  if (nom == "--zoom") return "1, 2, 3 or 4";
  return "1/4, 1/2, 1, 2 or 4";
}

// The start state as the options set it; the last of an option counts.
struct Depart {
  std::optional<Commande> animation;
  // Optional, unlike zoom and vitesse, because --views 1 still presses a key, while zoom 1 and
  // speed 0 press none.
  std::optional<int> vues;
  bool sans_axes = false;
  int zoom = 1;
  int vitesse = 0;
  bool plein_ecran = false;
  bool pause = false;
  bool son = false;

  // The keys that make it, in the documented order.
  std::vector<Commande> Touches() const;
};

// Good for one call of Resultat, as nothing resets i_, r_ or depart_. It keeps argv by pointer, so
// the arguments must outlive it.
class Analyse {
 public:
  Analyse(Programme programme, int argc, const char* const* argv)
      : programme_(programme), argc_(argc), argv_(argv) {}

  LigneDeCommande Resultat();

 private:
  void Option(std::string_view argument);
  bool Choisir(std::string_view nom, std::string_view valeur, const ValeurPermise* valeurs);
  void Operande(std::string_view argument);
  // Copies sortie, so a caller may pass a temporary string.
  void Fin(int statut, std::string_view sortie) {
    r_.fin = statut;
    r_.sortie = sortie;
  }
  void Erreur(const std::string& message) {
    r_.fin = 2;
    r_.erreur = std::string(Nom(programme_)) + ": " + message + " (see " +
                std::string(Nom(programme_)) + " --help)\n";
  }

  Programme programme_;
  int argc_;
  const char* const* argv_;
  int i_ = 1;
  LigneDeCommande r_;
  Depart depart_;
};

LigneDeCommande Analyse::Resultat() {
  bool options_finies = false;
  // The first error or --help wins: "--help --bogus" prints the help, "--bogus --help" ends with
  // status 2.
  for (; i_ < argc_ && !r_.fin; ++i_) {
    const std::string_view argument = argv_[i_];
    // Only the first -- is a separator; a later one is an operand, as is whatever starts with a
    // dash after it. A lone - is too short for an option and goes to Operande.
    if (!options_finies && argument == "--") {
      options_finies = true;
    } else if (!options_finies && argument.size() > 1 && argument.front() == '-') {
      Option(argument);
    } else {
      Operande(argument);
    }
  }
  r_.options.depart = depart_.Touches();
  return r_;
}

void Analyse::Option(std::string_view argument) {
  // Splits at the first =, so a value may hold others. Without one, egal is npos and substr takes
  // the whole argument.
  const auto egal = argument.find('=');
  const std::string_view nom = argument.substr(0, egal);
  const bool valeur_jointe = egal != std::string_view::npos;
  if (nom == "--help" || nom == "--version") {
    if (valeur_jointe) return Erreur("option " + std::string(nom) + " takes no value");
    if (nom == "--help") {
      return Fin(0, Aide(programme_));
    }
    return Fin(0, std::string(Nom(programme_)) +
                      " " VORLANE_VERSION
                      "\nCopyright (c) 2026 The Vorlane developers\n"
                      "MIT License: this is free software, without warranty of any kind.\n");
  }
  // The desktop-only options are left out for vorlane-headless, which then refuses them as
  // unknown.
  const bool bureau = programme_ == Programme::vorlane;
  const bool drapeau = nom == "--no-axes" || nom == "--paused" ||
                       (bureau && (nom == "--full-screen" || nom == "--root" || nom == "--sound"));
  if (drapeau) {
    if (valeur_jointe) return Erreur("option " + std::string(nom) + " takes no value");
    // Returns early, so that the choice below can keep its last case for --full-screen.
    if (nom == "--root") {
      // The last of --root and --window-id counts.
      r_.options.racine = true;
      r_.options.fenetre_donnee.reset();
      return;
    }
    (nom == "--no-axes"  ? depart_.sans_axes
     : nom == "--paused" ? depart_.pause
     : nom == "--sound"  ? depart_.son
                         : depart_.plein_ecran) = true;
    return;
  }
  const ValeurPermise* valeurs = Valeurs(nom);
  const bool nombre = nom == "--seed" || nom == "--cycle" || (bureau && nom == "--window-id");
  // Tested before a value is taken, so an unknown name is reported as such even at the end of the
  // line.
  if (!valeurs && !nombre) return Erreur("unknown option '" + Citer(argument) + "'");
  std::string_view valeur;
  // "--seed=" gives an empty value, which the readers below refuse; it does not fall back to the
  // next argument.
  if (valeur_jointe) {
    valeur = argument.substr(egal + 1);
  } else if (i_ + 1 < argc_) {
    // Taken whatever it looks like: in "--seed --paused", --paused is a bad seed and not an
    // option.
    valeur = argv_[++i_];
  } else {
    return Erreur("option " + std::string(nom) + " needs a value");
  }
  if (nom == "--cycle") {
    long long v = 0;
    // 0 is refused because Options keeps it for no cycle.
    if (LireEntier(valeur, v) != std::errc() || v < 1 || v > 86400) {
      return Erreur("--cycle takes a number of seconds from 1 to 86400, not '" + Citer(valeur) +
                    "'");
    }
    r_.options.cycle = static_cast<int>(v);
    return;
  }
  if (nom == "--window-id") {
    std::uint32_t id = 0;
    if (!IdDeFenetre(valeur, id)) {
      return Erreur("--window-id takes an X11 window's ID (decimal or 0x hexadecimal), not '" +
                    Citer(valeur) + "'");
    }
    r_.options.fenetre_donnee = id;
    // Undoes an earlier --root, as --root drops an earlier window ID, so at most one of the two is
    // set.
    r_.options.racine = false;
    return;
  }
  if (!valeurs) {
    if (!Graine(valeur, r_.options.graine)) {
      return Erreur("--seed takes a number from 0 to 4294967295, not '" + Citer(valeur) + "'");
    }
    return;
  }
  if (!Choisir(nom, valeur, valeurs)) {
    return Erreur(std::string(nom) + " takes " + std::string(Permises(nom)) + ", not '" +
                  Citer(valeur) + "'");
  }
}

bool Analyse::Choisir(std::string_view nom, std::string_view valeur, const ValeurPermise* valeurs) {
  // The end is tested before the names are compared, so an empty value matches nothing.
  for (const ValeurPermise* v = valeurs; v->nom[0] != '\0'; ++v) {
    if (std::string_view(v->nom) != valeur) continue;
    if (nom == "--animation") {
      depart_.animation = static_cast<Commande>(v->valeur);
    } else if (nom == "--views") {
      depart_.vues = v->valeur;
    } else if (nom == "--zoom") {
      depart_.zoom = v->valeur;
    } else {
      depart_.vitesse = v->valeur;
    }
    return true;
  }
  return false;
}

std::vector<Commande> Depart::Touches() const {
  // The order of these tests is the one the help promises: "--speed 1/4 --zoom 3 --views 4" gives
  // vues_2d, zoom_plus twice, then moins_vite twice.
  std::vector<Commande> touches;
  if (animation) touches.push_back(*animation);
  if (vues) touches.push_back(*vues == 4 ? Commande::vues_2d : Commande::vue_3d);
  if (sans_axes) touches.push_back(Commande::axes);
  for (int z = 1; z < zoom; ++z) touches.push_back(Commande::zoom_plus);
  for (int v = 0; v < vitesse; ++v) touches.push_back(Commande::plus_vite);
  for (int v = 0; v > vitesse; --v) touches.push_back(Commande::moins_vite);
  if (plein_ecran) touches.push_back(Commande::plein_ecran);
  if (pause) touches.push_back(Commande::pause);
  // Last: the sound starts from the show the other keys made.
  if (son) touches.push_back(Commande::son);
  return touches;
}

void Analyse::Operande(std::string_view argument) {
  if (programme_ == Programme::vorlane) {
    return Erreur("unexpected argument '" + Citer(argument) + "'");
  }
  // "-" counts as a script here, since it is replaced only after the walk: "- a" is an error.
  if (r_.options.script) return Erreur("more than one script: '" + Citer(argument) + "'");
  r_.options.script = std::string(argument);
}

}  // namespace

LigneDeCommande AnalyserLigneDeCommande(Programme programme, int argc, const char* const* argv) {
  LigneDeCommande r = Analyse(programme, argc, argv).Resultat();
  // "-" names standard input, as it does for most programs.
  if (r.options.script == "-") r.options.script.reset();
  return r;
}
