#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Ecriture;

// A recording: frames of the window, one per tick, 50 ms each, written as one
// animated image that loops forever: lossless animated WebP for a name ending
// in .webp, GIF for .gif. It is written as an Ecriture: the named file is
// replaced only by a complete recording, and a recording that fails or is
// dropped leaves nothing behind.
class Enregistrement {
 public:
  static constexpr int duree_image_ms = 50;

  enum class Format { webp, gif };
  // The format that the name's extension asks for (in any case), if any.
  static std::optional<Format> FormatDuNom(std::string_view fichier);

  // Opens the file; throws std::runtime_error with the reason when it
  // cannot.
  Enregistrement(const std::string& fichier, Format format);
  ~Enregistrement();
  Enregistrement(const Enregistrement&) = delete;
  Enregistrement& operator=(const Enregistrement&) = delete;

  // Adds the next frame. Every frame has the first one's size. Throws
  // std::runtime_error.
  void Ajouter(const QImage& image);
  // Writes the end of the file and gives it its name. Throws
  // std::runtime_error.
  void Terminer();

  // Encodes the frames into the temporary file.
  class Encodeur {
   public:
    virtual ~Encodeur() = default;
    // pixels: 0xffRRGGBB, pas pixels from one row to the next.
    virtual void Image(const std::uint32_t* pixels, int largeur, int hauteur, int pas) = 0;
    virtual void Fin() = 0;
  };

 private:
  std::unique_ptr<Ecriture> ecriture_;
  std::unique_ptr<Encodeur> encodeur_;
  int largeur_ = -1, hauteur_ = -1;
};
