#pragma once

#include <string_view>

#include "monde/cadence.h"

// What the show asks of the main window beyond drawing. The window reads the
// world's state itself; the show only tells it when to look again.
class Fenetre {
 public:
  virtual ~Fenetre() = default;

  // The scroll positions or the view settings of the world changed: the
  // window moves its bars and check marks to match.
  virtual void Changement() = 0;
  // The About box.
  virtual void ShowMessage(std::string_view titre, std::string_view texte) = 0;
  // Ends the program.
  virtual void Close() = 0;
  // The show's clock runs a tick or a re-arm: just before, and just after
  // (the window presents what it drew).
  virtual void AvantEvenement(Cadence::Evenement evenement) { (void)evenement; }
  virtual void ApresEvenement(Cadence::Evenement evenement) { (void)evenement; }
};
