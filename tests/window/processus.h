/*
 * Runs a child process over three pipes, all served by one poll loop, so that a full pipe on one
 * stream cannot block the others. Lancer returns once both outputs have closed and the child has
 * been waited for. The first argument must be the program's path, as execv does not search PATH.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

// Runs a program with the given standard input and collects its standard
// output, standard error and exit status (-1 when it did not exit normally).
struct Resultat {
  std::string sortie;
  std::string erreurs;
  // Also -1 when a pipe or the fork fails.
  int statut = -1;
};

inline Resultat Lancer(const std::vector<std::string>& arguments, const std::string& entree) {
  Resultat r;
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // Were in[1] left open here, the child would never see the end of its own input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // A program that cannot be started thus shows as status 127.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // With these ends open in the parent, the reads below would never reach end of file.
  close(err[1]);
  // A child that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  std::size_t ecrit = 0;
  int ecriture = in[1];
  if (entree.empty()) {
    close(ecriture);
    ecriture = -1;
  }
  bool sortie_ouverte = true, erreurs_ouvertes = true;
  char tampon[65536];
  while (sortie_ouverte || erreurs_ouvertes) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {ecriture, POLLOUT, 0}};
    // poll ignores a negative descriptor.
    if (!sortie_ouverte) fds[0].fd = -1;
    if (!erreurs_ouvertes) fds[1].fd = -1;
    if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
    if (ecriture >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(ecriture, entree.data() + ecrit, entree.size() - ecrit);
      if (n > 0) ecrit += static_cast<std::size_t>(n);
      // On an error such as EPIPE the remaining input is dropped, and the outputs are still read.
      if (n < 0 && errno != EAGAIN) ecrit = entree.size();
      if (ecrit == entree.size()) {
        close(ecriture);
        ecriture = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
      if (n > 0) {
        (i == 0 ? r.sortie : r.erreurs).append(tampon, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (i == 0 ? sortie_ouverte : erreurs_ouvertes) = false;
      }
    }
  }
  if (ecriture >= 0) close(ecriture);
  close(out[0]);
  close(err[0]);
  int statut = 0;
  while (waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  return r;
}
