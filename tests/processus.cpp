/*
 * Runs a program as a child process and talks to it over pipes. The constructor builds the pipes,
 * forks and keeps the parent's ends; after that the caller either exchanges lines (Envoyer, then
 * Ligne or LigneVue, which Lire feeds) or hands everything over at once with Echanger. Both ways
 * share the same descriptors, where -1 means closed. Attendre collects the exit status, and the
 * destructor kills and reaps a child nobody waited for. Lancer chains the whole sequence for one
 * run.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// The -1 left behind makes a second call harmless and tells the other methods that the stream is
// closed.
void Fermer(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// In the child: its standard streams onto the pipes (or the file), every
// other descriptor closed, then the program.
[[noreturn]] void Executer(const std::vector<std::string>& arguments, const int entree[2],
                           const int sortie[2], const int erreurs[2],
                           const Processus::Options& options) {
  if (options.avant_exec) options.avant_exec();
  dup2(entree[0], 0);
  int fichier_sortie = -1;
  if (options.fichier_sortie.empty()) {
    dup2(sortie[1], 1);
  } else {
    fichier_sortie = open(options.fichier_sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fichier_sortie >= 0) dup2(fichier_sortie, 1);
  }
  int fichier = -1;
  if (options.fichier_erreurs.empty()) {
    dup2(erreurs[1], 2);
  } else {
    fichier = open(options.fichier_erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fichier >= 0) dup2(fichier, 2);
  }
  // A copy of entree[1] left open here would keep the child from ever seeing the end of its own
  // input. Descriptors 0 to 2 are the streams just set up, and -1 marks a file or pipe that was
  // not opened.
  for (int fd : {entree[0], entree[1], sortie[0], sortie[1], erreurs[0], erreurs[1], fichier,
                 fichier_sortie}) {
    if (fd > 2) close(fd);
  }
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  std::perror(argv[0]);
  // Reached only when execv fails; _exit skips the exit handlers and stream flushing inherited
  // from the parent.
  _exit(127);
}

}  // namespace

Processus::Processus(const std::vector<std::string>& arguments, const Options& options) {
  int entree[2] = {-1, -1}, sortie[2] = {-1, -1}, erreurs[2] = {-1, -1};
  // With an errors file no third pipe is made, so erreurs_ stays -1. If a pipe fails, fork is
  // skipped and pid_ keeps its -1, which leads to the throw below.
  const bool tubes = pipe(entree) == 0 && pipe(sortie) == 0 &&
                     (!options.fichier_erreurs.empty() || pipe(erreurs) == 0);
  if (tubes) pid_ = fork();
  if (pid_ == 0) Executer(arguments, entree, sortie, erreurs, options);
  // The parent must drop the child's ends: while it held sortie[1] itself, reading the output
  // would never reach its end.
  for (int* fd : {&entree[0], &sortie[1], &erreurs[1]}) Fermer(*fd);
  ecrire_ = entree[1];
  lire_ = sortie[0];
  erreurs_ = erreurs[0];
  if (pid_ < 0) {
    // The destructor does not run for an object whose constructor throws, so the descriptors are
    // closed here.
    for (int* fd : {&ecrire_, &lire_, &erreurs_}) Fermer(*fd);
    throw ErreurProcessus(tubes ? "fork failed" : "pipe failed");
  }
  // A child that stops reading must not kill us with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

Processus::~Processus() {
  for (int* fd : {&ecrire_, &lire_, &erreurs_}) Fermer(*fd);
  if (pid_ > 0 && !termine_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Processus::Envoyer(std::string_view texte) {
  // A pipe may take only part of the text, so the loop resumes after the bytes already accepted.
  for (std::size_t fait = 0; fait < texte.size();) {
    const ssize_t n = write(ecrire_, texte.data() + fait, texte.size() - fait);
    if (n <= 0) throw ErreurProcessus("the runner stopped reading (it died?)");
    fait += static_cast<std::size_t>(n);
  }
}

// Appends what the child wrote to the buffer; false at the end of its output.
bool Processus::Lire(int delai_ms) {
  pollfd p{lire_, POLLIN, 0};
  if (poll(&p, 1, delai_ms) == 0) {
    throw ErreurProcessus("no answer from the runner in " + std::to_string(delai_ms / 1000) + " s");
  }
  char bloc[65536];
  const ssize_t n = read(lire_, bloc, sizeof bloc);
  if (n < 0) throw ErreurProcessus("cannot read the runner's output");
  tampon_.append(bloc, static_cast<std::size_t>(n));
  return n > 0;
}

// Lines are cut from tampon_ with debut_ marking the first unread byte: with "ab\ncd" the call
// returns "ab" and sets debut_ to 3, and the next one drops those 3 bytes and reads on after "cd".
// That erase and the append in Lire are what end the life of an earlier view.
std::optional<std::string_view> Processus::LigneVue(int delai_s) {
  for (;;) {
    const auto fin = tampon_.find('\n', debut_);
    if (fin != std::string::npos) {
      const std::string_view ligne = std::string_view(tampon_).substr(debut_, fin - debut_);
      debut_ = fin + 1;
      return ligne;
    }
    tampon_.erase(0, debut_);
    debut_ = 0;
    if (!Lire(delai_s * 1000)) {
      if (tampon_.empty()) return std::nullopt;
      // The unfinished last line moves to reste_ so that the view has storage while tampon_
      // becomes empty; the next call then finds nothing left and returns nullopt.
      reste_.clear();
      reste_.swap(tampon_);
      return reste_;
    }
  }
}

std::optional<std::string> Processus::Ligne(int delai_s) {
  const auto ligne = LigneVue(delai_s);
  if (!ligne) return std::nullopt;
  return std::string(*ligne);
}

void Processus::FermerEntree() {
  Fermer(ecrire_);
}

void Processus::FermerSortie() {
  Fermer(lire_);
}

int Processus::Attendre() {
  int statut = 0;
  while (waitpid(pid_, &statut, 0) < 0 && errno == EINTR) {
  }
  // Once reaped, the pid may be reused by the system, so the destructor must no longer signal it.
  termine_ = true;
  sortie_normale_ = WIFEXITED(statut);
  // A child killed by signal 9 gives 137, the same as one calling exit(137); SortieNormale tells
  // them apart.
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

long Processus::MemoireKo(std::string_view champ) const {
  std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
  for (std::string ligne; std::getline(f, ligne);) {
    // The colon must follow the name directly, so a mere prefix of a longer field does not match;
    // atol then skips the blanks before the number.
    if (ligne.starts_with(champ) && ligne.size() > champ.size() && ligne[champ.size()] == ':') {
      return std::atol(ligne.c_str() + champ.size() + 1);
    }
  }
  return -1;
}

void Processus::Echanger(const std::string& entree, std::string& sortie, std::string& erreurs) {
  // Without this a large write could block while the child is itself blocked on a full output
  // pipe, and neither would move.
  fcntl(ecrire_, F_SETFL, O_NONBLOCK);
  std::size_t ecrit = 0;
  if (entree.empty()) Fermer(ecrire_);
  char tampon[65536];
  while (lire_ >= 0 || erreurs_ >= 0) {
    // poll ignores negative descriptors and clears their revents, so a closed stream can keep its
    // slot.
    pollfd fds[3] = {{lire_, POLLIN, 0}, {erreurs_, POLLIN, 0}, {ecrire_, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
    if (ecrire_ >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(ecrire_, entree.data() + ecrit, entree.size() - ecrit);
      if (n > 0) ecrit += static_cast<std::size_t>(n);
      // A child that no longer reads is no error here: the rest of the input is given up and its
      // output still collected.
      if (n < 0 && errno != EAGAIN) ecrit = entree.size();
      if (ecrit == entree.size()) Fermer(ecrire_);
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
      if (n > 0) {
        (i == 0 ? sortie : erreurs).append(tampon, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        Fermer(i == 0 ? lire_ : erreurs_);
      }
    }
  }
  Fermer(ecrire_);
}

Resultat Lancer(const std::vector<std::string>& arguments, const std::string& entree,
                const Processus::Options& options) {
  Resultat r;
  try {
    Processus p(arguments, options);
    p.Echanger(entree, r.sortie, r.erreurs);
    const int statut = p.Attendre();
    // A death by signal or a failed start leaves -1, while a program that cannot be executed gives
    // 127.
    r.statut = p.SortieNormale() ? statut : -1;
  } catch (const ErreurProcessus&) {
  }
  return r;
}
