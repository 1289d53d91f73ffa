#pragma once

// A script run as vorlane-headless runs it, on a window model of the show
// (FenetreHorsEcran, or one made from it): for the page's two ways in and the
// core's tests of the scripts the runner's output is kept for.
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "script/interprete.h"
#include "script/options.h"

// The runner's command line given as its words one a line, read by the
// runner's own parser.
inline LigneDeCommande LireOptionsEnLignes(const std::string& options) {
  std::vector<std::string> mots{"vorlane-headless"};
  std::istringstream lignes(options);
  for (std::string mot; std::getline(lignes, mot);) mots.push_back(mot);
  std::vector<const char*> argv;
  for (const std::string& mot : mots) argv.push_back(mot.c_str());
  return AnalyserLigneDeCommande(Programme::headless, static_cast<int>(argv.size()), argv.data());
}

// Runs texte with the runner's command line options (one word a line) on the
// window fabrique(options) builds (a std::unique_ptr to a FenetreHorsEcran or
// one made from it), left in fenetre: null when the options are wrong or the
// window could not be built. Returns what the runner prints, its standard
// output then its error line, and its exit status in statut.
template <typename W, typename Fabrique>
std::string ExecuterLeScript(std::string_view texte, const std::string& options, int& statut,
                             std::unique_ptr<W>& fenetre, Fabrique&& fabrique) {
  const LigneDeCommande ligne = LireOptionsEnLignes(options);
  if (ligne.fin) {
    statut = *ligne.fin;
    return ligne.sortie + ligne.erreur;
  }
  std::ostringstream sortie;
  try {
    fenetre = fabrique(ligne.options);
    for (const Commande commande : ligne.options.depart) fenetre->Commander(commande);
    fenetre->SetCycle(ligne.options.cycle);
    std::istringstream script{std::string(texte)};
    // The error line comes after the output, as on a terminal.
    statut = ExecuterScript(*fenetre, script, sortie, sortie);
  } catch (const std::exception& e) {
    fenetre.reset();
    sortie << "vorlane-headless: cannot build the window: " << e.what() << '\n';
    statut = 1;
  }
  return sortie.str();
}
