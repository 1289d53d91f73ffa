/*
 * Finds the video module next to the running executable, loads it and has its factory function
 * build the encoder. A candidate that does not exist is passed over, but one that exists and fails
 * to load ends the search with an exception.
 */
#include "app/module_video.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

std::unique_ptr<EncodeurEnregistrement> EncodeurVideo(SortieVideo& sortie, FormatVideo format) {
  namespace fs = std::filesystem;
  std::error_code erreur;
  const fs::path programme = fs::read_symlink("/proc/self/exe", erreur).parent_path();
  constexpr char nom[] = "vorlane-video.so";
  for (const fs::path& chemin : {programme / VORLANE_MODULES / nom, programme / nom}) {
    if (!fs::exists(chemin, erreur)) continue;
    // Loaded again, it is the same: the library counts the loads. It is
    // never unloaded, FFmpeg's libraries with it.
    void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
      throw std::runtime_error(std::string("cannot load the videos' module: ") + dlerror());
    auto nouveau = reinterpret_cast<NouvelEncodeurVideo>(dlsym(module, nom_nouvel_encodeur_video));
    if (!nouveau)
      throw std::runtime_error(std::string("the videos' module is not this program's: ") +
                               dlerror());
    return std::unique_ptr<EncodeurEnregistrement>(nouveau(&sortie, static_cast<int>(format)));
  }
  throw std::runtime_error(std::string("the videos' module ") + nom +
                           " is not installed with the program");
}
