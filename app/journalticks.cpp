/*
 * Keeps the longest gap and the longest duration of the ticks' wakes and writes them to a text
 * file about once a second. Tick and Son only accumulate; Ecrire, reached from Tick and from the
 * destructor, formats a line and starts a new interval. A null fichier_ means that logging has
 * stopped, and both callers test it before Ecrire.
 */
#include "app/journalticks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// The log is a measuring aid: when it cannot be written the show goes on,
// without it, and says so once.
void Signaler(const std::string& chemin, int erreur) {
  std::cerr << "vorlane: cannot write the tick log " << chemin << ": " << std::strerror(erreur)
            << '\n';
}

}  // namespace

std::unique_ptr<JournalTicks> JournalTicks::DeLEnvironnement() {
  const char* chemin = std::getenv("VORLANE_TICK_LOG");
  if (!chemin) return nullptr;
  std::FILE* f = std::fopen(chemin, "w");
  if (!f) {
    Signaler(chemin, errno);
    return nullptr;
  }
  return std::make_unique<JournalTicks>(f, chemin);
}

JournalTicks::~JournalTicks() {
  if (!fichier_) return;
  Ecrire(Horloge::now());
  // Tested again because a failed write in Ecrire has already closed the file and set it to null.
  if (fichier_ && std::fclose(fichier_) != 0) Signaler(chemin_, errno);
}

void JournalTicks::Tick(Horloge::time_point debut, Horloge::time_point fin, int ticks) {
  if (!fichier_) return;
  // The first wake has no predecessor: precedent_ still holds the clock's epoch, and the gap from
  // it would swamp the maximum.
  if (ticks_ > 0) ecart_max_ = std::max(ecart_max_, debut - precedent_);
  duree_max_ = std::max(duree_max_, fin - debut);
  precedent_ = debut;
  ticks_ += ticks;
  // Lines follow the wakes, not a timer: with wakes ending at 0.99 s and 1.03 s, the line comes at
  // 1.03 s and the next is due from 2.03 s.
  if (fin - ligne_ >= std::chrono::seconds(1)) Ecrire(fin);
}

void JournalTicks::Son(std::int64_t retard_us, int famines) {
  // A delay of -1 leaves the maximum as it is, and an interval with nothing higher gets no sound
  // fields.
  retard_max_us_ = std::max(retard_max_us_, retard_us);
  famines_ = famines;
}

void JournalTicks::Ecrire(Horloge::time_point maintenant) {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  const int ecrit =
      std::fprintf(fichier_, "ms %lld ticks %lld ecart_max_us %lld duree_max_us %lld",
                   static_cast<long long>(duration_cast<milliseconds>(maintenant - debut_).count()),
                   ticks_, static_cast<long long>(duration_cast<microseconds>(ecart_max_).count()),
                   static_cast<long long>(duration_cast<microseconds>(duree_max_).count()));
  const int son = retard_max_us_ < 0
                      ? 0
                      : std::fprintf(fichier_, " son_retard_max_us %lld famines %d",
                                     static_cast<long long>(retard_max_us_), famines_);
  if (ecrit < 0 || son < 0 || std::fputc('\n', fichier_) == EOF || std::fflush(fichier_) != 0) {
    Signaler(chemin_, errno);
    std::fclose(fichier_);
    fichier_ = nullptr;
    return;
  }
  // Only the maxima start afresh; ticks_ goes on counting from the start.
  ecart_max_ = duree_max_ = Horloge::duration::zero();
  retard_max_us_ = -1;
  ligne_ = maintenant;
}
