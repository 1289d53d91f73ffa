#include "app/journalticks.h"

#include <algorithm>
#include <cstdlib>

std::unique_ptr<JournalTicks> JournalTicks::DeLEnvironnement() {
  const char* chemin = std::getenv("VORLANE_TICK_LOG");
  if (!chemin) return nullptr;
  std::FILE* f = std::fopen(chemin, "w");
  return f ? std::make_unique<JournalTicks>(f) : nullptr;
}

JournalTicks::~JournalTicks() {
  Ecrire(Horloge::now());
  std::fclose(fichier_);
}

void JournalTicks::Tick(Horloge::time_point debut, Horloge::time_point fin) {
  if (ticks_ > 0) ecart_max_ = std::max(ecart_max_, debut - precedent_);
  duree_max_ = std::max(duree_max_, fin - debut);
  precedent_ = debut;
  ++ticks_;
  if (fin - ligne_ >= std::chrono::seconds(1)) Ecrire(fin);
}

void JournalTicks::Ecrire(Horloge::time_point maintenant) {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  std::fprintf(fichier_, "ms %lld ticks %lld ecart_max_us %lld duree_max_us %lld\n",
               static_cast<long long>(duration_cast<milliseconds>(maintenant - debut_).count()),
               ticks_, static_cast<long long>(duration_cast<microseconds>(ecart_max_).count()),
               static_cast<long long>(duration_cast<microseconds>(duree_max_).count()));
  std::fflush(fichier_);
  ecart_max_ = duree_max_ = Horloge::duration::zero();
  ligne_ = maintenant;
}
