#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A program run as a child process, its standard input and output on pipes:
// the window tests hand it a whole script and collect everything (Lancer);
// the soak talks to it line by line and reads its memory from /proc.

struct ErreurProcessus : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Processus {
 public:
  struct Options {
    // Standard error into this file; empty: onto a pipe, read by Lancer.
    std::string fichier_erreurs;
    // Run in the child just before exec (to set its environment, say).
    std::function<void()> avant_exec;
    // Standard output into this file (/dev/full, say); empty: onto a pipe.
    std::string fichier_sortie;
  };

  // arguments[0] is the program's path. Throws ErreurProcessus.
  Processus(const std::vector<std::string>& arguments, const Options& options);
  ~Processus();
  Processus(const Processus&) = delete;
  Processus& operator=(const Processus&) = delete;

  pid_t pid() const { return pid_; }

  // Writes to the child's standard input; throws when the child stopped
  // reading.
  void Envoyer(std::string_view texte);
  // The next line of its standard output, without the newline; nothing at
  // the end of the output. Throws when no line comes within delai_s seconds.
  std::optional<std::string> Ligne(int delai_s = 300);
  // The same, without a copy: valid until the next call.
  std::optional<std::string_view> LigneVue(int delai_s = 300);
  void FermerEntree();
  // Stops reading its standard output: its next write there fails.
  void FermerSortie();
  // Waits for the child's end: its exit status, or 128 + the signal that
  // ended it.
  int Attendre();
  bool SortieNormale() const { return sortie_normale_; }

  // A field of /proc/PID/status in kB (VmRSS, VmHWM), -1 if absent.
  long MemoireKo(std::string_view champ) const;

  // Writes entree to standard input while reading standard output and error
  // until both close.
  void Echanger(const std::string& entree, std::string& sortie, std::string& erreurs);

 private:
  bool Lire(int delai_ms);

  pid_t pid_ = -1;
  int ecrire_ = -1;
  int lire_ = -1;
  int erreurs_ = -1;
  bool termine_ = false;
  bool sortie_normale_ = false;
  std::string tampon_;
  std::size_t debut_ = 0;
  std::string reste_;  // a last line with no newline
};

// Runs a program with the given standard input and collects its standard
// output, standard error and exit status (-1 when it did not exit normally).
struct Resultat {
  std::string sortie;
  std::string erreurs;
  int statut = -1;
};

Resultat Lancer(const std::vector<std::string>& arguments, const std::string& entree,
                const Processus::Options& options = {});
