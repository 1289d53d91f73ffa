#pragma once

#include "monde/rapport.h"

// What the show asks of the main window beyond drawing: at the end of every
// event it runs, to present what that event changed. The window reads the
// rest of the world's state itself.
class Fenetre {
 public:
  virtual ~Fenetre() = default;

  virtual void Presenter(const Rapport& rapport) = 0;
};
