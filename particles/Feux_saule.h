#pragma once

#include "particles/feux.h"

// A particle of the blue willow firework. Its rocket bursts at the world's
// centre_saule.
using CparticuleFeux_saule = CparticuleFeux<GenreFeux::saule>;
