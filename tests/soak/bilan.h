#pragma once

#include <map>
#include <ostream>
#include <string>

// Figures of the whole soak.
struct Bilan {
  long scripts = 0;
  long long ticks = 0;
  long long ticks_feux = 0;
  long long commandes = 0;
  long long particules = 0;  // dump lines checked
  std::map<std::string, long long> par_commande;
  std::map<std::string, long long> par_nom;   // keys and controls
  std::map<std::string, long long> par_etat;  // steps ended in a state of the show
  long w_min = 1L << 30, h_min = 1L << 30, w_max = 0, h_max = 0;  // sizes asked
  long rss_premier = 0, rss_dernier = 0, croissance = 0;          // kB, worst script
  long hwm_premier = 0, hwm_fin = 0;

  // Keeps the worst of a script's memory readings.
  void Memoire(long rss_debut, long rss_fin, long hwm_debut, long hwm_final);
};

std::ostream& operator<<(std::ostream& os, const Bilan& b);
// The same figures as one JSON object, for a script that adds up soaks.
void EcrireJson(std::ostream& os, const Bilan& b);
