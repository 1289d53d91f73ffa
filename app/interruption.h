#pragma once

// How the headless runner ends on SIGTERM, SIGINT and SIGHUP. Between
// commands (waiting for the next line, say) a signal ends the process at
// once, by its default action: the output of every command has been written
// and no file is being written then. During a command the signal is noted:
// the command's long loops (ticks, a recording's frames) stop at their next
// step (the script's host asks SignalRecu), so that a recording unwinds and
// removes its temporary file, and then the runner ends by the
// same signal (FinirParLeSignal), which its parent sees as such (a shell
// shows the status 128 plus the signal's number). A second signal during a
// command ends the process at once.
void InstallerInterruptions();

// While one lives, a command runs: a signal is noted rather than acted on.
class PendantUneCommande {
 public:
  PendantUneCommande();
  ~PendantUneCommande();
  PendantUneCommande(const PendantUneCommande&) = delete;
  PendantUneCommande& operator=(const PendantUneCommande&) = delete;
};

// The signal noted during a command, or 0.
int SignalRecu();
// Ends the process by that signal, its default action restored.
[[noreturn]] void FinirParLeSignal(int numero);
