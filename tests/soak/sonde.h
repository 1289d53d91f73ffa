#pragma once

#include <filesystem>
#include <string>

#include "modele.h"

// The window bounds the sizes it takes: a first run of the runner asks for
// 0 x 0 and for 1000000 x 1000000 and reads back, from the four-view
// origins, the outer size it got (W = origine_3D.x + origine_XY.x, since the
// two are W/4 and 3W/4 rounded half to even, whose errors cancel), and from a
// PNG of a 600 x 400 window the size of its frame. Its script is written to
// dossier/probe.txt. Throws when the window's size is not bounded.
Bornes Sonder(const std::string& runner, const std::filesystem::path& dossier);
