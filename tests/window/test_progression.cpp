// A long recording's progress on standard error, when standard error is a
// terminal (here a pseudo-terminal the test reads): one line written again
// in place, then erased; nothing for a short recording, nothing when
// standard error is not a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "dossier.h"
#include "processus.h"

namespace {

// What the runner writes on standard error when it is a terminal, with its
// status and the seconds it took.
struct SurTerminal {
  std::string ecrit;
  Resultat resultat;
  double secondes = 0;
};

SurTerminal SurUnTerminal(const Dossier& d, const std::string& script) {
  SurTerminal t;
  const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
  if (maitre < 0 || grantpt(maitre) != 0 || unlockpt(maitre) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return t;
  }
  const std::string esclave = ptsname(maitre);
  // Held open here too, so that the terminal lives until the runner is done;
  // raw, so that it passes the bytes as they are.
  const int tenu = open(esclave.c_str(), O_RDWR | O_NOCTTY);
  termios modes;
  tcgetattr(tenu, &modes);
  cfmakeraw(&modes);
  tcsetattr(tenu, TCSANOW, &modes);
  // Until every end of the terminal is closed (the runner's and ours), and
  // all it was given has been read: then reading it fails.
  std::thread lecteur([&] {
    char bloc[4096];
    for (;;) {
      const ssize_t n = read(maitre, bloc, sizeof bloc);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      t.ecrit.append(bloc, static_cast<std::size_t>(n));
    }
  });
  Processus::Options options;
  options.fichier_erreurs = esclave;
  const std::string dossier = d.Chemin();
  options.avant_exec = [&dossier] {
    if (chdir(dossier.c_str()) != 0) _exit(127);
  };
  const auto debut = std::chrono::steady_clock::now();
  t.resultat = Lancer({VORLANE_HEADLESS}, script, options);
  t.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  close(tenu);
  lecteur.join();
  close(maitre);
  return t;
}

TEST(Progression, UneLigneSurUnTerminalEffaceeALaFin) {
  const Dossier d("progression");
  const SurTerminal t = SurUnTerminal(d, "press F1\nrecord p.mp4 400\n");
  ASSERT_EQ(t.resultat.statut, 0);
  EXPECT_EQ(t.resultat.sortie, "");
  // Each state begins by erasing the line; the last erasure ends it all.
  const std::string effacer = "\r\033[K";
  ASSERT_TRUE(t.ecrit.ends_with(effacer)) << t.ecrit;
  const std::string nom = "record p.mp4";
  int etats = 0, avant = -1;
  std::size_t debut = 0;
  while (debut + effacer.size() < t.ecrit.size()) {
    ASSERT_EQ(t.ecrit.compare(debut, effacer.size(), effacer), 0) << t.ecrit.substr(debut);
    debut += effacer.size();
    const std::size_t fin = t.ecrit.find(effacer, debut);
    const std::string texte = t.ecrit.substr(debut, fin - debut);
    ASSERT_TRUE(texte.starts_with(nom + ": ")) << texte;
    const std::string reste = texte.substr(nom.size() + 2);
    // "P% (K/400 ticks)", then ", M:SS left" once the pace is known.
    int pourcent = -1, fait = -1, lu = -1;
    ASSERT_EQ(std::sscanf(reste.c_str(), "%d%% (%d/400 ticks)%n", &pourcent, &fait, &lu), 2)
        << texte;
    const std::string temps = reste.substr(static_cast<std::size_t>(lu));
    int minutes = -1, secondes = -1;
    if (!temps.empty()) {
      ASSERT_EQ(std::sscanf(temps.c_str(), ", %d:%d left", &minutes, &secondes), 2) << texte;
      char attendu[64];
      std::snprintf(attendu, sizeof attendu, ", %d:%02d left", minutes, secondes);
      EXPECT_EQ(temps, attendu) << texte;
    }
    EXPECT_EQ(pourcent, fait * 100 / 400) << texte;
    EXPECT_GT(fait, avant) << texte;
    avant = fait;
    ++etats;
    debut = fin;
  }
  EXPECT_GE(etats, 1);
  // At most four a second, and the first at once.
  EXPECT_LE(etats, 1 + 4 * t.secondes) << etats << " states in " << t.secondes << " s";

  // Short, nothing; standard error elsewhere, nothing.
  const SurTerminal court = SurUnTerminal(d, "record c.webp 100\n");
  EXPECT_EQ(court.resultat.statut, 0);
  EXPECT_EQ(court.ecrit, "");
  const Resultat ailleurs = Lancer({VORLANE_HEADLESS}, "record " + (d / "a.gif") + " 150\n");
  EXPECT_EQ(ailleurs.statut, 0);
  EXPECT_EQ(ailleurs.erreurs, "");
}

}  // namespace
