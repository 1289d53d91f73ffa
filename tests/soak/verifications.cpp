// The invariants checked after every step of a script.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "lecture.h"
#include "session.h"

// Expects one line, "flags" then four name=digit words in the order of noms. Flag i must be 1
// exactly when the model's animation has the number i + 1: for number 3, only anim_feux is 1.
// Reordering noms or renumbering the animations breaks this match.
void Session::VerifierFlags() {
  Envoyer("flags");
  const std::string ligne = Lire("flags");
  const auto m = Mots(ligne);
  static const char* noms[] = {"anim_jeteau", "anim_volcan", "anim_feux", "anim_tornade"};
  if (m.size() != 5 || m[0] != "flags") throw Echec("bad flags line: " + ligne);
  int leves = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string attendu = std::string(noms[i]) + '=';
    // Exactly one character may follow the '=', so back() below is the whole value: "anim_feux=10"
    // is refused here.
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

// With a known size, the four origins must equal the model's. With an unknown one, the size is
// worked out from the reply, checked against the bounds, and the origins read become the model's.
void Session::VerifierOrigines() {
  Envoyer("origins");
  static const char* noms[] = {"origine_3D", "origine_XY", "origine_XZ", "origine_YZ"};
  std::array<OrigineVue, 4> lues;
  std::array<std::string, 4> lignes;
  // All four lines are read before any comparison, as the unknown size comes from the first two
  // together.
  for (int i = 0; i < 4; ++i) {
    lignes[i] = Lire("origins");
    const auto m = Mots(lignes[i]);
    if (m.size() != 4 || m[0] != noms[i]) throw Echec("bad origins line: " + lignes[i]);
    lues[i] = {static_cast<long>(EntierOuEchec(m[1], lignes[i])),
               static_cast<long>(EntierOuEchec(m[2], lignes[i])),
               static_cast<long>(EntierOuEchec(m[3], lignes[i]))};
  }
  auto attendu = [](const std::string& ligne, const OrigineVue& a) {
    return ligne + ", expected " + std::to_string(a.x) + ' ' + std::to_string(a.y) + ' ' +
           std::to_string(a.z);
  };
  if (!modele_.taille_connue) {
    // The size is the runner's own: the origins must still be a layout of
    // views, in four views of the size they tell (W = 3D.x + XY.x, as the
    // probe reads it), in one view of at most the largest window; the single
    // view leaves the other three as they were.
    std::array<OrigineVue, 4> calculees = modele_.origines;
    const long w = lues[0].x + lues[1].x, h = lues[0].y + lues[1].y;
    if (modele_.vue_unique) {
      // The 3D origin is taken from the reply, so the loop below really tests the other three,
      // against the model's.
      calculees[0] = lues[0];
      // The + 1 admits a half rounded up: with w_max at 801, an x of 401 gives 802 and passes, 402
      // gives 804 and fails.
      if (lues[0].x < 0 || lues[0].y < 0 || lues[0].z != 0 || 2 * lues[0].x > bornes_.w_max + 1 ||
          2 * lues[0].y > bornes_.h_max + 1) {
        throw Echec(lignes[0] + ": not the single view of a window");
      }
    } else {
      if (w < 0 || h < 0 || w > bornes_.w_max || h > bornes_.h_max) {
        throw Echec(lignes[0] + " / " + lignes[1] + ": views laid out in " + std::to_string(w) +
                    " x " + std::to_string(h));
      }
      // Laying the views out again from the sums catches origins that add up to a possible size
      // but split it wrongly.
      OriginesPour(w, h, false, calculees);
    }
    for (int i = 0; i < 4; ++i) {
      if (!(lues[i] == calculees[i])) {
        throw Echec(attendu(lignes[i], calculees[i]) + " for views laid out in the size the " +
                    "runner chose after a resize in full screen");
      }
    }
    // The next check in the single view compares the three other origins with these.
    modele_.origines = lues;
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const OrigineVue& a = modele_.origines[i];
    if (!(lues[i] == a)) {
      throw Echec(attendu(lignes[i], a) + " for an outer size of " +
                  std::to_string(modele_.largeur) + " x " + std::to_string(modele_.hauteur) +
                  (modele_.plein_ecran ? " in full screen" : "") + " at zoom x" +
                  std::to_string(modele_.zoom) + " (views laid out in " +
                  std::to_string(modele_.LargeurDesVues()) + " x " +
                  std::to_string(modele_.HauteurDesVues()) + ")" +
                  (modele_.vue_unique ? " in the single view" : " in four views"));
    }
  }
}

// Reads 19 panels of three kinds: fixed labels, texts that follow the model's state, and the rest,
// which are empty or hold a finite number.
void Session::VerifierStatus() {
  Envoyer("status");
  static const std::map<int, std::string_view> fixes = {
      {0, "X3D="}, {2, "Y3D="},       {4, "Z3D="},       {7, "X2D="},
      {9, "Y2D="}, {12, "Scroll X="}, {14, "Scroll Y="}, {16, "Scroll Z="}};
  // Rebuilt at each call, since these texts change with the model; the labels above do not.
  const std::map<int, std::string> etats = {{6, std::string(modele_.TextePause())},
                                            {11, std::string(modele_.TexteVitesse())},
                                            {18, modele_.TexteZoom()}};
  // Keeps the lines of the previous call. Before the first one they are empty and equal no panel
  // line, so immobile_ must be false then.
  status_.resize(19);
  for (int i = 0; i < 19; ++i) {
    std::string ligne = Lire("status");
    const std::string debut = "panel " + std::to_string(i) + ' ';
    if (!ligne.starts_with(debut)) throw Echec("bad status line: " + ligne);
    // A step that ran no tick leaves every panel as it was.
    if (immobile_ && ligne != status_[i]) {
      throw Echec(ligne + ", was " + status_[i] + " before a step that ran no tick");
    }
    // A view into ligne, which therefore may be moved away only at the end of the loop's body.
    const std::string_view texte = std::string_view(ligne).substr(debut.size());
    if (auto f = fixes.find(i); f != fixes.end()) {
      if (texte != f->second) throw Echec("panel " + std::to_string(i) + " shows " + ligne);
    } else if (auto e = etats.find(i); e != etats.end()) {
      if (texte != e->second) {
        throw Echec(ligne + ", expected \"" + e->second + "\" (" +
                    (modele_.pause ? "paused" : "running") + ", speed " +
                    std::to_string(modele_.vitesse) + ", zoom x" + std::to_string(modele_.zoom) +
                    ")");
      }
    } else if (!texte.empty()) {
      // A decimal comma is turned into a dot in a copy, so "3,5" is read as 3.5 while status_
      // keeps the panel's own text.
      std::string nombre(texte);
      std::replace(nombre.begin(), nombre.end(), ',', '.');
      double v;
      if (!Reel(nombre, v)) {
        throw Echec("panel " + std::to_string(i) + " not a finite number: " + ligne);
      }
      // Panels 13, 15 and 17 show scroll positions 0, 1 and 2 with the sign reversed: a position
      // of 25 on bar 1 must read -25 in panel 15. An empty panel is not compared.
      if (i == 13 || i == 15 || i == 17) {
        const int parametre = -modele_.positions[(i - 13) / 2];
        if (v != parametre) {
          throw Echec(ligne + ", expected the scroll parameter " + std::to_string(parametre));
        }
      }
    }
    status_[i] = std::move(ligne);
  }
}

// Only the form is checked: two lines in this order, each a name and three finite reals. No
// expected position is computed.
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

namespace {

// FNV-1a, over a pool's dump lines.
std::uint64_t Empreinte(std::uint64_t h, std::string_view texte) {
  // The unsigned char keeps bytes above 127 from being sign-extended into the hash's high bits.
  for (const unsigned char c : texte) h = (h ^ c) * 0x100000001b3ull;
  // The line's end is hashed too, so "ab", "c" and "a", "bc" give different results.
  return (h ^ '\n') * 0x100000001b3ull;
}

}  // namespace

// dump POOL, dump POOL FIRST or dump POOL FIRST LAST, by the number of
// indices given (0, 1 or 2). A whole pool is checked against its Releve.
void Session::VerifierPool(const Pool& pool, int premier, int dernier, int indices) {
  std::string commande = std::string("dump ") + pool.nom;
  if (indices >= 1) commande += ' ' + std::to_string(premier);
  if (indices == 2) commande += ' ' + std::to_string(dernier);
  Envoyer(commande);
  // Judged by the range, not by indices: a slice that happens to cover the whole pool is compared
  // and recorded as well.
  const bool entier = premier == 0 && dernier == pool.taille - 1;
  Releve nouveau;
  nouveau.connu = true;
  nouveau.empreinte = 0xcbf29ce484222325ull;
  // Particles not in "attente" keep a count of 0, which ComparerReleve skips.
  if (entier) nouveau.attentes.resize(static_cast<std::size_t>(pool.taille));
  for (int i = premier; i <= dernier; ++i) {
    const std::string_view ligne = LireVue("dump");
    // Also splits the line into mots_, which the code below reads, so it must come first.
    VerifierParticule(pool, i, ligne);
    if (!entier) continue;
    nouveau.empreinte = Empreinte(nouveau.empreinte, ligne);
    if (mots_[2] == "attente") {
      nouveau.attentes[static_cast<std::size_t>(i)] = std::max(0LL, EntierOuEchec(mots_[3], ligne));
    }
  }
  if (entier) ComparerReleve(pool, nouveau);
}

void Session::ComparerReleve(const Pool& pool, Releve& nouveau) {
  // The index comes from the address, so pool must be an element of pools itself, not a copy.
  Releve& ancien = releves_[static_cast<std::size_t>(&pool - pools.data())];
  if (ancien.connu) {
    const long k = ancien.ticks;
    if (k == 0 && nouveau.empreinte != ancien.empreinte) {
      throw Echec(std::string(pool.nom) + " moved though the show ran no tick since it was " +
                  "last dumped" + (modele_.pause ? " (paused)" : ""));
    }
    // A count of 50 in a pool with a decompte of 5 must be 35 after 3 ticks. A count of 15 or less
    // may have run out by then, so nothing is expected of it.
    const long baisse = k * pool.decompte;
    for (std::size_t i = 0; i < ancien.attentes.size(); ++i) {
      const long avant = ancien.attentes[i];
      if (avant <= baisse) continue;
      if (nouveau.attentes[i] != avant - baisse) {
        throw Echec(std::string(pool.nom) + ' ' + std::to_string(i) + ": waiting with a count of " +
                    std::to_string(avant) + " when last dumped, then " + std::to_string(k) +
                    " tick(s) of the show: expected a count of " + std::to_string(avant - baisse) +
                    ", found " +
                    (nouveau.attentes[i] > 0 ? std::to_string(nouveau.attentes[i])
                                             : std::string("another state or count")));
      }
    }
  }
  // Replaced only once the checks have passed; nouveau is left moved from, so the caller must not
  // read it afterwards.
  ancien = std::move(nouveau);
}

// A dump line: POOL INDEX etat compteur taille rouge vert bleu, then the nine
// reals x y z vx vy vz ax ay az.
void Session::VerifierParticule(const Pool& pool, int i, std::string_view vue) {
  // Reuses the member mots_ for every line; the caller goes on reading it.
  Mots(vue, mots_);
  const auto& m = mots_;
  // Copies the line only when a failure needs its text.
  auto ligne = [vue] { return std::string(vue); };
  // The count of words is tested first, which keeps every index below within bounds.
  if (m.size() != 17 || m[0] != pool.nom || EntierOuEchec(m[1], vue) != i) {
    throw Echec("bad dump line (expected " + std::string(pool.nom) + ' ' + std::to_string(i) +
                "): " + ligne());
  }
  if (std::find(pool.libelles.begin(), pool.libelles.end(), m[2]) == pool.libelles.end()) {
    throw Echec("etat not a label of its kind: " + ligne());
  }
  // Any integer will do here: the call is made for its failure alone.
  EntierOuEchec(m[3], vue);
  const long long taille = EntierOuEchec(m[4], vue);
  if (taille < 0 || taille > 7) throw Echec("dot width out of 0..7: " + ligne());
  for (int c = 5; c <= 7; ++c) {
    const long long v = EntierOuEchec(m[c], vue);
    if (v < 0 || v > 255) throw Echec("colour channel out of 0..255: " + ligne());
  }
  double v;
  for (int c = 8; c < 17; ++c) {
    // Numbers the reals from 1: word 8 (x) is field 1, word 16 (az) is field 9.
    if (!Reel(m[c], v)) throw Echec("field " + std::to_string(c - 7) + " not finite: " + ligne());
  }
  ++bilan_.particules;
}

// Checks the cheap replies first, then the pools: all of them if tout is set, otherwise those of
// the current animation if particles moved.
void Session::Verifier(Alea& alea, bool tout) {
  VerifierFlags();
  VerifierOrigines();
  VerifierStatus();
  VerifierCentres();
  if (tout) {
    for (const Pool& p : pools) VerifierPool(p, 0, p.taille - 1, 0);
    particules_bougees_ = false;
    immobile_ = false;
    return;
  }
  if (particules_bougees_) {
    for (const Pool* p : PoolsActifs(modele_.animation)) VerifierPool(*p, 0, p->taille - 1, 0);
    particules_bougees_ = false;
  }
  // Cleared only after VerifierStatus has used it, so that it speaks for one step.
  immobile_ = false;
  if (alea.Sur(4)) {  // and a slice of any pool
    const Pool& p = alea.Parmi(pools);
    const int premier = static_cast<int>(alea.Entre(0, p.taille - 1));
    if (alea.Sur(3)) {
      VerifierPool(p, premier, premier, 1);
    } else {
      // The last index is drawn from premier on, so the slice is never empty.
      VerifierPool(p, premier, static_cast<int>(alea.Entre(premier, p.taille - 1)), 2);
    }
  }
}
