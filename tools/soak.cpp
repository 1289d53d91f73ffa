// vorlane-soak: random but reproducible runs of vorlane-headless, with the
// program's invariants checked after every step.
//
// Each script is drawn from its own seed (the first seed given, then the next
// ones) and fed to a fresh vorlane-headless line by line through a pipe, so
// that after every step the answers of flags, origins, status, centres and
// dump can be checked at once and the runner's memory read from /proc. Every
// line sent is also written to a script file: on failure the soak prints the
// seed and that file, which replays the run on its own
// (vorlane-headless FILE).
//
// Checked after every step: at most one flag set, and the one the last
// animation command chose; the four origins as CalculerOrigines gives them
// for the window's outer size and view mode; the status panels' fixed texts,
// numbers that are finite, and the scroll parameters; finite explosion
// centres; for every particle dumped, an etat among its kind's labels, colour
// channels in 0..255, a dot width in 0..7 and no NaN or infinity in any field.
// At each phase boundary (an eighth of the script's ticks) the window goes
// back to its stored size, every pool is dumped and VmRSS is read: the last
// reading may not exceed the first by more than the allowed slack.
//
// The window bounds the sizes it takes: a first run of the runner (the probe)
// asks for 0 x 0 and for 1000000 x 1000000 and reads back, from the
// four-view origins, the outer size it got (W = origine_3D.x + origine_XY.x,
// since the two are W/4 and 3W/4 rounded half to even, whose errors cancel).
// The soak then expects every requested size clamped to those bounds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifndef VORLANE_HEADLESS
#define VORLANE_HEADLESS "vorlane-headless"
#endif

