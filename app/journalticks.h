#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

// An opt-in log of Timer1's ticks, to measure the desktop program (see
// tools/measure-desktop.sh). With VORLANE_TICK_LOG=FILE the program writes a
// line a second, and one more when it ends:
//   ms T ticks N ecart_max_us G duree_max_us D
// T is the time since the window was made, N counts the ticks since then; G
// is the longest time between the starts of two wakes that ran ticks and D
// the longest of those wakes (its ticks and their presenting; a late wake
// runs more than one tick), both since the line before. While the show's
// sound plays, the line ends with " son_retard_max_us R famines F": how far
// at most the sound of a tick was behind its picture (the sound output's
// own latency included) since the line before, and how many times so far
// the output ran dry. Without the variable no clock is read.
// A log that cannot be written is said once on standard error, and the show
// goes on without it.
class JournalTicks {
 public:
  using Horloge = std::chrono::steady_clock;

  // The log the environment asks for, or none.
  static std::unique_ptr<JournalTicks> DeLEnvironnement();

  JournalTicks(std::FILE* fichier, std::string chemin)
      : fichier_(fichier), chemin_(std::move(chemin)) {}
  ~JournalTicks();
  JournalTicks(const JournalTicks&) = delete;
  JournalTicks& operator=(const JournalTicks&) = delete;

  // A wake from debut to fin ran this many ticks.
  void Tick(Horloge::time_point debut, Horloge::time_point fin, int ticks = 1);
  // The sound of the wake's ticks, this far behind their picture, and the
  // times the output ran dry so far.
  void Son(std::int64_t retard_us, int famines);

 private:
  void Ecrire(Horloge::time_point maintenant);

  std::FILE* fichier_;  // null once a write has failed
  const std::string chemin_;
  long long ticks_ = 0;
  const Horloge::time_point debut_ = Horloge::now();
  Horloge::time_point precedent_{}, ligne_ = debut_;
  Horloge::duration ecart_max_{}, duree_max_{};
  std::int64_t retard_max_us_ = -1;
  int famines_ = 0;
};
