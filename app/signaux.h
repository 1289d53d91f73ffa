#pragma once

class QWidget;

// SIGTERM and SIGINT (a session ending, a service manager, Ctrl+C in a
// terminal) close the window the way "Quiter" does, so the program ends
// through its normal shut-down with status 0. A second signal (the event loop
// is stuck, or the shut-down is) ends the program at once, by the signal.
void FermerAuSignal(QWidget& fenetre);
