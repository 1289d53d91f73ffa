// vorlane-soak: random but reproducible runs of vorlane-headless, with the
// program's invariants checked after every step.
//
// Each script is drawn from its own seed (the first seed given, then the next
// ones) and fed to a fresh vorlane-headless line by line through a pipe, so
// that after every step the answers of flags, origins, status, centres and
// dump can be checked at once and the runner's memory read from /proc. Every
// line sent is also written to a script file: on failure the soak prints the
// seed and that file, which replays the run on its own
// (vorlane-headless FILE).
//
// The keys are drawn from the show's key table (touches_du_spectacle) and the
// clicks from the script's controls (controles_du_script), so that a key or a
// control added there joins the soak; the model (modele.h) knows what each
// does. A pause or a full screen lasts a few steps, and a pause gets its
// single steps.
//
// Checked after every step (verifications.cpp): at most one flag set, and the
// one the last animation command chose; the four origins as CalculerOrigines
// gives them for the size the views are laid out in (the outer size, or the
// client area in full screen, divided by the zoom) and the view mode; the
// status panels' fixed texts, the state panels (pause, speed, zoom: the speed
// changes nothing else the runner shows, as it has no wall clock), numbers
// that are finite, and the scroll parameters; finite explosion centres; for
// every particle dumped, an etat among its kind's labels, colour channels in
// 0..255, a dot width in 0..7 and no NaN or infinity in any field. A step
// that runs no tick (ticks while paused, a single step while running) leaves
// every status panel as it was. Each pool dumped whole is checked against
// its last whole dump: unchanged if the show ran no tick of it since, and
// every particle that was waiting with a count above the ticks' countdown
// still waiting, its count lowered by exactly that (so a single step is one
// tick, and a paused show runs none). At each phase boundary (an eighth of
// the script's ticks) the window goes back to its stored size, every pool is
// dumped and VmRSS is read: the last reading may not exceed the first by more
// than the allowed slack (script.cpp). The sizes the window takes are
// bounded; the probe (sonde.cpp) finds the bounds first.
//
// Resized in full screen, the runner's window (Qt's off-screen platform) takes
// sizes of its own: the screen's, or the size asked with no frame, which it
// keeps after leaving full screen. Until the soak brings it back to a size it
// knows (out of full screen, into it and out again, then a resize), the
// origins are checked only to be those of some layout of the views.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "bilan.h"
#include "script.h"
#include "sonde.h"

namespace fs = std::filesystem;

namespace {

void Usage() {
  std::cerr << "usage: vorlane-soak [--runner PATH] [--seed N] [--scripts N] [--ticks N]\n"
               "                    [--tick-scale N] [--dir DIR] [--keep] [--memory-slack-mb N]\n"
               "                    [--json FILE]\n"
               "  runs N scripts (seeds N, N+1, ...) of about --ticks ticks each; --tick-scale\n"
               "  makes every run of ticks N times longer; --json writes the summary's figures\n"
               "  to FILE as JSON too\n";
}

// The settings from the command line; exits with status 2 on a bad one.
Reglages Arguments(int argc, char** argv) {
  Reglages r;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto valeur = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--runner") {
      r.runner = valeur();
    } else if (a == "--seed") {
      r.graine = std::stoull(valeur());
    } else if (a == "--scripts") {
      r.scripts = std::stol(valeur());
    } else if (a == "--ticks") {
      r.ticks = std::stol(valeur());
    } else if (a == "--tick-scale") {
      r.echelle_ticks = std::max(1L, std::stol(valeur()));
    } else if (a == "--dir") {
      r.dossier = valeur();
    } else if (a == "--keep") {
      r.garder = true;
    } else if (a == "--memory-slack-mb") {
      r.marge_ko = std::stol(valeur()) * 1024;
    } else if (a == "--json") {
      r.json = valeur();
    } else {
      Usage();
      std::exit(2);
    }
  }
  return r;
}

// The script of one seed, its files removed when it passes (unless kept);
// false, with what failed printed, when it does not.
bool Graine(const Reglages& r, const Bornes& bornes, std::uint64_t graine, Bilan& bilan) {
  const fs::path chemin = r.dossier / ("soak-" + std::to_string(graine) + ".txt");
  const auto erreurs = fs::path(chemin).concat(".stderr");
  try {
    Script(r, bornes, graine, bilan, chemin);
  } catch (const std::runtime_error& e) {
    std::cout << "vorlane-soak: FAILED seed " << graine << ": " << e.what()
              << "\n  script: " << chemin.string() << "\n  replay: " << r.runner << ' '
              << chemin.string() << std::endl;
    std::ifstream f(erreurs);
    std::string ligne;
    for (int n = 0; n < 40 && std::getline(f, ligne); ++n)
      std::cout << "  stderr: " << ligne << '\n';
    return false;
  }
  if (fs::exists(erreurs) && fs::file_size(erreurs) > 0) {
    std::cout << "vorlane-soak: FAILED seed " << graine << ": the runner wrote on stderr (see "
              << erreurs.string() << ")\n  script: " << chemin.string() << std::endl;
    return false;
  }
  if (!r.garder) {
    fs::remove(chemin);
    fs::remove(erreurs);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Reglages r = Arguments(argc, argv);
  if (r.dossier.empty()) {
    char modele[] = "/tmp/vorlane-soak.XXXXXX";
    if (!mkdtemp(modele)) {
      std::perror("mkdtemp");
      return 2;
    }
    r.dossier = modele;
  }
  fs::create_directories(r.dossier);

  std::cout << "vorlane-soak: seeds " << r.graine << ".." << r.graine + r.scripts - 1 << ", "
            << r.ticks << " ticks a script, runner " << r.runner << std::endl;
  Bornes bornes;
  try {
    bornes = Sonder(r.runner, r.dossier);
  } catch (const std::runtime_error& e) {
    std::cout << "vorlane-soak: FAILED probing the window's size limits: " << e.what()
              << "\n  script: " << (r.dossier / "probe.txt").string() << std::endl;
    return 1;
  }
  std::cout << "window outer size from " << bornes.w_min << " x " << bornes.h_min << " to "
            << bornes.w_max << " x " << bornes.h_max << " (frame " << bornes.cadre_w << " x "
            << bornes.cadre_h << ")" << std::endl;

  Bilan bilan;
  for (long i = 0; i < r.scripts; ++i) {
    if (!Graine(r, bornes, r.graine + static_cast<std::uint64_t>(i), bilan)) return 1;
  }
  if (!r.garder) fs::remove(r.dossier);
  if (!r.json.empty()) {
    std::ofstream json(r.json);
    EcrireJson(json, bilan);
    json.close();
    if (!json) {
      std::cout << "vorlane-soak: FAILED writing " << r.json << std::endl;
      return 1;
    }
  }
  std::cout << bilan << "vorlane-soak: passed" << std::endl;
  return 0;
}
