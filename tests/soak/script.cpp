#include "script.h"

#include <algorithm>
#include <iostream>

#include "lecture.h"
#include "session.h"
#include "tirage.h"

namespace fs = std::filesystem;

namespace {

// The script's memory, read at the end of each phase.
struct Releves {
  int phases = 0;
  long rss_premier = 0, rss_dernier = 0, hwm_premier = 0;
  std::string texte;  // VmRSS by phase
};

// The end of a phase: out of full screen and back to the stored size,
// everything checked, memory read.
void Phase(Session& s, Alea& alea, Releves& r) {
  s.Recaler(1160, 842);
  s.Verifier(alea, true);
  const long rss = s.runner().MemoireKo("VmRSS"), hwm = s.runner().MemoireKo("VmHWM");
  if (r.phases++ == 0) {
    r.rss_premier = rss;
    r.hwm_premier = hwm;
  }
  r.rss_dernier = rss;
  r.texte += ' ' + std::to_string(rss);
}

// The states of the show a step ended in, as the model has them.
void CompterEtats(const Modele& m, Bilan& b) {
  ++b.par_etat["all"];
  if (m.pause) ++b.par_etat["paused"];
  if (m.vitesse != 0) ++b.par_etat["speed changed"];
  if (m.zoom != 1) ++b.par_etat["zoomed"];
  if (m.plein_ecran) ++b.par_etat["full screen"];
  if (!m.taille_connue) ++b.par_etat["size the runner's own"];
}

}  // namespace

void Script(const Reglages& r, const Bornes& bornes, std::uint64_t graine, Bilan& bilan,
            const fs::path& chemin) {
  Alea alea(graine);
  Session s(r.runner, chemin, bornes, bilan);
  const long phase = std::max(1L, r.ticks / 8);
  long ticks = 0, prochaine = phase;
  Releves releves;
  s.Verifier(alea, true);
  while (ticks < r.ticks) {
    ticks +=
        PasAuHasard(s, alea, r.ticks - ticks, r.echelle_ticks, fs::path(chemin).concat(".png"));
    s.Verifier(alea, false);
    CompterEtats(s.modele(), bilan);
    if (ticks >= prochaine) {
      Phase(s, alea, releves);
      while (prochaine <= ticks) prochaine += phase;
    }
  }
  if (releves.phases == 0) Phase(s, alea, releves);
  const long hwm_fin = s.runner().MemoireKo("VmHWM");
  bilan.Memoire(releves.rss_premier, releves.rss_dernier, releves.hwm_premier, hwm_fin);
  if (releves.rss_dernier - releves.rss_premier > r.marge_ko) {
    throw Echec("memory not flat: VmRSS " + std::to_string(releves.rss_premier) +
                " kB after the first phase, " + std::to_string(releves.rss_dernier) +
                " kB after the last");
  }
  s.Terminer(alea.Sur(3));
  ++bilan.scripts;
  std::cout << "seed " << graine << ": " << ticks << " ticks, VmRSS by phase (kB):" << releves.texte
            << ", VmHWM " << hwm_fin << " kB" << std::endl;
}
