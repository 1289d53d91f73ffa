// The examples of the README and of its guides in docs/, run as they show
// them: each command of their `console` blocks runs in bash, in an empty
// folder, with this build's programs first on the PATH and LC_ALL=C, and
// must print exactly the lines shown under it (standard output and error
// together). The runner's example script runs too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "processus.h"

namespace {

// The README and its guides in docs/, each with its lines.
struct Document {
  std::string nom;  // from the project's folder
  std::vector<std::string> lignes;
};

std::vector<Document> Documents() {
  const std::filesystem::path racine(VORLANE_SOURCES);
  std::vector<std::string> noms{"README.md"};
  std::vector<std::string> guides;
  for (const auto& e : std::filesystem::directory_iterator(racine / "docs")) {
    if (e.path().extension() == ".md") guides.push_back("docs/" + e.path().filename().string());
  }
  std::sort(guides.begin(), guides.end());
  noms.insert(noms.end(), guides.begin(), guides.end());
  std::vector<Document> documents;
  for (const std::string& nom : noms) {
    std::ifstream f(racine / nom);
    EXPECT_TRUE(f) << "cannot read " << nom;
    Document d{nom, {}};
    for (std::string l; std::getline(f, l);) d.lignes.push_back(l);
    documents.push_back(std::move(d));
  }
  return documents;
}

struct Exemple {
  std::size_t ligne;  // in its document, from 1
  std::string commande;
  std::string attendu;
};

// A block opens with "```console" (indented as the list item it sits in) and
// holds "$ COMMAND" lines, each followed by what it prints.
std::vector<Exemple> Exemples(const std::vector<std::string>& lignes,
                              std::vector<bool>* dans_un_bloc = nullptr) {
  std::vector<Exemple> exemples;
  if (dans_un_bloc) dans_un_bloc->assign(lignes.size(), false);
  std::size_t retrait = std::string::npos;  // of the open block's fence; npos: none open
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const std::string& l = lignes[i];
    const std::size_t debut = l.find_first_not_of(' ');
    const std::string texte = debut == std::string::npos ? "" : l.substr(debut);
    if (retrait == std::string::npos) {
      if (texte == "```console") retrait = debut;
      continue;
    }
    if (texte == "```") {
      retrait = std::string::npos;
      continue;
    }
    if (dans_un_bloc) (*dans_un_bloc)[i] = true;
    const std::string contenu = l.size() > retrait ? l.substr(retrait) : "";
    if (contenu.starts_with("$ ")) {
      exemples.push_back({i + 1, contenu.substr(2), ""});
    } else if (!exemples.empty()) {
      exemples.back().attendu += contenu + "\n";
    }
  }
  EXPECT_EQ(retrait, std::string::npos) << "a console block is left open";
  return exemples;
}

std::string Dossier(const std::string& chemin) {
  return std::filesystem::path(chemin).parent_path().string();
}

// What the command prints, run by bash in a folder of its own.
std::string Executer(const std::string& commande) {
  static int numero = 0;
  const auto dossier =
      std::filesystem::temp_directory_path() /
      ("vorlane-readme-" + std::to_string(getpid()) + "-" + std::to_string(++numero));
  std::filesystem::create_directory(dossier);
  const char* path = std::getenv("PATH");
  const std::string chemin = Dossier(VORLANE_HEADLESS) + ":" + Dossier(VORLANE_PROGRAMME) + ":" +
                             (path ? path : "/usr/bin:/bin");
  Processus::Options options;
  options.avant_exec = [&] {
    if (chdir(dossier.c_str()) != 0) _exit(126);
    setenv("PATH", chemin.c_str(), 1);
    setenv("LC_ALL", "C", 1);
    // As a user runs them, outside the tests' off-screen platform.
    unsetenv("QT_QPA_PLATFORM");
  };
  Processus p({"/bin/bash", "-c", "exec 2>&1\n" + commande}, options);
  std::string sortie, erreurs;
  p.Echanger("", sortie, erreurs);
  p.Attendre();
  std::filesystem::remove_all(dossier);
  return sortie;
}

TEST(Readme, LesExemplesImprimentCeQuIlsMontrent) {
  std::size_t n = 0;
  for (const Document& d : Documents()) {
    for (const Exemple& e : Exemples(d.lignes)) {
      SCOPED_TRACE(d.nom + ":" + std::to_string(e.ligne) + ": $ " + e.commande);
      EXPECT_EQ(Executer(e.commande), e.attendu);
      ++n;
    }
  }
  EXPECT_GT(n, 0u);
}

// A message the programs print, shown outside a console block, would be shown
// untested: outside them only its form appears, with placeholders in capitals
// (`vorlane-headless: line N: WHAT`).
TEST(Readme, ToutMessageMontreEstUnExempleTeste) {
  const std::regex message("`(vorlane(-headless)?: [^`]*)`");
  const std::regex forme("\\b[A-Z]+\\b");
  for (const Document& d : Documents()) {
    const auto& lignes = d.lignes;
    std::vector<bool> dans_un_bloc;
    Exemples(lignes, &dans_un_bloc);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
      if (dans_un_bloc[i]) continue;
      for (std::sregex_iterator m(lignes[i].begin(), lignes[i].end(), message), fin; m != fin;
           ++m) {
        EXPECT_TRUE(std::regex_search((*m)[1].str(), forme))
            << d.nom << ":" << i + 1 << ": an example outside a console block: " << (*m)[1];
      }
    }
  }
}

// The script of the headless runner's guide runs and writes its PNG.
TEST(Readme, LeScriptDExempleTourne) {
  std::string script;
  bool dedans = false, vu = false;
  for (const Document& d : Documents()) {
    for (const std::string& l : d.lignes) {
      if (l.ends_with("<<'EOF_SCRIPT'")) {
        dedans = vu = true;
      } else if (l == "EOF_SCRIPT") {
        dedans = false;
      } else if (dedans) {
        script += l + "\n";
      }
    }
  }
  ASSERT_TRUE(vu) << "no example script in the README or its guides";
  std::istringstream commandes(script);
  std::string png;
  for (std::string l; std::getline(commandes, l);) {
    if (l.starts_with("png ")) png = l.substr(4);
  }
  ASSERT_FALSE(png.empty());
  const std::string sortie =
      Executer("vorlane-headless <<'EOF_SCRIPT'\n" + script + "EOF_SCRIPT\necho status $?\n" +
               "test -s " + png + " && echo " + png + " written");
  EXPECT_TRUE(sortie.ends_with("status 0\n" + png + " written\n")) << sortie;
  EXPECT_EQ(sortie.find("vorlane-headless:"), std::string::npos) << sortie;
}

}  // namespace
