#include "app/interruption.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

// Written by the handler, read by the program: the only kind of object a
// handler may write.
volatile std::sig_atomic_t signal_recu = 0;
volatile std::sig_atomic_t en_commande = 0;

void Signal(int numero) {
  if (en_commande && signal_recu == 0) {
    signal_recu = numero;
    return;
  }
  FinirParLeSignal(numero);
}

}  // namespace

void InstallerInterruptions() {
  struct sigaction action = {};
  action.sa_handler = Signal;
  sigemptyset(&action.sa_mask);
  for (int numero : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, numero);
  // A read or a write that a noted signal interrupts goes on.
  action.sa_flags = SA_RESTART;
  for (int numero : {SIGTERM, SIGINT, SIGHUP}) sigaction(numero, &action, nullptr);
}

PendantUneCommande::PendantUneCommande() {
  en_commande = 1;
}

PendantUneCommande::~PendantUneCommande() {
  en_commande = 0;
}

int SignalRecu() {
  return signal_recu;
}

// Async-signal-safe: the handler calls it.
void FinirParLeSignal(int numero) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(numero, &action, nullptr);
  sigset_t ensemble;
  sigemptyset(&ensemble);
  sigaddset(&ensemble, numero);
  sigprocmask(SIG_UNBLOCK, &ensemble, nullptr);
  raise(numero);
  // A signal whose default action does not end the process.
  _exit(128 + numero);
}
