#pragma once

#include <cstddef>
#include <cstdint>

#include "app/encodeur.h"

// The videos: H.264 and AAC in MP4, VP9 and Opus in WebM, FFV1 and FLAC in
// Matroska, through FFmpeg's libraries. They live in a module of their own,
// vorlane-video.so (app/video.cpp), which a program loads the first time it
// records a video (app/module_video.h): a program that records none does
// not load FFmpeg's libraries, some hundred shared libraries more.

// The file the module writes into, as it sees it (the recording's Ecriture,
// app/ecriture.h).
class SortieVideo {
 public:
  virtual ~SortieVideo() = default;
  // False when this write, or one before, failed.
  virtual bool Ecrire(const void* octets, std::size_t taille) = 0;
  // Whether the next write can go elsewhere in the file, and the bytes
  // written be read back.
  virtual bool Deplacable() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual bool Deplacer(std::int64_t position) = 0;
  // The number of bytes read, fewer at the end; -1 on failure.
  virtual std::int64_t Relire(std::int64_t position, void* octets, std::size_t taille) = 0;
  // Throws std::runtime_error with the reason when a write failed.
  virtual void Verifier() const = 0;
};

enum class FormatVideo { mp4, webm, mkv };

// The module's entry point, under this name: a new encoder of the format
// (a FormatVideo) writing into sortie, which outlives it.
using NouvelEncodeurVideo = EncodeurEnregistrement* (*)(SortieVideo* sortie, int format);
inline constexpr char nom_nouvel_encodeur_video[] = "vorlane_nouvel_encodeur_video";