namespace {

namespace fs = std::filesystem;

struct Echec : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// splitmix64: the same draws from a seed on every machine and library.
class Alea {
 public:
  explicit Alea(std::uint64_t graine) : etat_(graine) {}
  std::uint64_t Suivant() {
    std::uint64_t z = (etat_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // An integer in min..max inclusive.
  long long Entre(long long min, long long max) {
    const auto etendue = static_cast<std::uint64_t>(max - min) + 1;
    return min + static_cast<long long>(etendue == 0 ? Suivant() : Suivant() % etendue);
  }
  bool Sur(int n) { return Entre(0, n - 1) == 0; }  // one chance in n
  template <typename T, std::size_t N>
  const T& Parmi(const std::array<T, N>& t) {
    return t[static_cast<std::size_t>(Entre(0, N - 1))];
  }

 private:
  std::uint64_t etat_;
};

// ---------------------------------------------------------------------------
// The runner as a child process.

// So that VmRSS follows the memory the runner holds, not its allocator's
// habits: glibc gives every block of 1 MB or more (the images) straight back
// to the system when it is freed, and under AddressSanitizer the quarantine
// of freed blocks is kept small (options already in ASAN_OPTIONS win).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sous_asan = true;
#else
constexpr bool sous_asan = false;
#endif

void EnvironnementMemoire() {
  setenv("MALLOC_MMAP_THRESHOLD_", "1048576", 0);
  if (sous_asan) {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string s =
        std::string("quarantine_size_mb=16") + (options ? ":" : "") + (options ? options : "");
    setenv("ASAN_OPTIONS", s.c_str(), 1);
  }
}

class Processus {
 public:
  Processus(const std::string& programme, const fs::path& erreurs) {
    int entree[2], sortie[2];
    if (pipe(entree) != 0 || pipe(sortie) != 0) throw Echec("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw Echec("fork failed");
    if (pid_ == 0) {
      EnvironnementMemoire();
      dup2(entree[0], 0);
      dup2(sortie[1], 1);
      const int fd = open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) dup2(fd, 2);
      for (int f : {entree[0], entree[1], sortie[0], sortie[1], fd}) {
        if (f > 2) close(f);
      }
      execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
      std::perror(programme.c_str());
      _exit(127);
    }
    close(entree[0]);
    close(sortie[1]);
    ecrire_ = entree[1];
    lire_ = sortie[0];
  }
  ~Processus() {
    if (ecrire_ >= 0) close(ecrire_);
    if (lire_ >= 0) close(lire_);
    if (pid_ > 0 && !termine_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }

  void Envoyer(const std::string& ligne) {
    const std::string s = ligne + '\n';
    for (std::size_t fait = 0; fait < s.size();) {
      const ssize_t n = write(ecrire_, s.data() + fait, s.size() - fait);
      if (n <= 0) throw Echec("the runner stopped reading (it died?)");
      fait += static_cast<std::size_t>(n);
    }
  }

  // The next line of the runner's output; none at the end of its output.
  std::optional<std::string> Ligne(int delai_s = 300) {
    for (;;) {
      const auto fin = tampon_.find('\n', debut_);
      if (fin != std::string::npos) {
        std::string ligne = tampon_.substr(debut_, fin - debut_);
        debut_ = fin + 1;
        return ligne;
      }
      tampon_.erase(0, debut_);
      debut_ = 0;
      pollfd p{lire_, POLLIN, 0};
      const int r = poll(&p, 1, delai_s * 1000);
      if (r == 0) throw Echec("no answer from the runner in " + std::to_string(delai_s) + " s");
      char bloc[65536];
      const ssize_t n = read(lire_, bloc, sizeof bloc);
      if (n < 0) throw Echec("cannot read the runner's output");
      if (n == 0) {
        if (tampon_.empty()) return std::nullopt;
        std::string reste;
        reste.swap(tampon_);
        return reste;
      }
      tampon_.append(bloc, static_cast<std::size_t>(n));
    }
  }

  void FermerEntree() {
    close(ecrire_);
    ecrire_ = -1;
  }

  // Waits for the end of the process; its exit status, or 128 + signal.
  int Attendre() {
    int statut = 0;
    waitpid(pid_, &statut, 0);
    termine_ = true;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
  }

  // A field of /proc/PID/status in kB (VmRSS, VmHWM).
  long MemoireKo(std::string_view champ) const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    for (std::string ligne; std::getline(f, ligne);) {
      if (ligne.starts_with(champ) && ligne.size() > champ.size() && ligne[champ.size()] == ':') {
        return std::atol(ligne.c_str() + champ.size() + 1);
      }
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int ecrire_ = -1;
  int lire_ = -1;
  bool termine_ = false;
  std::string tampon_;
  std::size_t debut_ = 0;
};

// ---------------------------------------------------------------------------
// What the window should be showing.

struct Origine {
  long x = 0, y = 0, z = 0;
  bool operator==(const Origine&) const = default;
};

// n / d rounded to the nearest integer, halves to the even one (n >= 0).
long ArrondiPair(long n, long d) {
  long q = n / d;
  const long r2 = 2 * (n % d);
  if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
  return q;
}

enum class Animation { aucune, jeteau, volcan, feux, tornade };

struct Bornes {
  long w_min = 0, h_min = 0, w_max = 0, h_max = 0;  // outer sizes
  long cadre_w = 0, cadre_h = 0;                    // outer size less the window's own
};

struct Modele {
  Animation animation = Animation::aucune;
  bool vue_unique = true;
  std::array<int, 3> positions{-10, -10, -10};
  long largeur = 1160, hauteur = 842;
  std::array<Origine, 4> origines{};  // 3D, XY, XZ, YZ

  void CalculerOrigines() {
    const long W = largeur, H = hauteur;
    if (vue_unique) {
      origines[0] = {ArrondiPair(W, 2), ArrondiPair(H, 2), 0};
    } else {
      origines[0] = {ArrondiPair(W, 4), ArrondiPair(H, 4), 0};
      origines[1] = {ArrondiPair(3 * W, 4), ArrondiPair(3 * H, 4), 0};
      origines[2] = {ArrondiPair(W, 4), ArrondiPair(3 * H, 4), 0};
      origines[3] = {ArrondiPair(3 * W, 4), ArrondiPair(H, 4), 0};
    }
  }
  void Choisir(Animation a) {
    static const std::map<Animation, std::array<int, 3>> presets = {
        {Animation::jeteau, {-10, -10, -10}},
        {Animation::volcan, {-5, -15, -5}},
        {Animation::feux, {-4, -8, 2}},
        {Animation::tornade, {0, 0, 0}},
    };
    positions = presets.at(a);
    animation = a;
  }
  // The effect of a key or of a control on what the runner shows (the axes
  // switch changes only pixels).
  void Commande(std::string_view nom) {
    if (nom == "F1" || nom == "bt_jeteau" || nom == "Jetdeau_menu") {
      Choisir(Animation::jeteau);
    } else if (nom == "F2" || nom == "bt_volcan" || nom == "Volcan_menu") {
      Choisir(Animation::volcan);
    } else if (nom == "F3" || nom == "bt_feux" || nom == "Feuxdartifice_menu") {
      Choisir(Animation::feux);
    } else if (nom == "F4" || nom == "bt_tornade" || nom == "tornade_menu") {
      Choisir(Animation::tornade);
    } else if (nom == "F10" || nom == "vue3d_seule_menu") {
      vue_unique = true;
      CalculerOrigines();
    } else if (nom == "F11" || nom == "Vues2D_menu") {
      vue_unique = false;
      CalculerOrigines();
    }
  }
};

struct Pool {
  const char* nom;
  int taille;
  std::vector<std::string_view> libelles;
};

const std::array<Pool, 5> pools = {{
    {"tab_jeteau", 1000, {"attente", "vol", "sechage"}},
    {"tab_volcan", 300, {"attente", "vol", "refroidissement"}},
    {"tab_boule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}},
    {"tab_saule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}},
    {"tab_tornade", 5000, {"attente", "vol", "sechage"}},
}};

std::vector<const Pool*> PoolsActifs(Animation a) {
  switch (a) {
    case Animation::jeteau:
      return {&pools[0]};
    case Animation::volcan:
      return {&pools[1]};
    case Animation::feux:
      return {&pools[2], &pools[3]};
    case Animation::tornade:
      return {&pools[4]};
    case Animation::aucune:
      break;
  }
  return {};
}

std::vector<std::string_view> Mots(std::string_view ligne) {
  std::vector<std::string_view> mots;
  std::size_t i = 0;
  while (i <= ligne.size()) {
    const std::size_t fin = std::min(ligne.find(' ', i), ligne.size());
    mots.push_back(ligne.substr(i, fin - i));
    i = fin + 1;
  }
  return mots;
}

bool Reel(std::string_view mot, double& v) {
  if (mot.empty()) return false;
  const auto [p, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  return e == std::errc() && p == mot.data() + mot.size() && std::isfinite(v);
}

long long EntierOuEchec(std::string_view mot, std::string_view ou) {
  long long v = 0;
  const auto [p, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  if (e != std::errc() || p != mot.data() + mot.size() || mot.empty()) {
    throw Echec("not an integer in " + std::string(ou) + ": " + std::string(mot));
  }
  return v;
}

// ---------------------------------------------------------------------------
// Figures of the whole soak.

struct Bilan {
  long scripts = 0;
  long long ticks = 0;
  long long ticks_feux = 0;
  long long commandes = 0;
  long long particules = 0;  // dump lines checked
  std::map<std::string, long long> par_commande;
  std::map<std::string, long long> par_nom;                       // keys and controls
  long w_min = 1L << 30, h_min = 1L << 30, w_max = 0, h_max = 0;  // sizes asked
  long rss_premier = 0, rss_dernier = 0, croissance = 0;          // kB, worst script
  long hwm_premier = 0, hwm_fin = 0;
};

// ---------------------------------------------------------------------------
// One script: generated, sent and checked step by step.

class Session {
 public:
  Session(const std::string& runner, const fs::path& script, const Bornes& bornes, Bilan& bilan)
      : bornes_(bornes),
        bilan_(bilan),
        fichier_(script),
        runner_(runner, fs::path(script).concat(".stderr")) {
    modele_.CalculerOrigines();
  }

  Processus& runner() { return runner_; }
  const Modele& modele() const { return modele_; }

  // Sends one command, counts it and writes it to the script file.
  void Envoyer(const std::string& ligne) {
    fichier_ << ligne << '\n';
    fichier_.flush();
    ++bilan_.commandes;
    ++bilan_.par_commande[ligne.substr(0, ligne.find(' '))];
    runner_.Envoyer(ligne);
  }

  std::string Lire(std::string_view pour) {
    auto ligne = runner_.Ligne();
    if (!ligne) throw Echec("the runner ended while answering " + std::string(pour));
    return *ligne;
  }

  void Press(const std::string& touche) {
    Envoyer("press " + touche);
    ++bilan_.par_nom[touche];
    modele_.Commande(touche);
  }

  void Click(const std::string& nom) {
    Envoyer("click " + nom);
    ++bilan_.par_nom[nom];
    if (nom == "Apropos_menu") {
      const std::string titre = Lire("Apropos_menu"), texte = Lire("Apropos_menu");
      if (!titre.starts_with("about-title A propos. Vorlane - ") ||
          !texte.starts_with("about-text ")) {
        throw Echec("About box: unexpected lines: " + titre + " / " + texte);
      }
    }
    modele_.Commande(nom);
  }

  void Scroll(int barre, long long position) {
    Envoyer(std::string("scroll ") + "xyz"[barre] + ' ' + std::to_string(position));
    modele_.positions[barre] = static_cast<int>(std::clamp(position, -25LL, 25LL));
  }

  void Tick(const std::string& commande, long n) {
    Envoyer(commande);
    bilan_.ticks += n;
  }

  void Feux(const std::string& commande, long n) {
    Envoyer(commande);
    bilan_.ticks_feux += n;
  }

  void Resize(long w, long h) {
    Envoyer("resize " + std::to_string(w) + ' ' + std::to_string(h));
    bilan_.w_min = std::min(bilan_.w_min, w);
    bilan_.h_min = std::min(bilan_.h_min, h);
    bilan_.w_max = std::max(bilan_.w_max, w);
    bilan_.h_max = std::max(bilan_.h_max, h);
    modele_.largeur = std::clamp(w, bornes_.w_min, bornes_.w_max);
    modele_.hauteur = std::clamp(h, bornes_.h_min, bornes_.h_max);
    modele_.CalculerOrigines();
  }

  void Png(const fs::path& fichier) {
    Envoyer("png " + fichier.string());
    VerifierFlags();  // its answer tells that the file is written
    std::ifstream f(fichier, std::ios::binary);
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
    if (w != modele_.largeur - bornes_.cadre_w || h != modele_.hauteur - bornes_.cadre_h) {
      throw Echec("png is " + std::to_string(w) + " x " + std::to_string(h) +
                  " for an outer size of " + std::to_string(modele_.largeur) + " x " +
                  std::to_string(modele_.hauteur));
    }
    fs::remove(fichier);
  }

  // ---- invariants

  void VerifierFlags() {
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

  void VerifierOrigines() {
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
                    std::to_string(a.z) + " for an outer size of " +
                    std::to_string(modele_.largeur) + " x " + std::to_string(modele_.hauteur) +
                    (modele_.vue_unique ? " in the single view" : " in four views"));
      }
    }
  }

  void VerifierStatus() {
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
      if (!Reel(nombre, v))
        throw Echec("panel " + std::to_string(i) + " not a finite number: " + ligne);
      if (i == 13 || i == 15 || i == 17) {
        const int parametre = -modele_.positions[(i - 13) / 2];
        if (v != parametre) {
          throw Echec(ligne + ", expected the scroll parameter " + std::to_string(parametre));
        }
      }
    }
  }

  void VerifierCentres() {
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
  void VerifierPool(const Pool& pool, int premier, int dernier, int indices) {
    std::string commande = std::string("dump ") + pool.nom;
    if (indices >= 1) commande += ' ' + std::to_string(premier);
    if (indices == 2) commande += ' ' + std::to_string(dernier);
    Envoyer(commande);
    for (int i = premier; i <= dernier; ++i) {
      const std::string ligne = Lire("dump");
      const auto m = Mots(ligne);
      if (m.size() != 17 || m[0] != pool.nom || EntierOuEchec(m[1], ligne) != i) {
        throw Echec("bad dump line (expected " + std::string(pool.nom) + ' ' + std::to_string(i) +
                    "): " + ligne);
      }
      if (std::find(pool.libelles.begin(), pool.libelles.end(), m[2]) == pool.libelles.end()) {
        throw Echec("etat not a label of its kind: " + ligne);
      }
      EntierOuEchec(m[3], ligne);
      const long long taille = EntierOuEchec(m[4], ligne);
      if (taille < 0 || taille > 7) throw Echec("dot width out of 0..7: " + ligne);
      for (int c = 5; c <= 7; ++c) {
        const long long v = EntierOuEchec(m[c], ligne);
        if (v < 0 || v > 255) throw Echec("colour channel out of 0..255: " + ligne);
      }
      double v;
      for (int c = 8; c < 17; ++c) {
        if (!Reel(m[c], v)) throw Echec("field " + std::to_string(c - 7) + " not finite: " + ligne);
      }
      ++bilan_.particules;
    }
  }

  // Everything the runner can tell after a step.
  void Verifier(Alea& alea, bool tout) {
    VerifierFlags();
    VerifierOrigines();
    VerifierStatus();
    VerifierCentres();
    if (tout) {
      for (const Pool& p : pools) VerifierPool(p, 0, p.taille - 1, 0);
      return;
    }
    for (const Pool* p : PoolsActifs(modele_.animation)) VerifierPool(*p, 0, p->taille - 1, 0);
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

  // The end of the run: by Quiter1 or by the end of the script.
  void Terminer(bool quiter) {
    if (quiter) {
      Click("Quiter1");
    } else {
      runner_.FermerEntree();
    }
    if (auto reste = runner_.Ligne()) throw Echec("output after the end: " + *reste);
    const int statut = runner_.Attendre();
    if (statut != 0) throw Echec("the runner exited with status " + std::to_string(statut));
  }

 private:
  const Bornes& bornes_;
  Bilan& bilan_;
  Modele modele_;
  std::ofstream fichier_;
  Processus runner_;
};

// ---------------------------------------------------------------------------
// Drawing the steps.

const std::array<std::string, 7> touches = {"F1", "F2", "F3", "F4", "F9", "F10", "F11"};
const std::array<std::string, 16> controles = {"bt_jeteau",
                                               "bt_volcan",
                                               "bt_feux",
                                               "bt_tornade",
                                               "Jetdeau_menu",
                                               "Volcan_menu",
                                               "Feuxdartifice_menu",
                                               "tornade_menu",
                                               "vue3d_seule_menu",
                                               "Vues2D_menu",
                                               "Afficherlesaxes_menu",
                                               "Apropos_menu",
                                               "Animations1",
                                               "Jetdeau1",
                                               "Afficher1",
                                               "ChoixdesVues_menu"};

// One side of a window size: zero, one, below the window's minimum, ordinary,
// larger than a screen, and far beyond any limit.
long Cote(Alea& a) {
  const long long r = a.Entre(0, 99);
  if (r < 8) return 0;
  if (r < 16) return 1;
  if (r < 26) return a.Entre(2, 40);
  if (r < 56) return a.Entre(41, 1200);
  if (r < 74) return a.Entre(1201, 2600);
  if (r < 86) return a.Entre(2601, 8300);
  if (r < 96) return a.Entre(8301, 20000);
  return a.Entre(20001, 1000000);
}

long long PositionScroll(Alea& a, int actuelle) {
  const long long r = a.Entre(0, 99);
  if (r < 55) return a.Entre(-25, 25);
  if (r < 65) return actuelle;  // no move: no change handler
  if (r < 75) return a.Sur(2) ? a.Entre(-27, -25) : a.Entre(25, 27);
  if (r < 92) return a.Entre(-1000, 1000);
  // Positions are ints: the runner refuses what lies beyond.
  return a.Sur(2) ? a.Entre(-2'147'483'648LL, -1001) : a.Entre(1001, 2'147'483'647LL);
}

long Ticks(Alea& a, long reste) {
  const long long r = a.Entre(0, 99);
  long n;
  if (r < 55) {
    n = a.Entre(1, 5);
  } else if (r < 85) {
    n = a.Entre(6, 50);
  } else if (r < 97) {
    n = a.Entre(51, 300);
  } else {
    n = a.Entre(301, 2000);  // a long run
  }
  return std::max(1L, std::min(n, reste));
}

struct Reglages {
  std::string runner = VORLANE_HEADLESS;
  std::uint64_t graine = 1;
  long scripts = 4;
  long ticks = 2000;  // per script
  fs::path dossier;
  bool garder = false;
  // Allowed VmRSS growth from the first phase to the last. The runner's own
  // memory is flat to within a megabyte (a 50,000-tick run grows by less
  // than 100 kB); under AddressSanitizer the allocator's caches and shadow
  // move VmRSS by up to about 80 MB, so the bound there is a backstop and
  // leaks are LeakSanitizer's job.
  long marge_ko = (sous_asan ? 256 : 16) * 1024;
};

// The end of a phase: back to the stored size, everything checked, memory read.
void Phase(Session& s, Alea& alea, long& rss_premier, long& rss_dernier, long& hwm_premier,
           int numero, std::string& releves) {
  s.Resize(1160, 842);
  s.Verifier(alea, true);
  const long rss = s.runner().MemoireKo("VmRSS"), hwm = s.runner().MemoireKo("VmHWM");
  if (numero == 0) {
    rss_premier = rss;
    hwm_premier = hwm;
  }
  rss_dernier = rss;
  releves += ' ' + std::to_string(rss);
}

void Script(const Reglages& r, const Bornes& bornes, std::uint64_t graine, Bilan& bilan,
            const fs::path& chemin) {
  Alea alea(graine);
  Session s(r.runner, chemin, bornes, bilan);
  const long phase = std::max(1L, r.ticks / 8);
  long ticks = 0, prochaine = phase;
  long rss_premier = 0, rss_dernier = 0, hwm_premier = 0;
  int phases = 0;
  std::string releves;
  s.Verifier(alea, true);
  while (ticks < r.ticks) {
    const long long choix = alea.Entre(0, 99);
    if (choix < 30) {
      const long n = Ticks(alea, r.ticks - ticks);
      if (n == 1 && alea.Sur(2)) {
        s.Tick("tick", 1);
      } else {
        s.Tick("tick " + std::to_string(n), n);
      }
      ticks += n;
      if (alea.Sur(40)) s.Tick("tick 0", 0);
    } else if (choix < 42) {
      s.Press(alea.Parmi(touches));
    } else if (choix < 56) {
      s.Click(alea.Parmi(controles));
    } else if (choix < 66) {
      const int barre = static_cast<int>(alea.Entre(0, 2));
      s.Scroll(barre, PositionScroll(alea, s.modele().positions[barre]));
    } else if (choix < 74) {
      const long w = Cote(alea);
      s.Resize(w, alea.Sur(4) ? w : Cote(alea));
    } else if (choix < 80) {
      const long n = alea.Entre(0, 3);
      if (n == 1 && alea.Sur(2)) {
        s.Feux("feux", 1);
      } else {
        s.Feux("feux " + std::to_string(n), n);
      }
    } else if (choix < 81) {
      const Modele& m = s.modele();
      if (m.largeur * m.hauteur <= 1600L * 1200L) {
        s.Png(fs::path(chemin).concat(".png"));
      }
    } else {
      // A step of queries alone: the checks below.
    }
    s.Verifier(alea, false);
    if (ticks >= prochaine) {
      Phase(s, alea, rss_premier, rss_dernier, hwm_premier, phases++, releves);
      while (prochaine <= ticks) prochaine += phase;
    }
  }
  if (phases == 0) Phase(s, alea, rss_premier, rss_dernier, hwm_premier, phases++, releves);
  const long hwm_fin = s.runner().MemoireKo("VmHWM");
  const long croissance = rss_dernier - rss_premier;
  bilan.rss_premier = std::max(bilan.rss_premier, rss_premier);
  bilan.rss_dernier = std::max(bilan.rss_dernier, rss_dernier);
  bilan.croissance = std::max(bilan.croissance, croissance);
  bilan.hwm_premier = std::max(bilan.hwm_premier, hwm_premier);
  bilan.hwm_fin = std::max(bilan.hwm_fin, hwm_fin);
  if (croissance > r.marge_ko) {
    throw Echec("memory not flat: VmRSS " + std::to_string(rss_premier) +
                " kB after the first phase, " + std::to_string(rss_dernier) + " kB after the last");
  }
  s.Terminer(alea.Sur(3));
  ++bilan.scripts;
  std::cout << "seed " << graine << ": " << ticks << " ticks, VmRSS by phase (kB):" << releves
            << ", VmHWM " << hwm_fin << " kB" << std::endl;
}

// The window's size limits, read back through the four-view origins.
Bornes Sonder(const Reglages& r, const fs::path& dossier) {
  const fs::path chemin = dossier / "probe.txt";
  Processus p(r.runner, fs::path(chemin).concat(".stderr"));
  std::ofstream script(chemin);
  auto taille = [&](long w, long h) {
    for (const std::string& l :
         {"resize " + std::to_string(w) + ' ' + std::to_string(h), std::string("origins")}) {
      script << l << '\n';
      p.Envoyer(l);
    }
    std::array<long, 2> x{}, y{};
    for (int i = 0; i < 4; ++i) {
      const auto ligne = p.Ligne();
      if (!ligne) throw Echec("the probe's runner ended early");
      const auto m = Mots(*ligne);
      if (m.size() != 4) throw Echec("bad origins line: " + *ligne);
      if (i < 2) {
        x[i] = static_cast<long>(EntierOuEchec(m[1], *ligne));
        y[i] = static_cast<long>(EntierOuEchec(m[2], *ligne));
      }
    }
    return std::pair<long, long>{x[0] + x[1], y[0] + y[1]};
  };
  p.Envoyer("press F11");
  script << "press F11\n";
  Bornes b;
  std::tie(b.w_min, b.h_min) = taille(0, 0);
  std::tie(b.w_max, b.h_max) = taille(1'000'000, 1'000'000);
  const auto [w, h] = taille(600, 400);
  if (w != 600 || h != 400) {
    throw Echec("the window took 600 x 400 as " + std::to_string(w) + " x " + std::to_string(h));
  }
  const fs::path png = dossier / "probe.png";
  p.Envoyer("png " + png.string());
  p.Envoyer("origins");  // its answer tells the PNG is written
  for (int i = 0; i < 4; ++i) p.Ligne();
  std::ifstream f(png, std::ios::binary);
  unsigned char e[24] = {};
  f.read(reinterpret_cast<char*>(e), sizeof e);
  b.cadre_w = 600 - (long(e[16]) << 24 | long(e[17]) << 16 | long(e[18]) << 8 | long(e[19]));
  b.cadre_h = 400 - (long(e[20]) << 24 | long(e[21]) << 16 | long(e[22]) << 8 | long(e[23]));
  p.FermerEntree();
  p.Ligne();
  if (p.Attendre() != 0) throw Echec("the probe's runner failed");
  // The raster and Qt's backing store follow the window: both must stay bounded.
  if (b.w_max - b.cadre_w > 8192 || b.h_max - b.cadre_h > 8192) {
    throw Echec("the window grew to " + std::to_string(b.w_max) + " x " + std::to_string(b.h_max) +
                ": no bound on its memory");
  }
  fs::remove(png);
  fs::remove(chemin);
  fs::remove(fs::path(chemin).concat(".stderr"));
  return b;
}

void Usage() {
  std::cerr << "usage: vorlane-soak [--runner PATH] [--seed N] [--scripts N] [--ticks N]\n"
               "                    [--dir DIR] [--keep] [--memory-slack-mb N]\n"
               "  runs N scripts (seeds N, N+1, ...) of about --ticks ticks each\n";
}

std::string Liste(const std::map<std::string, long long>& m) {
  std::string s;
  for (const auto& [nom, n] : m) s += (s.empty() ? "" : ", ") + nom + ' ' + std::to_string(n);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  Reglages r;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto valeur = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--runner") {
      r.runner = valeur();
    } else if (a == "--seed") {
      r.graine = std::stoull(valeur());
    } else if (a == "--scripts") {
      r.scripts = std::stol(valeur());
    } else if (a == "--ticks") {
      r.ticks = std::stol(valeur());
    } else if (a == "--dir") {
      r.dossier = valeur();
    } else if (a == "--keep") {
      r.garder = true;
    } else if (a == "--memory-slack-mb") {
      r.marge_ko = std::stol(valeur()) * 1024;
    } else {
      Usage();
      return 2;
    }
  }
  if (r.dossier.empty()) {
    char modele[] = "/tmp/vorlane-soak.XXXXXX";
    if (!mkdtemp(modele)) {
      std::perror("mkdtemp");
      return 2;
    }
    r.dossier = modele;
  }
  fs::create_directories(r.dossier);

  std::cout << "vorlane-soak: seeds " << r.graine << ".." << r.graine + r.scripts - 1 << ", "
            << r.ticks << " ticks a script, runner " << r.runner << std::endl;
  Bilan bilan;
  Bornes bornes;
  try {
    bornes = Sonder(r, r.dossier);
  } catch (const Echec& e) {
    std::cout << "vorlane-soak: FAILED probing the window's size limits: " << e.what()
              << "\n  script: " << (r.dossier / "probe.txt").string() << std::endl;
    return 1;
  }
  std::cout << "window outer size from " << bornes.w_min << " x " << bornes.h_min << " to "
            << bornes.w_max << " x " << bornes.h_max << " (frame " << bornes.cadre_w << " x "
            << bornes.cadre_h << ")" << std::endl;

  for (long i = 0; i < r.scripts; ++i) {
    const std::uint64_t graine = r.graine + static_cast<std::uint64_t>(i);
    const fs::path chemin = r.dossier / ("soak-" + std::to_string(graine) + ".txt");
    try {
      Script(r, bornes, graine, bilan, chemin);
    } catch (const Echec& e) {
      std::cout << "vorlane-soak: FAILED seed " << graine << ": " << e.what()
                << "\n  script: " << chemin.string() << "\n  replay: " << r.runner << ' '
                << chemin.string() << std::endl;
      std::ifstream erreurs(fs::path(chemin).concat(".stderr"));
      std::string ligne;
      for (int n = 0; n < 40 && std::getline(erreurs, ligne); ++n) {
        std::cout << "  stderr: " << ligne << '\n';
      }
      return 1;
    }
    const auto erreurs = fs::path(chemin).concat(".stderr");
    if (fs::exists(erreurs) && fs::file_size(erreurs) > 0) {
      std::cout << "vorlane-soak: FAILED seed " << graine << ": the runner wrote on stderr (see "
                << erreurs.string() << ")\n  script: " << chemin.string() << std::endl;
      return 1;
    }
    if (!r.garder) {
      fs::remove(chemin);
      fs::remove(erreurs);
    }
  }
  if (!r.garder) fs::remove(r.dossier);

  std::cout << "scripts " << bilan.scripts << ", ticks " << bilan.ticks << ", feux ticks "
            << bilan.ticks_feux << ", commands " << bilan.commandes << ", particles checked "
            << bilan.particules << "\n"
            << "commands by kind: " << Liste(bilan.par_commande) << "\n"
            << "keys and controls: " << Liste(bilan.par_nom) << "\n"
            << "sizes asked: width " << bilan.w_min << ".." << bilan.w_max << ", height "
            << bilan.h_min << ".." << bilan.h_max << "\n"
            << "memory (kB, worst script): VmRSS " << bilan.rss_premier
            << " after the first phase, " << bilan.rss_dernier << " after the last (growth "
            << bilan.croissance << "); VmHWM " << bilan.hwm_premier << " after the first phase, "
            << bilan.hwm_fin << " at the end\n"
            << "vorlane-soak: passed" << std::endl;
  return 0;
}
