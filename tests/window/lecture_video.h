#pragma once

#include <unistd.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "processus.h"

// A video read back by FFmpeg's own programs (Debian's ffmpeg package), not
// by the libraries the runner writes it with.

// The program's path, found on PATH; empty when it is not installed.
inline std::string Outil(const std::string& nom) {
  const char* chemin = std::getenv("PATH");
  std::istringstream dossiers(chemin ? chemin : "/usr/bin:/bin");
  for (std::string d; std::getline(dossiers, d, ':');) {
    const std::string f = d + "/" + nom;
    if (access(f.c_str(), X_OK) == 0) return f;
  }
  return {};
}

// ffprobe's fields, stream by stream, then the file's ("format").
struct Sondage {
  std::vector<std::map<std::string, std::string>> flux;
  std::map<std::string, std::string> format;
  std::string erreurs;
  int statut = -1;
};

inline Sondage Sonder(const std::string& fichier) {
  const Resultat r = Lancer(
      {Outil("ffprobe"), "-v", "error", "-count_frames", "-show_entries",
       "stream=codec_name,codec_type,pix_fmt,width,height,nb_read_frames,sample_rate,channels,"
       "duration:format=duration",
       "-of", "compact", fichier},
      "");
  Sondage s;
  s.erreurs = r.erreurs;
  s.statut = r.statut;
  std::istringstream lignes(r.sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    std::map<std::string, std::string> champs;
    std::istringstream morceaux(ligne);
    std::string section;
    std::getline(morceaux, section, '|');
    for (std::string m; std::getline(morceaux, m, '|');) {
      const auto egal = m.find('=');
      if (egal != std::string::npos) champs[m.substr(0, egal)] = m.substr(egal + 1);
    }
    if (section == "stream") s.flux.push_back(champs);
    if (section == "format") s.format = champs;
  }
  return s;
}

// The pictures numbered in numeros (from 0), decoded as FFmpeg shows them,
// in RGB; none when the decoding fails.
inline std::vector<QImage> Images(const std::string& fichier, const std::vector<int>& numeros,
                                  int largeur, int hauteur) {
  std::string choix;
  for (int n : numeros) {
    if (!choix.empty()) choix += '+';
    choix += "eq(n\\,";
    choix += std::to_string(n);
    choix += ')';
  }
  const Resultat r =
      Lancer({Outil("ffmpeg"), "-v", "error", "-i", fichier, "-map", "0:v", "-vf",
              "select=" + choix, "-vsync", "0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
             "");
  const std::size_t taille = static_cast<std::size_t>(largeur) * hauteur * 3;
  std::vector<QImage> images;
  if (r.statut != 0 || r.sortie.size() != taille * numeros.size()) return images;
  for (std::size_t i = 0; i < numeros.size(); ++i) {
    images.push_back(QImage(reinterpret_cast<const uchar*>(r.sortie.data() + i * taille), largeur,
                            hauteur, largeur * 3, QImage::Format_RGB888)
                         .convertToFormat(QImage::Format_RGB32));
  }
  return images;
}

// The sound decoded as FFmpeg plays it: 16-bit samples, left and right in
// turn; nothing when the decoding fails.
inline std::optional<std::vector<std::int16_t>> Son(const std::string& fichier) {
  const Resultat r = Lancer({Outil("ffmpeg"), "-v", "error", "-i", fichier, "-map", "0:a", "-f",
                             "s16le", "-ac", "2", "-ar", "48000", "-"},
                            "");
  if (r.statut != 0 || !r.erreurs.empty() || r.sortie.size() % 4 != 0) return std::nullopt;
  std::vector<std::int16_t> son(r.sortie.size() / 2);
  for (std::size_t i = 0; i < son.size(); ++i) {
    son[i] = static_cast<std::int16_t>(static_cast<unsigned char>(r.sortie[2 * i]) |
                                       static_cast<unsigned char>(r.sortie[2 * i + 1]) << 8);
  }
  return son;
}

// The peak signal-to-noise ratio of a picture against the reference, in dB,
// over the reference's pixels (a picture made even keeps its extra column
// and row out of it); infinite when they are equal.
inline double Psnr(const QImage& image, const QImage& reference) {
  double somme = 0;
  for (int y = 0; y < reference.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < reference.width(); ++x) {
      for (int decalage : {0, 8, 16}) {
        const double e = static_cast<int>((a[x] >> decalage) & 0xff) -
                         static_cast<int>((b[x] >> decalage) & 0xff);
        somme += e * e;
      }
    }
  }
  const double mse = somme / (3.0 * reference.width() * reference.height());
  return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}
