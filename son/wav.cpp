/*
 * Builds the 44 header bytes of a WAV file, turns samples into the data bytes that follow them,
 * and tells from a name whether such a file is wanted. Numbers are split by shifts, low byte
 * first, so the result is the same whatever the machine's byte order. The functions share no
 * state, and the header needs the final frame count because two of its sizes derive from it.
 */
#include "son/wav.h"

#include <cstring>

namespace wav {

namespace {

std::uint8_t* Mot(std::uint8_t* o, std::uint32_t v, int octets) {
  for (int i = 0; i < octets; ++i) *o++ = static_cast<std::uint8_t>(v >> (8 * i));
  return o;
}

std::uint8_t* Texte(std::uint8_t* o, const char (&t)[5]) {
  std::memcpy(o, t, 4);
  return o + 4;
}

}  // namespace

bool Nomme(std::string_view fichier) {
  constexpr std::string_view extension = ".wav";
  // This also keeps the subtraction below from wrapping on a short name.
  if (fichier.size() <= extension.size()) return false;
  const std::string_view fin = fichier.substr(fichier.size() - extension.size());
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const char c = fin[i] >= 'A' && fin[i] <= 'Z' ? static_cast<char>(fin[i] - 'A' + 'a') : fin[i];
    if (c != extension[i]) return false;
  }
  // A file named .wav alone has no extension.
  const std::size_t barre = fichier.rfind('/');
  // Something must stand between the last slash and the extension: a/.wav fails, as 2 < 6 - 4 is
  // false, and a/b.wav passes with 2 < 7 - 4.
  return barre == std::string_view::npos ? true : barre + 1 < fichier.size() - extension.size();
}

std::array<std::uint8_t, taille_entete> Entete(std::uint32_t trames) {
  constexpr std::uint32_t canaux = 2, bits = 16;
  const std::uint32_t donnees = trames * octets_par_trame;
  std::array<std::uint8_t, taille_entete> e{};
  std::uint8_t* o = e.data();
  o = Texte(o, "RIFF");
  // The size leaves out the first 8 of the 44 bytes, hence 36: 48,000 frames make 192,000 bytes of
  // data and 192,036 here.
  o = Mot(o, 36 + donnees, 4);
  o = Texte(o, "WAVE");
  o = Texte(o, "fmt ");
  o = Mot(o, 16, 4);  // the format's size
  o = Mot(o, 1, 2);   // PCM
  o = Mot(o, canaux, 2);
  o = Mot(o, Synthetiseur::frequence, 4);
  o = Mot(o, Synthetiseur::frequence * octets_par_trame, 4);  // bytes a second
  o = Mot(o, octets_par_trame, 2);                            // bytes a frame
  o = Mot(o, bits, 2);
  o = Texte(o, "data");
  Mot(o, donnees, 4);
  return e;
}

void Octets(const std::int16_t* echantillons, std::size_t n, std::uint8_t* octets) {
  for (std::size_t i = 0; i < n; ++i) {
    // Through the unsigned type a negative sample keeps its two's complement bits: -2 is 0xFFFE,
    // stored as FE, FF.
    const auto v = static_cast<std::uint16_t>(echantillons[i]);
    octets[2 * i] = static_cast<std::uint8_t>(v);
    octets[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
}

}  // namespace wav
