// The desktop program started where no display can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "processus.h"

namespace {

// Removes a variable from the environment for the life of the object.
class SansVariable {
 public:
  explicit SansVariable(const char* nom) : nom_(nom) {
    if (const char* v = std::getenv(nom)) valeur_ = v;
    unsetenv(nom);
  }
  ~SansVariable() {
    if (valeur_) setenv(nom_, valeur_->c_str(), 1);
  }

 private:
  const char* nom_;
  std::optional<std::string> valeur_;
};

TEST(SansAffichage, UneLigneClaireEtLeStatut1) {
  SansVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), plateforme("QT_QPA_PLATFORM");
  const Resultat r = Lancer({VORLANE_PROGRAMME}, "");
  EXPECT_EQ(r.statut, 1);
  const std::string ligne =
      "vorlane: no display could be opened: run it in a desktop session (X11 or Wayland), "
      "or run vorlane-headless to drive it without a screen\n";
  ASSERT_GE(r.erreurs.size(), ligne.size()) << r.erreurs;
  // Qt's own warnings come first; ours is the last line, and the only one.
  EXPECT_EQ(r.erreurs.substr(r.erreurs.size() - ligne.size()), ligne) << r.erreurs;
  EXPECT_EQ(r.erreurs.find("vorlane:"), r.erreurs.size() - ligne.size()) << r.erreurs;
  EXPECT_EQ(r.erreurs.find("Reinstalling"), std::string::npos) << r.erreurs;
  EXPECT_EQ(r.sortie, "");
}

}  // namespace
