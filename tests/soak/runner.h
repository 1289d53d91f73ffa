#pragma once

#include <string>

#include "processus.h"

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sous_asan = true;
#else
inline constexpr bool sous_asan = false;
#endif

// How the soak starts vorlane-headless: standard error into a file, and an
// environment in which VmRSS follows the memory the runner holds, not its
// allocator's habits.
Processus::Options OptionsRunner(const std::string& fichier_erreurs);
