#pragma once

#include <filesystem>

#include "alea.h"
#include "session.h"

// Draws one random step of a script and sends it: ticks, a key of the show's
// table, a control of the script's click (but Quiter1), a scroll move, a
// resize, the fireworks' timer, a PNG, or nothing (a step of queries alone). reste: the ticks the
// script still has to run; png: the file a PNG step writes; echelle: the factor applied to the
// length of every run of ticks drawn. Returns the ticks the step ran.
long PasAuHasard(Session& s, Alea& alea, long reste, long echelle,
                 const std::filesystem::path& png);
