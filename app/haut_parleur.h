#pragma once

#include <QAudioFormat>
#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/TForm1.h"
#include "son/lecture.h"

class QAudioSink;
class QIODevice;
class QMediaDevices;

// The show's sound on the desktop's sound output, through Qt Multimedia
// (PulseAudio's server, or PipeWire's in its place): after each report, the
// frames the show made (Representation::LireSon) go through Lecture (the
// speed, the fades) into a QAudioSink, kept a little ahead of the sink's
// playing so that a late wake is not heard, and no further. Nothing is
// opened until the sound is first turned on.
class HautParleur : public QObject, public SortieSon {
 public:
  // The lead kept over the sink's playing: enough for a wake that comes this
  // late, and the sound this much behind the picture, the server's own
  // latency aside.
  static constexpr int avance_ms = 40;

  explicit HautParleur(QObject* parent = nullptr);
  ~HautParleur() override;

  // SortieSon
  bool Disponible() const override;
  void Jouer(Representation& show) override;
  std::int64_t Retard() const override { return retard_us_; }
  int Famines() const override { return famines_; }
  // The ticks skipped to keep the sound close behind the picture.
  int Sautes() const { return sautes_; }

 private:
  // How far behind the next frame written would be heard, in microseconds:
  // the frames written and not yet played, in the sink and the server.
  std::int64_t RetardActuel() const;
  bool Ouvrir();
  void Ecrire(const std::int16_t* trames, std::size_t n);
  void Silence(std::size_t n);
  void Arreter();

  QMediaDevices* peripheriques_ = nullptr;
  QAudioFormat format_;
  std::unique_ptr<QAudioSink> sortie_;
  QIODevice* flux_ = nullptr;
  bool joue_ = false;
  // Skipping ticks, until the sound is back to its lead.
  bool rattraper_ = false;
  Lecture lecture_;
  // A call's frames: the show's queue at most, and what Lecture makes of
  // them at x1/4.
  std::vector<std::int16_t> lues_;
  std::vector<std::int16_t> jouees_;
  // Frames written (silence included).
  std::uint64_t ecrites_ = 0;
  std::int64_t retard_us_ = -1;
  int famines_ = 0;
  int sautes_ = 0;
};
