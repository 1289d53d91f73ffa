#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "bilan.h"
#include "modele.h"
#include "runner.h"

#ifndef VORLANE_HEADLESS
#define VORLANE_HEADLESS "vorlane-headless"
#endif

struct Reglages {
  std::string runner = VORLANE_HEADLESS;
  std::uint64_t graine = 1;
  long scripts = 4;
  long ticks = 2000;  // per script
  // Every run of ticks drawn is this many times longer: fewer commands for
  // the same number of ticks, for long soaks.
  long echelle_ticks = 1;
  std::filesystem::path dossier;
  bool garder = false;
  // Allowed VmRSS growth from the first phase to the last. The runner's own
  // memory is flat to within a megabyte (a 50,000-tick run grows by less
  // than 100 kB); under AddressSanitizer the allocator's caches and shadow
  // move VmRSS by up to about 80 MB, so the bound there is a backstop and
  // leaks are LeakSanitizer's job.
  long marge_ko = (sous_asan ? 256 : 16) * 1024;
  // Where the summary's figures are written as JSON too, or empty.
  std::string json;
};

// Runs the script of one seed, written to the file chemin as it goes, and
// adds its figures to the bilan. Throws on the first broken invariant.
void Script(const Reglages& r, const Bornes& bornes, std::uint64_t graine, Bilan& bilan,
            const std::filesystem::path& chemin);
