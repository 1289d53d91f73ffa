#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "alea.h"
#include "bilan.h"
#include "modele.h"
#include "processus.h"

// One script in progress: a fresh vorlane-headless fed line by line, each
// line also written to the script file that replays the run, and the model
// of what the window should show kept up to date. The Verifier functions
// query the runner and throw Echec on any broken invariant.
class Session {
 public:
  Session(const std::string& runner, const std::filesystem::path& script, const Bornes& bornes,
          Bilan& bilan);

  Processus& runner() { return runner_; }
  const Modele& modele() const { return modele_; }

  // Commands, each counted and written to the script file.
  void Press(const std::string& touche);
  void Click(const std::string& nom);
  void Scroll(int barre, long long position);
  void Tick(const std::string& commande, long n);
  void Feux(const std::string& commande, long n);
  void Resize(long w, long h);
  void Png(const std::filesystem::path& fichier);

  // Everything the runner can tell after a step: flags, origins, status,
  // centres, and the active pools if the step ran ticks or the fireworks'
  // timer (nothing else moves a particle, so the others would dump what was
  // checked already); tout dumps every pool, otherwise a slice of a random
  // pool comes now and then.
  void Verifier(Alea& alea, bool tout);
  void VerifierFlags();

  // The end of the run: by Quiter1 or by the end of the script.
  void Terminer(bool quiter);

 private:
  void Envoyer(const std::string& ligne);
  std::string Lire(std::string_view pour);
  // The same, valid until the next read: for the many lines of a dump.
  std::string_view LireVue(std::string_view pour);

  void VerifierOrigines();
  void VerifierStatus();
  void VerifierCentres();
  void VerifierPool(const Pool& pool, int premier, int dernier, int indices);
  void VerifierParticule(const Pool& pool, int i, std::string_view ligne);

  const Bornes& bornes_;
  Bilan& bilan_;
  Modele modele_;
  std::ofstream fichier_;
  Processus runner_;
  bool particules_bougees_ = true;  // since the active pools were last dumped
  std::vector<std::string_view> mots_;
};
