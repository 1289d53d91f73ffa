#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

class TForm1;

// Drives the main window from a script, one command a line; time advances
// only when the script says so. Returns the exit status: 0; 2 after the
// first malformed line (reported on err); 1 when writing to out failed (not
// reported: the caller knows why); 128 plus the signal's number when a
// command stopped for a signal (see app/interruption.h).
int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err);
