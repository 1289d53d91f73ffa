#pragma once

#include "particles/feux.h"

// A particle of the red ball firework. Its rocket bursts at the world's
// centre_boule.
using CparticuleFeux_boule = CparticuleFeux<GenreFeux::boule>;
