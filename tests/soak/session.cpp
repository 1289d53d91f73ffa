/*
 * Drives one run of the runner and keeps a model in step with it. Each command goes through
 * Envoyer to the script file, the counters and the process, and then the model takes the same
 * effect, with clamps where the window has limits. Along the way the commands set
 * particules_bougees_, immobile_ and the tick counts in releves_, which tell the next check what
 * may have moved. Terminer comes last, since it ends the process.
 */
#include "session.h"

#include <algorithm>
#include <cstring>

#include "lecture.h"
#include "runner.h"

namespace fs = std::filesystem;

Session::Session(const std::string& runner, const fs::path& script, const Bornes& bornes,
                 Bilan& bilan)
    : bornes_(bornes),
      bilan_(bilan),
      fichier_(script),
      runner_({runner}, OptionsRunner(fs::path(script).concat(".stderr"))) {
  modele_.cadre_w = bornes.cadre_w;
  modele_.cadre_h = bornes.cadre_h;
  // Fills the origins before any command is sent, so a first check has values to compare.
  modele_.CalculerOrigines();
}

void Session::Envoyer(const std::string& ligne) {
  fichier_ << ligne << '\n';
  // Flushed before the runner gets the line, so the script file already holds the command if the
  // runner dies on it.
  fichier_.flush();
  ++bilan_.commandes;
  // Counted by first word: "press F11" falls under "press". With no space, find returns npos and
  // the whole line is the key.
  ++bilan_.par_commande[ligne.substr(0, ligne.find(' '))];
  runner_.Envoyer(ligne + '\n');
}

std::string Session::Lire(std::string_view pour) {
  return std::string(LireVue(pour));
}

std::string_view Session::LireVue(std::string_view pour) {
  auto ligne = runner_.LigneVue();
  if (!ligne) throw Echec("the runner ended while answering " + std::string(pour));
  return *ligne;
}

long Session::Press(const ToucheDuSpectacle& touche) {
  const std::string nom(touche.nom);
  Envoyer("press " + nom);
  ++bilan_.par_nom[nom];
  if (touche.commande == Commande::pas) {
    // Dumped after it either way: one tick while paused, none while running.
    particules_bougees_ = true;
    immobile_ = !modele_.pause;
  }
  const long ticks = modele_.Executer(touche.commande);
  Avancer(ticks);
  return ticks;
}

long Session::Click(const std::string& nom, std::optional<Commande> commande) {
  Envoyer("click " + nom);
  ++bilan_.par_nom[nom];
  if (nom == "Apropos_menu") {
    // Both answer lines must be consumed here, or the next query would read them as its own. Lire
    // copies each, because a view of the first would not outlive the second read.
    const std::string titre = Lire("Apropos_menu"), texte = Lire("Apropos_menu");
    if (!titre.starts_with("about-title A propos. Vorlane - ") ||
        !texte.starts_with("about-text ")) {
      throw Echec("About box: unexpected lines: " + titre + " / " + texte);
    }
  }
  if (!commande) return 0;
  const long ticks = modele_.Executer(*commande);
  Avancer(ticks);
  return ticks;
}

void Session::Avancer(long n) {
  bilan_.ticks += n;
  for (const Pool* p : PoolsActifs(modele_.animation)) {
    // The pointer's offset in pools is the index in releves_: &pools[3] gives 3. Pools of other
    // animations get no ticks.
    releves_[static_cast<std::size_t>(p - pools.data())].ticks += n;
  }
}

void Session::Scroll(int barre, long long position) {
  Envoyer(std::string("scroll ") + "xyz"[barre] + ' ' + std::to_string(position));
  // Clamped while still a long long, so the cast to int cannot overflow. The runner is sent the
  // position unclamped.
  modele_.positions[barre] = static_cast<int>(std::clamp(position, -25LL, 25LL));
}

long Session::Tick(const std::string& commande, long n) {
  Envoyer(commande);
  if (modele_.pause) {
    // Nothing moves: the active pools are dumped to show it.
    immobile_ = true;
    particules_bougees_ = true;
    return 0;
  }
  Avancer(n);
  if (n > 0) particules_bougees_ = true;
  return n;
}

