#include "app/progression.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr auto intervalle = std::chrono::milliseconds(250);
// Back to the start of the line, and the line erased.
constexpr char effacer[] = "\r\033[K";

}  // namespace

Progression::Progression(std::string quoi, int total)
    : quoi_(std::move(quoi)), total_(total), actif_(total > sans_progression && isatty(2)) {
  if (!actif_) return;
  debut_ = std::chrono::steady_clock::now();
  montre_ = debut_ - intervalle;
  Montrer(0);
}

Progression::~Progression() {
  if (actif_) Ecrire(effacer, sizeof effacer - 1);
}

void Progression::Montrer(int fait) {
  const auto maintenant = std::chrono::steady_clock::now();
  if (maintenant - montre_ < intervalle) return;
  montre_ = maintenant;
  char texte[512];
  int n = std::snprintf(texte, sizeof texte, "%s%s: %d%% (%d/%d ticks)", effacer, quoi_.c_str(),
                        static_cast<int>(100LL * fait / total_), fait, total_);
  const double ecoule = std::chrono::duration<double>(maintenant - debut_).count();
  // The time left once a second's pace is known.
  if (ecoule >= 1 && fait > 0 && n > 0 && n < static_cast<int>(sizeof texte)) {
    const long reste = std::lround(ecoule / fait * (total_ - fait));
    n += std::snprintf(texte + n, sizeof texte - static_cast<std::size_t>(n), ", %ld:%02ld left",
                       reste / 60, reste % 60);
  }
  if (n < 0) return;
  // A line longer than the terminal would wrap, and the next one be written
  // below it: cut to its width.
  winsize taille{};
  const int colonnes = ioctl(2, TIOCGWINSZ, &taille) == 0 && taille.ws_col > 0 ? taille.ws_col : 80;
  const std::size_t longueur = std::min<std::size_t>(
      {static_cast<std::size_t>(n), sizeof texte - 1, sizeof effacer - 1 + colonnes - 1});
  Ecrire(texte, longueur);
}

void Progression::Ecrire(const char* texte, std::size_t taille) const {
  // What standard error cannot take is lost: the work goes on.
  while (taille > 0) {
    const ssize_t n = ::write(2, texte, taille);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    texte += n;
    taille -= static_cast<std::size_t>(n);
  }
}
