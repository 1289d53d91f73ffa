#pragma once

#include "particles/Feux_Boule.h"
#include "particles/Feux_saule.h"
#include "particles/hasard.h"
#include "views/Outils.h"

// The program's globals outlive a test: every test starts them afresh, as a
// new run of the program would.
inline void GlobauxAuDemarrage() {
  graine_hasard = 0;
  origine_3D = origine_XY = origine_XZ = origine_YZ = Origine{};
  centre_boule = centre_saule = Centre{};
}
