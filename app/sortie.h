#pragma once

#include <streambuf>
#include <string_view>
#include <vector>

// Standard output, written whole and checked: a buffer that writes to
// descriptor 1 and keeps the reason of the first write that failed, after
// which it writes nothing more.
class SortieStandard : public std::streambuf {
 public:
  SortieStandard();
  ~SortieStandard() override;
  // errno of the first write that failed; 0 while none did.
  int Erreur() const { return erreur_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Vider();
  std::vector<char> tampon_;
  int erreur_ = 0;
};

// After a write to standard output failed with errno erreur: a reader that
// went away (EPIPE) ends the process quietly by SIGPIPE, as it ends the
// standard tools; any other error is said on standard error as
// "programme: write error: REASON", and the exit status is 1.
int ErreurDeSortie(std::string_view programme, int erreur);

// Writes texte whole to standard output (SIGPIPE ignored: a write that fails
// says why). The exit status: statut, or ErreurDeSortie's.
int EcrireSortie(std::string_view programme, std::string_view texte, int statut);
