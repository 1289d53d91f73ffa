/*
 * Turns the argument vector into a LigneDeCommande, without printing or exiting itself. Analyse
 * walks the arguments once, sending each to Option or Operande, which fill the options or set fin
 * through Fin and Erreur. Once fin is set the walk stops, and the caller is left to write the
 * texts and end with that status.
 */
#include "app/options.h"

#include <string_view>

#include "app/citer.h"
#include "app/nombre.h"

#ifndef VORLANE_VERSION
// A build that defines no version still compiles, and --version then prints "vorlane unknown".
#define VORLANE_VERSION "unknown"
#endif

namespace {

constexpr std::string_view aide_vorlane =
    "Usage: vorlane [OPTION]...\n"
    "Animates four particle effects (a water jet, a volcano, fireworks and a\n"
    "tornado) in a simulated 3D space, drawn dot by dot on a black window.\n"
    "\n"
    "      --seed N     start the random generator at N (0 to 4294967295;\n"
    "                   default 0): the same N gives the same show\n"
    "      --help       display this help and exit\n"
    "      --version    output version information and exit\n";

constexpr std::string_view aide_headless =
    "Usage: vorlane-headless [OPTION]... [SCRIPT]\n"
    "Builds Vorlane's main window off screen and drives it from the commands of\n"
    "SCRIPT, or of standard input when SCRIPT is absent or -.\n"
    "\n"
    "      --seed N     start the random generator at N (0 to 4294967295;\n"
    "                   default 0): the same N gives the same show\n"
    "      --help       display this help and exit\n"
    "      --version    output version information and exit\n"
    "\n"
    "Exit status: 0 when the script ran to its end, 1 when standard output\n"
    "could not be written, 2 on a bad command line or at the first line of the\n"
    "script that is malformed or cannot write its file; ended by a signal\n"
    "(SIGTERM, SIGINT, SIGHUP), it leaves no file half-written.\n";

std::string_view Nom(Programme programme) {
  return programme == Programme::vorlane ? "vorlane" : "vorlane-headless";
}

// Read as the scripts read their numbers: "+5" and "-0" are numbers too.
bool Graine(std::string_view texte, std::uint32_t& graine) {
  // Read into a type wider than the seed, so that 4294967296 is refused instead of wrapping to 0.
  // The seed is written only on success.
  long long v = 0;
  if (LireEntier(texte, v) != std::errc() || v < 0 || v > 4294967295) return false;
  graine = static_cast<std::uint32_t>(v);
  return true;
}

// One use per command line: i_ is the position shared by the loop and by Option, which moves it on
// when an option's value is the next argument.
class Analyse {
 public:
  Analyse(Programme programme, int argc, const char* const* argv)
      : programme_(programme), argc_(argc), argv_(argv) {}

  LigneDeCommande Resultat();

 private:
  void Option(std::string_view argument);
  void Operande(std::string_view argument);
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
};

LigneDeCommande Analyse::Resultat() {
  bool options_finies = false;
  // The first argument that sets fin decides: "--help --bad" shows the help with status 0, while
  // "--bad --help" is an error with status 2.
  for (; i_ < argc_ && !r_.fin; ++i_) {
    const std::string_view argument = argv_[i_];
    // Only the first "--" is swallowed; after it everything is an operand, so "-- --help" names a
    // script called "--help". A lone "-" or an empty argument is an operand even before it.
    if (!options_finies && argument == "--") {
      options_finies = true;
    } else if (!options_finies && argument.size() > 1 && argument.front() == '-') {
      Option(argument);
    } else {
      Operande(argument);
    }
  }
  return r_;
}

void Analyse::Option(std::string_view argument) {
  // "--seed=5" splits at index 6 into "--seed" and "5". Without an equals sign, find gives npos
  // and substr keeps the whole argument as the name.
  const auto egal = argument.find('=');
  const std::string_view nom = argument.substr(0, egal);
  const bool valeur_jointe = egal != std::string_view::npos;
  if (nom == "--help" || nom == "--version") {
    if (valeur_jointe) return Erreur("option " + std::string(nom) + " takes no value");
    if (nom == "--help") {
      return Fin(0, programme_ == Programme::vorlane ? aide_vorlane : aide_headless);
    }
    return Fin(0, std::string(Nom(programme_)) +
                      " " VORLANE_VERSION
                      "\nCopyright (c) 2026 The Vorlane developers\n"
                      "MIT License: this is free software, without warranty of any kind.\n");
  }
  if (nom == "--seed") {
    std::string_view valeur;
    if (valeur_jointe) {
      valeur = argument.substr(egal + 1);
    } else if (i_ + 1 < argc_) {
      // The next argument is the value even when it starts with a dash, so "--seed --help" does
      // not show the help. The increment keeps the loop from reading it again as an argument of
      // its own.
      valeur = argv_[++i_];
    } else {
      return Erreur("option --seed needs a value");
    }
    if (!Graine(valeur, r_.options.graine)) {
      return Erreur("--seed takes a number from 0 to 4294967295, not '" + Citer(valeur) + "'");
    }
    return;
  }
  Erreur("unknown option '" + Citer(argument) + "'");
}

void Analyse::Operande(std::string_view argument) {
  if (programme_ == Programme::vorlane) {
    return Erreur("unexpected argument '" + Citer(argument) + "'");
  }
  // "-" is still stored as it stands here and is removed only after the walk, so "- a.txt" counts
  // as two scripts and is refused.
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
