// The invariants checked after every step of a script.
#include <algorithm>
#include <map>

#include "lecture.h"
#include "session.h"

void Session::VerifierFlags() {
  Envoyer("flags");
  const std::string ligne = Lire("flags");
  const auto m = Mots(ligne);
  static const char* noms[] = {"anim_jeteau", "anim_volcan", "anim_feux", "anim_tornade"};
  if (m.size() != 5 || m[0] != "flags") throw Echec("bad flags line: " + ligne);
  int leves = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string attendu = std::string(noms[i]) + '=';
    if (!m[i + 1].starts_with(attendu) || m[i + 1].size() != attendu.size() + 1) {
      throw Echec("bad flags line: " + ligne);
    }
    const char b = m[i + 1].back();
    if (b != '0' && b != '1') throw Echec("flag not 0 or 1: " + ligne);
    const bool leve = b == '1';
    leves += leve;
    if (leve != (static_cast<int>(modele_.animation) == i + 1)) {
      throw Echec("flags do not match the last animation chosen: " + ligne);
    }
  }
  if (leves > 1) throw Echec("more than one flag set: " + ligne);
}

void Session::VerifierOrigines() {
  Envoyer("origins");
  static const char* noms[] = {"origine_3D", "origine_XY", "origine_XZ", "origine_YZ"};
  for (int i = 0; i < 4; ++i) {
    const std::string ligne = Lire("origins");
    const auto m = Mots(ligne);
    if (m.size() != 4 || m[0] != noms[i]) throw Echec("bad origins line: " + ligne);
    const Origine o{static_cast<long>(EntierOuEchec(m[1], ligne)),
                    static_cast<long>(EntierOuEchec(m[2], ligne)),
                    static_cast<long>(EntierOuEchec(m[3], ligne))};
    const Origine& a = modele_.origines[i];
    if (!(o == a)) {
      throw Echec(ligne + ", expected " + std::to_string(a.x) + ' ' + std::to_string(a.y) + ' ' +
                  std::to_string(a.z) + " for an outer size of " + std::to_string(modele_.largeur) +
                  " x " + std::to_string(modele_.hauteur) +
                  (modele_.vue_unique ? " in the single view" : " in four views"));
    }
  }
}

void Session::VerifierStatus() {
  Envoyer("status");
  static const std::map<int, std::string_view> fixes = {
      {0, "X3D="}, {2, "Y3D="},       {4, "Z3D="},       {7, "X2D="},
      {9, "Y2D="}, {12, "Scroll X="}, {14, "Scroll Y="}, {16, "Scroll Z="},
      {6, ""},     {11, ""},          {18, ""}};
  for (int i = 0; i < 19; ++i) {
    const std::string ligne = Lire("status");
    const std::string debut = "panel " + std::to_string(i) + ' ';
    if (!ligne.starts_with(debut)) throw Echec("bad status line: " + ligne);
    const std::string_view texte = std::string_view(ligne).substr(debut.size());
    if (auto f = fixes.find(i); f != fixes.end()) {
      if (texte != f->second) throw Echec("panel " + std::to_string(i) + " shows " + ligne);
      continue;
    }
    if (texte.empty()) continue;
    std::string nombre(texte);
    std::replace(nombre.begin(), nombre.end(), ',', '.');
    double v;
    if (!Reel(nombre, v)) {
      throw Echec("panel " + std::to_string(i) + " not a finite number: " + ligne);
    }
    if (i == 13 || i == 15 || i == 17) {
      const int parametre = -modele_.positions[(i - 13) / 2];
      if (v != parametre) {
        throw Echec(ligne + ", expected the scroll parameter " + std::to_string(parametre));
      }
    }
  }
}

void Session::VerifierCentres() {
  Envoyer("centres");
  for (const char* nom : {"centre_boule", "centre_saule"}) {
    const std::string ligne = Lire("centres");
    const auto m = Mots(ligne);
    double v;
    if (m.size() != 4 || m[0] != nom) throw Echec("bad centres line: " + ligne);
    for (int i = 1; i < 4; ++i) {
      if (!Reel(m[i], v)) throw Echec("centre not finite: " + ligne);
    }
  }
}

// dump POOL, dump POOL FIRST or dump POOL FIRST LAST, by the number of
// indices given (0, 1 or 2).
void Session::VerifierPool(const Pool& pool, int premier, int dernier, int indices) {
  std::string commande = std::string("dump ") + pool.nom;
  if (indices >= 1) commande += ' ' + std::to_string(premier);
  if (indices == 2) commande += ' ' + std::to_string(dernier);
  Envoyer(commande);
  for (int i = premier; i <= dernier; ++i) VerifierParticule(pool, i, LireVue("dump"));
}

// A dump line: POOL INDEX etat compteur taille rouge vert bleu, then the nine
// reals x y z vx vy vz ax ay az.
void Session::VerifierParticule(const Pool& pool, int i, std::string_view vue) {
  Mots(vue, mots_);
  const auto& m = mots_;
  auto ligne = [vue] { return std::string(vue); };
  if (m.size() != 17 || m[0] != pool.nom || EntierOuEchec(m[1], vue) != i) {
    throw Echec("bad dump line (expected " + std::string(pool.nom) + ' ' + std::to_string(i) +
                "): " + ligne());
  }
  if (std::find(pool.libelles.begin(), pool.libelles.end(), m[2]) == pool.libelles.end()) {
    throw Echec("etat not a label of its kind: " + ligne());
  }
  EntierOuEchec(m[3], vue);
  const long long taille = EntierOuEchec(m[4], vue);
  if (taille < 0 || taille > 7) throw Echec("dot width out of 0..7: " + ligne());
  for (int c = 5; c <= 7; ++c) {
    const long long v = EntierOuEchec(m[c], vue);
    if (v < 0 || v > 255) throw Echec("colour channel out of 0..255: " + ligne());
  }
  double v;
  for (int c = 8; c < 17; ++c) {
    if (!Reel(m[c], v)) throw Echec("field " + std::to_string(c - 7) + " not finite: " + ligne());
  }
  ++bilan_.particules;
}

void Session::Verifier(Alea& alea, bool tout) {
  VerifierFlags();
  VerifierOrigines();
  VerifierStatus();
  VerifierCentres();
  if (tout) {
    for (const Pool& p : pools) VerifierPool(p, 0, p.taille - 1, 0);
    particules_bougees_ = false;
    return;
  }
  if (particules_bougees_) {
    for (const Pool* p : PoolsActifs(modele_.animation)) VerifierPool(*p, 0, p->taille - 1, 0);
    particules_bougees_ = false;
  }
  if (alea.Sur(4)) {  // and a slice of any pool
    const Pool& p = alea.Parmi(pools);
    const int premier = static_cast<int>(alea.Entre(0, p.taille - 1));
    if (alea.Sur(3)) {
      VerifierPool(p, premier, premier, 1);
    } else {
      VerifierPool(p, premier, static_cast<int>(alea.Entre(premier, p.taille - 1)), 2);
    }
  }
}
