#include "app/signaux.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace {

// A signal handler may only write to a descriptor: the event loop reads the
// other end and closes the window.
int paire[2] = {-1, -1};

void Signal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(paire[0], &c, 1);
}

}  // namespace

void FermerAuSignal(QWidget& fenetre) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paire) != 0) return;
  auto* notificateur = new QSocketNotifier(paire[1], QSocketNotifier::Read, &fenetre);
  QObject::connect(notificateur, &QSocketNotifier::activated, &fenetre, [&fenetre] {
    char c;
    [[maybe_unused]] const auto n = ::read(paire[1], &c, 1);
    fenetre.close();
  });
  struct sigaction action = {};
  action.sa_handler = Signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