void Session::Feux(const std::string& commande, long n) {
  Envoyer(commande);
  bilan_.ticks_feux += n;
  if (n > 0) particules_bougees_ = true;
  // The fireworks' timer re-arms its pools in ways the soak does not follow.
  if (n > 0 && modele_.animation == Animation::feux) {
    for (const Pool* p : PoolsActifs(modele_.animation)) {
      // Ticks alone no longer explain the pool's state, so its last dump stops being a base for
      // comparison.
      releves_[static_cast<std::size_t>(p - pools.data())].connu = false;
    }
  }
}

void Session::Resize(long w, long h) {
  Envoyer("resize " + std::to_string(w) + ' ' + std::to_string(h));
  // The summary records the sizes asked for, while the model below takes them clamped to the
  // window's bounds.
  bilan_.w_min = std::min(bilan_.w_min, w);
  bilan_.h_min = std::min(bilan_.h_min, h);
  bilan_.w_max = std::max(bilan_.w_max, w);
  bilan_.h_max = std::max(bilan_.h_max, h);
  modele_.largeur = std::clamp(w, bornes_.w_min, bornes_.w_max);
  modele_.hauteur = std::clamp(h, bornes_.h_min, bornes_.h_max);
  if (modele_.plein_ecran) modele_.taille_connue = false;
  modele_.CalculerOrigines();
}

void Session::Recaler(long w, long h) {
  if (modele_.plein_ecran) Press(*ToucheDe(Commande::quitter_plein_ecran));
  if (!modele_.taille_connue) {
    // The first press enters full screen and the second leaves it, so Resize runs outside it and
    // does not mark the size unknown again.
    Press(*ToucheDe(Commande::plein_ecran));
    Press(*ToucheDe(Commande::plein_ecran));
  }
  Resize(w, h);
  modele_.taille_connue = true;
  // Resize computed no origins if the size was still unknown, so they are computed again once the
  // flag is set.
  modele_.CalculerOrigines();
}

void Session::Png(const fs::path& fichier) {
  Envoyer("png " + fichier.string());
  VerifierFlags();  // its answer tells that the file is written
  std::ifstream f(fichier, std::ios::binary);
  // A PNG starts with 8 signature bytes, then the first chunk's length and type, then width at
  // byte 16 and height at byte 20, most significant byte first. Bytes 0, 0, 4, 136 read as 4 * 256
  // + 136 = 1160. A file shorter than 24 bytes fails the read.
  unsigned char entete[24] = {};
  f.read(reinterpret_cast<char*>(entete), sizeof entete);
  if (!f || std::memcmp(entete, "\x89PNG\r\n\x1a\n", 8) != 0) {
    throw Echec("png did not write a PNG file: " + fichier.string());
  }
  auto mot32 = [&](int i) {
    return long(entete[i]) << 24 | long(entete[i + 1]) << 16 | long(entete[i + 2]) << 8 |
           long(entete[i + 3]);
  };
  const long w = mot32(16), h = mot32(20);
  // The image excludes the frame, and the zoom plays no part in its size.
  if (w != modele_.largeur - bornes_.cadre_w || h != modele_.hauteur - bornes_.cadre_h) {
    throw Echec("png is " + std::to_string(w) + " x " + std::to_string(h) +
                " for an outer size of " + std::to_string(modele_.largeur) + " x " +
                std::to_string(modele_.hauteur));
  }
  // Reached only when the checks pass; a PNG that fails them stays on disk.
  fs::remove(fichier);
}

void Session::Terminer(bool quiter) {
  if (quiter) {
    Click("Quiter1", std::nullopt);
  } else {
    runner_.FermerEntree();
  }
  // Reading until the output ends comes before waiting for the exit status; a line found here is
  // one that no query asked for.
  if (auto reste = runner_.Ligne()) throw Echec("output after the end: " + *reste);
  const int statut = runner_.Attendre();
  if (statut != 0) throw Echec("the runner exited with status " + std::to_string(statut));
}
