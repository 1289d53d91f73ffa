#pragma once

#include <chrono>
#include <string>

// How far a long piece of work is, on one line of standard error when
// standard error is a terminal: "QUOI: 45% (180/400 ticks), 0:12 left",
// written again at most four times a second and erased at the end (when the
// object goes, whether the work ended or failed). Work of at most
// sans_progression steps, or with standard error elsewhere, shows nothing,
// and then Avancer costs a test.
class Progression {
 public:
  static constexpr int sans_progression = 100;

  // quoi: plain one-line text.
  Progression(std::string quoi, int total);
  ~Progression();
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

  // fait steps of the total are done.
  void Avancer(int fait) {
    if (actif_) Montrer(fait);
  }

 private:
  void Montrer(int fait);
  void Ecrire(const char* texte, std::size_t taille) const;

  std::string quoi_;
  int total_;
  bool actif_ = false;
  std::chrono::steady_clock::time_point debut_, montre_;
};
