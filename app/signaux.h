#pragma once

class QWidget;

// SIGTERM and SIGINT (a session ending, a service manager, Ctrl+C in a
// terminal) close the window the way "Quiter" does, so the program ends
// through its normal shut-down with status 0.
void FermerAuSignal(QWidget& fenetre);
