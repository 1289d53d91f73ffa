/*
 * Sends text to descriptor 1 and keeps the first errno. SortieStandard's overflow and sync both go
 * through Vider, so a caller must flush before trusting Erreur: text still in the buffer has not
 * been tried. EcrireSortie writes directly, without that buffer.
 */
#include "app/sortie.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/interruption.h"

namespace {

// errno of the write that failed, or 0.
int EcrireTout(const char* octets, std::size_t taille) {
  while (taille > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, octets, taille);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno; EIO stands for it and ends the loop.
    if (n <= 0) return n < 0 ? errno : EIO;
    octets += n;
    taille -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

SortieStandard::SortieStandard() : tampon_(65536) {
  setp(tampon_.data(), tampon_.data() + tampon_.size());
}

SortieStandard::~SortieStandard() {
  Vider();
}

bool SortieStandard::Vider() {
  const auto n = static_cast<std::size_t>(pptr() - pbase());
  // Emptied whatever the outcome: after a failure, further text is dropped.
  setp(tampon_.data(), tampon_.data() + tampon_.size());
  if (erreur_ == 0 && n > 0) erreur_ = EcrireTout(tampon_.data(), n);
  return erreur_ == 0;
}

SortieStandard::int_type SortieStandard::overflow(int_type c) {
  if (!Vider()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int SortieStandard::sync() {
  return Vider() ? 0 : -1;
}

int ErreurDeSortie(std::string_view programme, int erreur) {
  if (erreur == EPIPE) FinirParLeSignal(SIGPIPE);
  const std::string ligne =
      std::string(programme) + ": write error: " + std::strerror(erreur) + '\n';
  std::fputs(ligne.c_str(), stderr);
  return 1;
}

int EcrireSortie(std::string_view programme, std::string_view texte, int statut) {
  // By default a closed pipe would kill the process inside write; ignored, it comes back as EPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  const int erreur = EcrireTout(texte.data(), texte.size());
  return erreur == 0 ? statut : ErreurDeSortie(programme, erreur);
}
