// The command line of vorlane and vorlane-headless, run as processes: --help
// and --version on standard output with status 0; a bad option or value, one
// line on standard error with status 2; --seed starts the generator at N.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(LigneDeCommande, UneLigneDErreurEtLeStatut2) {
  struct Cas {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string v = VORLANE_PROGRAMME, h = VORLANE_HEADLESS;
  const std::string voir_v = " (see vorlane --help)", voir_h = " (see vorlane-headless --help)";
  const Cas cas[] = {
      {{v, "--bogus"}, "vorlane: unknown option '--bogus'" + voir_v},
      {{v, "-h"}, "vorlane: unknown option '-h'" + voir_v},
      {{v, "--hel"}, "vorlane: unknown option '--hel'" + voir_v},
      {{v, "script.txt"}, "vorlane: unexpected argument 'script.txt'" + voir_v},
      {{v, "--", "--help"}, "vorlane: unexpected argument '--help'" + voir_v},
      {{v, "--help=yes"}, "vorlane: option --help takes no value" + voir_v},
      {{v, "--seed"}, "vorlane: option --seed needs a value" + voir_v},
      {{h, "--seed", "4294967296"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '4294967296'" + voir_h},
      {{h, "--seed", "-1"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '-1'" + voir_h},
      {{h, "--seed=+-5"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '+-5'" + voir_h},
      {{h, "--seed", "+"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '+'" + voir_h},
      {{v, "--seed", "-"}, "vorlane: --seed takes a number from 0 to 4294967295, not '-'" + voir_v},
      {{h, "--seed", " 5"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not ' 5'" + voir_h},
      {{h, "--seed="},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not ''" + voir_h},
      {{h, "--seed", "0x10"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '0x10'" + voir_h},
      {{h, "--seed", std::string(1000, '7')},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '" +
           std::string(40, '7') + "...'" + voir_h},
      {{h, "--\x1b[31m\t"}, "vorlane-headless: unknown option '--\\x1b[31m\\t'" + voir_h},
      {{h, "a.txt", "b.txt"}, "vorlane-headless: more than one script: 'b.txt'" + voir_h},
      {{h, "-", "-"}, "vorlane-headless: more than one script: '-'" + voir_h},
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
