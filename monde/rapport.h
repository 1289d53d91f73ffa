#pragma once

#include <cstdint>
#include <string_view>

// What one event of the show changed: a command, a wake of the clock, a
// script's tick or re-arm, a new size. The show fills it while it runs the
// event and hands it to its window once, at the end (Fenetre::Presenter);
// it holds until the next event. A front end presents from it and polls
// nothing.
struct Rapport {
  // The bars' positions moved (Monde::positions).
  bool barres = false;
  // A check mark of the menus changed (Coche).
  bool marques = false;
  // What the scene shows changed (Representation::Description): a screen
  // reader's object for the scene takes the new text, without a word.
  bool description = false;
  // The status panels whose text changed, as bits 1 << index.
  std::uint32_t panneaux = 0;
  // What a screen reader says now, once; empty for nothing. The text holds
  // until the next event.
  std::string_view annonce;
  // Full screen was turned on or off (Representation::PleinEcran): the front
  // end shows it, then hands the show the size it then has.
  bool plein_ecran = false;
  // The zoom changed (Representation::Zoom): the front end shows the scene at
  // it; the views are already laid out for it.
  bool zoom = false;
  // The next events moved: the front end sets its wake again
  // (Cadence::Prochain).
  bool horaire = false;
  // The views were laid out again (a new size, full screen, the zoom): the
  // scene was wiped.
  bool disposition = false;
  // The About box is asked for (Pilote::AproposTitre, AproposTexte).
  bool a_propos = false;
  // The recording item: the front end starts a recording (its file asked
  // for first) or stops the one under way.
  bool enregistrer = false;
  // Quiter: the window closes.
  bool fermee = false;
  // How many ticks of the 50 ms timer ran, and re-arms of the fireworks.
  int ticks = 0;
  int feux = 0;
};
