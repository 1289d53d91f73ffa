#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "monde/representation.h"

// The command line of the two programs, read before any window exists.
enum class Programme { vorlane, headless };

struct Options {
  std::uint32_t graine = 0;           // where the random generator starts
  std::optional<std::string> script;  // vorlane-headless: the file; none: standard input
  // The start state: the show's keys to press at show time zero, before the
  // first tick, in the documented order whatever the order on the line.
  std::vector<Commande> depart;
  // Whether --zoom was given (then the desktop program chooses no zoom of
  // its own for a large screen).
  bool zoom_choisi = false;
  // Seconds of show time between the show's own changes (--cycle); 0: none.
  int cycle = 0;
  // vorlane: the X11 window to draw into instead of a window of its own:
  // --root (the screensaver's window, else the root window) or --window-id.
  bool racine = false;
  std::optional<std::uint32_t> fenetre_donnee;
};

// What the command line asks for: either a run with these options, or an
// immediate end with status fin after writing sortie to standard output and
// erreur (one line) to standard error.
struct LigneDeCommande {
  Options options;
  std::optional<int> fin;
  std::string sortie;
  std::string erreur;
};

// argv[0] is the program's own path and is not read.
LigneDeCommande AnalyserLigneDeCommande(Programme programme, int argc, const char* const* argv);
