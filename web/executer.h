#pragma once

// A script run as vorlane-headless runs it, for the page's two ways in:
// vorlane_run (what the runner prints, on a show thrown away after) and the
// page's own run (the show it leaves goes on live in the page).
#include <cstddef>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "script/interprete.h"
#include "web/options_page.h"

// Runs texte with the runner's command line options (one word a line) on the
// window fabrique(options) builds (a std::unique_ptr to a FenetreHorsEcran or
// one made from it), left in fenetre: null when the options are wrong or the
// window could not be built. Returns what the runner prints, its standard
// output then its error line, and its exit status in statut.
template <typename W, typename Fabrique>
std::string ExecuterLeScript(std::string_view texte, const std::string& options, int& statut,
                             std::unique_ptr<W>& fenetre, Fabrique&& fabrique) {
  const LigneDeCommande ligne = LireOptionsDeLaPage(options);
  if (ligne.fin) {
    statut = *ligne.fin;
    return ligne.sortie + ligne.erreur;
  }
  std::ostringstream sortie;
  try {
    fenetre = fabrique(ligne.options);
    for (const Commande commande : ligne.options.depart) fenetre->Commander(commande);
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

// A copy of texte the caller frees with free(), NUL-terminated; its size in
// *taille. Null (and 0) when memory ran out.
char* CopieEnC(const std::string& texte, std::size_t* taille);
