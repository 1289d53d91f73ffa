#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

// A broken invariant or an unexpected answer of the runner.
struct Echec : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words of a line of the runner's output, split at every space.
std::vector<std::string_view> Mots(std::string_view ligne);
// The same into mots, whose memory serves again from line to line.
void Mots(std::string_view ligne, std::vector<std::string_view>& mots);

// A finite real written whole in mot.
bool Reel(std::string_view mot, double& v);

// An integer written whole in mot, or Echec naming the line it came from.
long long EntierOuEchec(std::string_view mot, std::string_view ou);
