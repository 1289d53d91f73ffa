#pragma once

#include <memory>

#include "app/video.h"

// A video encoder from the videos' module, vorlane-video.so, loaded the first
// time and kept for the program's life. The module is looked for where it
// is installed, relative to the program's folder (VORLANE_MODULES,
// ../lib/MULTIARCH/vorlane from bin), then in that folder (the build tree). Throws
// std::runtime_error when it cannot be loaded.
std::unique_ptr<EncodeurEnregistrement> EncodeurVideo(SortieVideo& sortie, FormatVideo format);
