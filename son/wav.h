#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "son/synthe.h"

// The show's sound as a WAV file: RIFF WAVE, PCM, 16-bit, 48,000 Hz, stereo.
namespace wav {

inline constexpr std::size_t taille_entete = 44;
inline constexpr std::size_t octets_par_trame = 4;
// The most frames one file holds (its sizes are 32-bit).
inline constexpr std::uint32_t trames_max = (0xFFFFFFFFu - 36) / octets_par_trame;

// The header of a file of `trames` frames (at most trames_max).
std::array<std::uint8_t, taille_entete> Entete(std::uint32_t trames);

// Whether the file's name asks for one: it ends in .wav, in capitals or not.
bool Nomme(std::string_view fichier);

// n samples as the file holds them: 16-bit little-endian, 2 n bytes.
void Octets(const std::int16_t* echantillons, std::size_t n, std::uint8_t* octets);

}  // namespace wav
