#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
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

  // Commands, each counted and written to the script file. Press and Click
  // return the ticks the show ran (a single step); a click's command is the
  // show's command the control gives, if any.
  long Press(const ToucheDuSpectacle& touche);
  long Click(const std::string& nom, std::optional<Commande> commande);
  void Scroll(int barre, long long position);
  // n ticks asked; returns the ticks the show ran (none while paused).
  long Tick(const std::string& commande, long n);
  void Feux(const std::string& commande, long n);
  void Resize(long w, long h);
  void Png(const std::filesystem::path& fichier);
  // Resized to w x h out of full screen, to a size the soak knows: out of
  // full screen first, and after a resize in full screen into it and out
  // again with no resize between (which gives the window its frame back).
  void Recaler(long w, long h);

  // Everything the runner can tell after a step: flags, origins, status,
  // centres, and the active pools if the step ran ticks, the fireworks' timer
  // or a single step, or asked for ticks while paused (nothing else moves a
  // particle, so the others would dump what was checked already); tout dumps
  // every pool, otherwise a slice of a random pool comes now and then. Each
  // pool dumped whole is checked against what it was when last dumped whole
  // (Releve).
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
  // A whole pool's lines against what they were when last dumped whole.
  void ComparerReleve(const Pool& pool, Releve& nouveau);
  // n ticks of the show: the active pools run them.
  void Avancer(long n);

  const Bornes& bornes_;
  Bilan& bilan_;
  Modele modele_;
  std::ofstream fichier_;
  Processus runner_;
  bool particules_bougees_ = true;  // since the active pools were last dumped
  // The step ran no tick by the model (ticks asked while paused, a single
  // step while running): the status panels must stay as they were.
  bool immobile_ = false;
  std::vector<std::string> status_;  // the panels' lines after the last step
  std::array<Releve, 5> releves_;    // by pool, in the order of pools
  std::vector<std::string_view> mots_;
};
