// The locale: the headless runner's output is the same bytes in every
// locale, while the desktop window writes numbers with the user's decimal
// separator.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app/TForm1.h"
#include "app/barreetat.h"
#include "dossier.h"
#include "processus.h"

namespace {

constexpr const char* francaise = "fr_FR.UTF-8";

// Tries to build the locale without making it current, so the test process keeps its own. A null
// result means it is not installed; otherwise the object must be freed.
bool LocaleFrancaise() {
  locale_t l = newlocale(LC_ALL_MASK, francaise, locale_t{});
  if (!l) return false;
  freelocale(l);
  return true;
}

Processus::Options Locale(const char* locale) {
  Processus::Options options;
  // The lambda copies the pointer, not the text, so the name must outlive the options.
  options.avant_exec = [locale] { setenv("LC_ALL", locale, 1); };
  return options;
}

TEST(Locale, LeRunnerEcritLesMemesOctetsPartout) {
  // With the locale missing, the French run could fall back to "C" and the comparison would prove
  // nothing.
  if (!LocaleFrancaise())
    GTEST_SKIP() << francaise << " is not installed (tools/setup.sh makes it)";
  // One folder for each run, with the same file names in both. The paths differ, so the outputs
  // can match only if they quote none.
  const Dossier c("locale-c"), fr("locale-fr");
  const auto Script = [](const Dossier& d) {
    return "press F1\ntick 30\nstatus\ncentres\ndump tab_jeteau 17 17\npng " + (d / "a.png") +
           "\nrecord " + (d / "a.webp") + " 3\nrecord " + (d / "a.gif") + " 3\n";
  };
  const Resultat en_c = Lancer({VORLANE_HEADLESS}, Script(c), Locale("C"));
  const Resultat en_francais = Lancer({VORLANE_HEADLESS}, Script(fr), Locale(francaise));
  ASSERT_EQ(en_c.statut, 0) << en_c.erreurs;
  ASSERT_EQ(en_francais.statut, 0) << en_francais.erreurs;
  // Makes sure a number with a decimal point was printed; without one, equal outputs would say
  // little.
  EXPECT_NE(en_c.sortie.find("\npanel 1 10.48"), std::string::npos) << en_c.sortie;
  EXPECT_EQ(en_francais.sortie, en_c.sortie);
  EXPECT_EQ(fr.Fichiers(), c.Fichiers());
  // Two empty folders would be equal too.
  EXPECT_EQ(c.Contenu(), (std::set<std::string>{"a.gif", "a.png", "a.webp"}));
}

// What the test below runs in a child process, under the locale it is given
// (the application takes the system's locale once, when it starts): the
// status bar's text of a panel that holds a fraction.
void MontrerLaBarreDEtat() {
  TForm1 form(TForm1::Mode::hors_ecran);
  form.show();
  QApplication::processEvents();
  form.ActionDuRaccourci(QKeySequence(Qt::Key_F1))->trigger();
  for (int i = 0; i < 30; ++i) form.Tick();
  // The newline first puts the panel at the start of a line, where the parent looks for it.
  std::cout << "\npanel 1 " << form.barreEtat()->Texte(1).toStdString() << '\n';
}

TEST(Locale, LaFenetreGardeLeSeparateurDeLUtilisateur) {
  // The child runs this same test. This line must come first, or each child would start another.
  if (std::getenv("VORLANE_BARRE_ENFANT")) return MontrerLaBarreDEtat();
  if (!LocaleFrancaise())
    GTEST_SKIP() << francaise << " is not installed (tools/setup.sh makes it)";
  const auto Panneau = [](const char* locale) {
    Processus::Options options;
    options.avant_exec = [locale] {
      setenv("LC_ALL", locale, 1);
      setenv("VORLANE_BARRE_ENFANT", "1", 1);
    };
    const std::string moi = std::filesystem::read_symlink("/proc/self/exe").string();
    const Resultat r = Lancer(
        {moi, "--gtest_filter=Locale.LaFenetreGardeLeSeparateurDeLUtilisateur"}, "", options);
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
    std::istringstream lignes(r.sortie);
    for (std::string ligne; std::getline(lignes, ligne);) {
      // "panel 1 " is 8 characters, and its last space keeps panels 10 and up out.
      if (ligne.starts_with("panel 1 ")) return ligne.substr(8);
    }
    ADD_FAILURE() << "no panel in " << r.sortie;
    return std::string();
  };
  std::string en_c = Panneau("C");
  const std::string en_francais = Panneau(francaise);
  // Without a point the replacement below would change nothing, and equal texts would pass.
  EXPECT_NE(en_c.find('.'), std::string::npos) << en_c;
  std::replace(en_c.begin(), en_c.end(), '.', ',');
  EXPECT_EQ(en_francais, en_c);
}

}  // namespace
