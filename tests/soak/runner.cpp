#include "runner.h"

#include <cstdlib>

namespace {

// glibc gives every block of 1 MB or more (the images) straight back to the
// system when it is freed, and a runner built with AddressSanitizer keeps its
// quarantine of freed blocks small (options already in ASAN_OPTIONS win; a
// runner without it ignores them).
void EnvironnementMemoire() {
  setenv("MALLOC_MMAP_THRESHOLD_", "1048576", 0);
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string s =
      std::string("quarantine_size_mb=16") + (options ? ":" : "") + (options ? options : "");
  setenv("ASAN_OPTIONS", s.c_str(), 1);
}

}  // namespace

Processus::Options OptionsRunner(const std::string& fichier_erreurs) {
  Processus::Options options;
  options.fichier_erreurs = fichier_erreurs;
  options.avant_exec = EnvironnementMemoire;
  return options;
}
