#pragma once

// The runner's command line as the page hands it over: its words one a line,
// read by the runner's own parser, so that the page and vorlane-headless
// take the same options and say the same of a wrong one.
#include <sstream>
#include <string>
#include <vector>

#include "script/options.h"

inline LigneDeCommande LireOptionsDeLaPage(const std::string& options) {
  std::vector<std::string> mots{"vorlane-headless"};
  std::istringstream lignes(options);
  for (std::string mot; std::getline(lignes, mot);) mots.push_back(mot);
  std::vector<const char*> argv;
  for (const std::string& mot : mots) argv.push_back(mot.c_str());
  return AnalyserLigneDeCommande(Programme::headless, static_cast<int>(argv.size()), argv.data());
}
