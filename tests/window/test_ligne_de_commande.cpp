// The command line of vorlane and vorlane-headless, run as processes: --help
// and --version on standard output with status 0; a bad option or value, one
// line on standard error with status 2; --seed starts the generator at N.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "monde/representation.h"
#include "processus.h"

namespace {

TEST(LigneDeCommande, AideEtVersionSurLaSortieStandard) {
  struct Cas {
    std::vector<std::string> arguments;
    std::string debut;  // of standard output
  };
  const Cas cas[] = {
      {{VORLANE_PROGRAMME, "--help"}, "Usage: vorlane [OPTION]...\n"},
      {{VORLANE_HEADLESS, "--help"}, "Usage: vorlane-headless [OPTION]... [SCRIPT]\n"},
      {{VORLANE_PROGRAMME, "--version"}, "vorlane " VORLANE_VERSION "\n"},
      {{VORLANE_HEADLESS, "--version"}, "vorlane-headless " VORLANE_VERSION "\n"},
      // The first of them wins; what follows is not read.
      {{VORLANE_PROGRAMME, "--seed", "3", "--help", "--bogus"}, "Usage: vorlane [OPTION]...\n"},
      {{VORLANE_HEADLESS, "--version", "--help"}, "vorlane-headless " VORLANE_VERSION "\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.arguments[1]);
    const Resultat r = Lancer(c.arguments, "");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.sortie.substr(0, c.debut.size()), c.debut);
  }
  const Resultat aide = Lancer({VORLANE_HEADLESS, "--help"}, "");
  EXPECT_NE(aide.sortie.find("--seed N"), std::string::npos);
}

// The whole table of bad command lines is a core test; here, as processes:
// the line on standard error, nothing on standard output, status 2.
TEST(LigneDeCommande, UneLigneDErreurEtLeStatut2) {
  struct Cas {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string v = VORLANE_PROGRAMME, h = VORLANE_HEADLESS;
  const std::string voir_v = " (see vorlane --help)", voir_h = " (see vorlane-headless --help)";
  const Cas cas[] = {
      {{v, "--bogus"}, "vorlane: unknown option '--bogus'" + voir_v},
      {{v, "script.txt"}, "vorlane: unexpected argument 'script.txt'" + voir_v},
      {{h, "--zoom=0"}, "vorlane-headless: --zoom takes 1, 2, 3 or 4, not '0'" + voir_h},
      {{h, "a.txt", "b.txt"}, "vorlane-headless: more than one script: 'b.txt'" + voir_h},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    const Resultat r = Lancer(c.arguments, "");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreurs, c.message + "\n");
    EXPECT_EQ(r.sortie, "");
  }
}

// The countdowns of the first three tornado specks, the first three draws of
// the generator (Hasard(3000)), for the seed given, or none.
std::vector<std::string> Comptes(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VORLANE_HEADLESS);
  const Resultat r = Lancer(arguments, "dump tab_tornade 0 2\n");
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  std::vector<std::string> comptes;
  std::istringstream lignes(r.sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    std::istringstream mots(ligne);
    std::string pool, indice, etat, compte;
    mots >> pool >> indice >> etat >> compte;
    comptes.push_back(compte);
  }
  return comptes;
}

TEST(LigneDeCommande, LaGraineFixeLesPremiersTirages) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Comptes({}), (V{"0", "94", "2583"}));
  EXPECT_EQ(Comptes({"--seed", "0"}), (V{"0", "94", "2583"}));
  // The generator's state after the first draw from 0 is 1.
  EXPECT_EQ(Comptes({"--seed", "1"}), (V{"94", "2583", "607"}));
  EXPECT_EQ(Comptes({"--seed=123456789"}), (V{"1631", "1187", "1172"}));
  EXPECT_EQ(Comptes({"--seed", "4294967295", "-"}), (V{"2905", "605", "1558"}));
  EXPECT_EQ(Comptes({"--seed", "7", "--seed", "00001"}), (V{"94", "2583", "607"}));
  // A sign is read as the scripts read it.
  EXPECT_EQ(Comptes({"--seed=+1"}), (V{"94", "2583", "607"}));
  EXPECT_EQ(Comptes({"--seed", "+4294967295"}), (V{"2905", "605", "1558"}));
  EXPECT_EQ(Comptes({"--seed", "-0"}), (V{"0", "94", "2583"}));
}

// The start options are their keys pressed before the first tick, in the
// documented order whatever the order on the line.
TEST(LigneDeCommande, LesOptionsDeDepartSontLeursTouches) {
  struct Cas {
    std::vector<std::string> options;
    std::string touches;
  };
  const Cas cas[] = {
      {{"--animation", "tornado", "--views", "4"}, "press F4\npress F11\n"},
      {{"--views=4", "--animation=tornado"}, "press F4\npress F11\n"},
      {{"--animation", "jet", "--animation", "fireworks", "--no-axes"}, "press F3\npress F9\n"},
      {{"--paused", "--speed", "1/4", "--zoom", "3", "--animation", "volcano", "--views", "1"},
       "press F2\npress F10\npress Ctrl++\npress Ctrl++\npress -\npress -\npress Space\n"},
      {{"--speed=4", "--zoom=1", "--views", "4", "--animation", "jet"},
       "press F1\npress F11\npress +\npress +\n"},
  };
  const std::string suite =
      "tick 30\nstatus\nflags\norigins\ndump tab_jeteau 0 4\ndump tab_volcan 0 4\n"
      "dump tab_tornade 0 4\ndump tab_boule 0 4\npress Space\ntick 3\nstatus\n"
      "dump tab_tornade 0 4\n";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.touches);
    std::vector<std::string> arguments = {VORLANE_HEADLESS};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Resultat options = Lancer(arguments, suite);
    const Resultat touches = Lancer({VORLANE_HEADLESS}, c.touches + suite);
    EXPECT_EQ(options.statut, 0) << options.erreurs;
    EXPECT_EQ(touches.statut, 0) << touches.erreurs;
    EXPECT_EQ(options.sortie, touches.sortie);
  }
}

TEST(LigneDeCommande, LAideDonneToutesLesTouches) {
  for (const char* programme : {VORLANE_PROGRAMME, VORLANE_HEADLESS}) {
    const Resultat aide = Lancer({programme, "--help"}, "");
    for (const ToucheDuSpectacle& t : touches_du_spectacle) {
      EXPECT_NE(aide.sortie.find("\n  " + std::string(t.nom) + " "), std::string::npos)
          << programme << ' ' << t.nom;
    }
  }
}

TEST(LigneDeCommande, UnScriptApresLesTirets) {
  const auto nom = std::filesystem::temp_directory_path() /
                   ("--vorlane-test-" + std::to_string(getpid()) + ".txt");
  std::ofstream(nom) << "flags\n";
  const Resultat r = Lancer({VORLANE_HEADLESS, "--seed", "5", "--", nom.string()}, "bogus\n");
  std::filesystem::remove(nom);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.sortie, "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0\n");
}

}  // namespace
