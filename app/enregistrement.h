#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/encodeur.h"

class Ecriture;
class SortieVideo;

// A recording: frames of the window, one per tick, 50 ms each, with the
// show's sound during each. As an animated image that loops forever, without
// the sound: lossless animated WebP for a name ending in .webp, GIF for .gif.
// As a video with its sound (app/video.h, in a module loaded the first time
// a video is recorded): H.264 and AAC in MP4 for .mp4,
// VP9 and Opus in WebM for .webm, and lossless, FFV1 in RGB and FLAC in
// Matroska for .mkv. It is written as an Ecriture: the named file is replaced
// only by a complete recording, and a recording that fails or is dropped
// leaves nothing behind.
class Enregistrement {
 public:
  static constexpr int duree_image_ms = EncodeurEnregistrement::duree_image_ms;
  // The sound: 48,000 frames a second, two channels, 2,400 frames a tick.
  static constexpr int frequence_son = EncodeurEnregistrement::frequence_son;
  static constexpr int echantillons_par_image = EncodeurEnregistrement::echantillons_par_image;

  enum class Format { webp, gif, mp4, webm, mkv };
  // The format that the name's extension asks for (in any case), if any.
  static std::optional<Format> FormatDuNom(std::string_view fichier);
  // Whether the format keeps the sound (the videos), or only the pictures.
  static constexpr bool AvecSon(Format format) {
    return format != Format::webp && format != Format::gif;
  }

  // Opens the file; throws std::runtime_error with the reason when it
  // cannot.
  Enregistrement(const std::string& fichier, Format format);
  ~Enregistrement();
  Enregistrement(const Enregistrement&) = delete;
  Enregistrement& operator=(const Enregistrement&) = delete;

  // Adds the next frame and the sound during it: echantillons_par_image
  // samples, left and right in turn. Every frame has the first one's size.
  // Throws std::runtime_error.
  void Ajouter(const QImage& image, std::span<const std::int16_t> son);
  // The same with silence.
  void Ajouter(const QImage& image);
  // Writes the end of the file and gives it its name. Throws
  // std::runtime_error.
  void Terminer();

  // Encodes the frames into the temporary file.
  using Encodeur = EncodeurEnregistrement;

 private:
  std::unique_ptr<Ecriture> ecriture_;
  // The temporary file as the videos' module writes into it.
  std::unique_ptr<SortieVideo> sortie_video_;
  std::unique_ptr<Encodeur> encodeur_;
  int largeur_ = -1, hauteur_ = -1;
  std::vector<std::int16_t> silence_;
};
