#pragma once

#include <QImage>
#include <QSize>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/enregistrement.h"

// The window's recording while the show runs: each tick's frame and its
// sound go to a thread of their own, which encodes them (Enregistrement), so
// that a tick does not wait for the encoder. A second of frames waits at
// most; past it the window waits for the encoder rather than lose a frame.
// Dropped unfinished, it leaves no file.
class EnregistreurFenetre {
 public:
  // Opens the file; throws std::runtime_error with the reason when it
  // cannot.
  EnregistreurFenetre(const std::string& fichier, Enregistrement::Format format);
  ~EnregistreurFenetre();
  EnregistreurFenetre(const EnregistreurFenetre&) = delete;
  EnregistreurFenetre& operator=(const EnregistreurFenetre&) = delete;

  // The next frame and the sound during it (Enregistrement::
  // echantillons_par_image samples; fewer are completed with silence). A
  // frame of another size than the first is cut or completed with black.
  void Ajouter(const QImage& image, std::span<const std::int16_t> son);
  // The frames added so far.
  int Images() const { return images_; }
  // Whether the encoder failed (the disk full, a write refused); the reason.
  bool EnEchec();
  std::string Echec();
  // Encodes what waits, writes the end of the file and gives it its name.
  // Throws std::runtime_error.
  void Terminer();

 private:
  struct Image {
    QImage image;
    std::vector<std::int16_t> son;
  };
  void Encoder();
  // Ends the encoder's thread, once it has encoded what waits (or dropped
  // it).
  void Arreter(bool abandonner);

  Enregistrement enregistrement_;
  std::mutex mutex_;
  std::condition_variable changement_;
  std::deque<Image> file_;
  bool fin_ = false;
  std::string echec_;
  QSize taille_;
  int images_ = 0;
  std::thread fil_;
};
