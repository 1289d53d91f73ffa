#include "app/signaux.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace {

// A signal handler may only write to a descriptor: the event loop reads the
// other end and closes the window. Neither end blocks (a handler must not
// wait on a full pair) nor is inherited by a program started from this one.
int paire[2] = {-1, -1};
// Set by the first signal: the window has been asked to close.
volatile std::sig_atomic_t demande = 0;

void Signal(int numero) {
  if (demande) {
    // The default action, as soon as this handler returns.
    std::signal(numero, SIG_DFL);
    raise(numero);
    return;
  }
  demande = 1;
  const int erreur = errno;
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(paire[0], &c, 1);
  errno = erreur;
}

}  // namespace

void FermerAuSignal(QWidget& fenetre) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paire) != 0) return;
  auto* notificateur = new QSocketNotifier(paire[1], QSocketNotifier::Read, &fenetre);
  QObject::connect(notificateur, &QSocketNotifier::activated, &fenetre, [&fenetre] {
    char c;
    while (::read(paire[1], &c, 1) > 0) {
    }
    // A window drawn into another program's window is not one of the
    // desktop's: closing it ends nothing by itself.
    if (fenetre.close()) QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = Signal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGINT);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
