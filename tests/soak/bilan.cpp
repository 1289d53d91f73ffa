/*
 * Gathers the soak's figures and prints them, as text for a reader or as one JSON object for a
 * script. Memoire folds each script's readings into running maxima; both writers only read the
 * result, turning the count maps into lists through Liste and Objet.
 */
#include "bilan.h"

#include <algorithm>

namespace {

// Gives "a 1, b 2" in the map's alphabetical order, or an empty string for an empty map.
std::string Liste(const std::map<std::string, long long>& m) {
  std::string s;
  for (const auto& [nom, n] : m) s += (s.empty() ? "" : ", ") + nom + ' ' + std::to_string(n);
  return s;
}

// A map as a JSON object; its names are the soak's own (commands, keys,
// controls, states), in plain ASCII with no quote or backslash.
std::string Objet(const std::map<std::string, long long>& m) {
  // The opening brace already counts as one character, hence the test on a size above 1 before a
  // comma; an empty map gives {}.
  std::string s = "{";
  for (const auto& [nom, n] : m)
    s += (s.size() > 1 ? ", \"" : "\"") + nom + "\": " + std::to_string(n);
  return s + "}";
}

}  // namespace

// Each maximum is kept on its own, so the figures may come from different scripts: readings of 100
// to 110, then 200 to 205, leave 200, 205 and a growth of 10, not 5. Growth starts at 0, so a
// script whose memory shrinks does not lower it.
void Bilan::Memoire(long rss_debut, long rss_fin, long hwm_debut, long hwm_final) {
  rss_premier = std::max(rss_premier, rss_debut);
  rss_dernier = std::max(rss_dernier, rss_fin);
  croissance = std::max(croissance, rss_fin - rss_debut);
  hwm_premier = std::max(hwm_premier, hwm_debut);
  hwm_fin = std::max(hwm_fin, hwm_final);
}

std::ostream& operator<<(std::ostream& os, const Bilan& b) {
  return os << "scripts " << b.scripts << ", ticks " << b.ticks << ", feux ticks " << b.ticks_feux
            << ", commands " << b.commandes << ", particles checked " << b.particules << "\n"
            << "commands by kind: " << Liste(b.par_commande) << "\n"
            << "keys and controls: " << Liste(b.par_nom) << "\n"
            << "steps by state: " << Liste(b.par_etat) << "\n"
            << "sizes asked: width " << b.w_min << ".." << b.w_max << ", height " << b.h_min << ".."
            << b.h_max << "\n"
            << "memory (kB, worst script): VmRSS " << b.rss_premier << " after the first phase, "
            << b.rss_dernier << " after the last (growth " << b.croissance << "); VmHWM "
            << b.hwm_premier << " after the first phase, " << b.hwm_fin << " at the end\n";
}

// The ranges are written as [min, max] pairs; if no size was recorded they keep their starting
// values, 1073741824 and 0.
void EcrireJson(std::ostream& os, const Bilan& b) {
  os << "{\"scripts\": " << b.scripts << ", \"ticks\": " << b.ticks
     << ", \"ticks_feux\": " << b.ticks_feux << ", \"commandes\": " << b.commandes
     << ", \"particules\": " << b.particules << ", \"par_commande\": " << Objet(b.par_commande)
     << ", \"par_nom\": " << Objet(b.par_nom) << ", \"par_etat\": " << Objet(b.par_etat)
     << ", \"largeur\": [" << b.w_min << ", " << b.w_max << "], \"hauteur\": [" << b.h_min << ", "
     << b.h_max << "], \"rss_premier\": " << b.rss_premier << ", \"rss_dernier\": " << b.rss_dernier
     << ", \"croissance\": " << b.croissance << ", \"hwm_premier\": " << b.hwm_premier
     << ", \"hwm_fin\": " << b.hwm_fin << "}\n";
}
