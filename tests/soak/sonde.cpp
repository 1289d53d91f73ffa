/*
 * Measures a window's limits by asking a short-lived runner for extreme sizes and reading back
 * what it took. Sonder drives the sequence, and Sonde holds the process and its script file and
 * turns answers into sizes. The frame is the difference between a known outer size and the PNG
 * taken at that size. The probe's files are deleted only on success, so they remain after a throw.
 */
#include "sonde.h"

#include <array>
#include <fstream>
#include <utility>

#include "lecture.h"
#include "processus.h"
#include "runner.h"

namespace fs = std::filesystem;

namespace {

class Sonde {
 public:
  Sonde(const std::string& runner, const fs::path& chemin)
      : processus_({runner}, OptionsRunner(fs::path(chemin).concat(".stderr"))), script_(chemin) {}

  Processus& processus() { return processus_; }

  void Envoyer(const std::string& ligne) {
    script_ << ligne << '\n';
    processus_.Envoyer(ligne + '\n');
  }

  // The outer size the window takes for w x h (four views).
  std::pair<long, long> Taille(long w, long h) {
    Envoyer("resize " + std::to_string(w) + ' ' + std::to_string(h));
    Envoyer("origins");
    std::array<long, 2> x{}, y{};
    // All four lines are read though only two are used, so the next query starts at its own
    // answer.
    for (int i = 0; i < 4; ++i) {
      const auto ligne = processus_.Ligne();
      if (!ligne) throw Echec("the probe's runner ended early");
      const auto m = Mots(*ligne);
      if (m.size() != 4) throw Echec("bad origins line: " + *ligne);
      if (i < 2) {
        x[i] = static_cast<long>(EntierOuEchec(m[1], *ligne));
        y[i] = static_cast<long>(EntierOuEchec(m[2], *ligne));
      }
    }
    // A width of 602 has centres at 150.5 and 451.5, rounded to 150 and 452, which add up to 602
    // again.
    return {x[0] + x[1], y[0] + y[1]};
  }

  // The size of a PNG of the window.
  std::pair<long, long> TaillePng(const fs::path& png) {
    // Sent straight to the process, so these two commands do not appear in the script file.
    processus_.Envoyer("png " + png.string() + '\n');
    processus_.Envoyer("origins\n");  // its answer tells the PNG is written
    for (int i = 0; i < 4; ++i) processus_.Ligne();
    std::ifstream f(png, std::ios::binary);
    unsigned char e[24] = {};
    f.read(reinterpret_cast<char*>(e), sizeof e);
    return {long(e[16]) << 24 | long(e[17]) << 16 | long(e[18]) << 8 | long(e[19]),
            long(e[20]) << 24 | long(e[21]) << 16 | long(e[22]) << 8 | long(e[23])};
  }

 private:
  Processus processus_;
  std::ofstream script_;
};

}  // namespace

Bornes Sonder(const std::string& runner, const fs::path& dossier) {
  const fs::path chemin = dossier / "probe.txt";
  Bornes b;
  {
    // The inner scope ends the process and closes the script before the files are removed.
    Sonde sonde(runner, chemin);
    sonde.Envoyer("press F11");
    std::tie(b.w_min, b.h_min) = sonde.Taille(0, 0);
    std::tie(b.w_max, b.h_max) = sonde.Taille(1'000'000, 1'000'000);
    const auto [w, h] = sonde.Taille(600, 400);
    // The frame is computed from 600 and 400 below, which holds only if the window took exactly
    // that size.
    if (w != 600 || h != 400) {
      throw Echec("the window took 600 x 400 as " + std::to_string(w) + " x " + std::to_string(h));
    }
    const auto [png_w, png_h] = sonde.TaillePng(dossier / "probe.png");
    // An image 590 wide would mean a frame of 10.
    b.cadre_w = 600 - png_w;
    b.cadre_h = 400 - png_h;
    Processus& p = sonde.processus();
    p.FermerEntree();
    p.Ligne();
    if (p.Attendre() != 0) throw Echec("the probe's runner failed");
  }
  // The raster and Qt's backing store follow the window: both must stay bounded.
  if (b.w_max - b.cadre_w > 8192 || b.h_max - b.cadre_h > 8192) {
    // The limit applies to the size without the frame, and exactly 8192 still passes.
    throw Echec("the window grew to " + std::to_string(b.w_max) + " x " + std::to_string(b.h_max) +
                ": no bound on its memory");
  }
  fs::remove(dossier / "probe.png");
  fs::remove(chemin);
  fs::remove(fs::path(chemin).concat(".stderr"));
  return b;
}
