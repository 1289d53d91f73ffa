/*
 * Splits the runner's output lines into words and reads numbers strictly, refusing a word with
 * anything left over.
 */
#include "lecture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

std::vector<std::string_view> Mots(std::string_view ligne) {
  std::vector<std::string_view> mots;
  Mots(ligne, mots);
  return mots;
}

void Mots(std::string_view ligne, std::vector<std::string_view>& mots) {
  mots.clear();
  std::size_t i = 0;
  // The <= keeps a last empty word: "a  b" gives "a", "", "b", and an empty line gives one empty
  // word.
  while (i <= ligne.size()) {
    const std::size_t fin = std::min(ligne.find(' ', i), ligne.size());
    mots.push_back(ligne.substr(i, fin - i));
    i = fin + 1;
  }
}

bool Reel(std::string_view mot, double& v) {
  if (mot.empty()) return false;
  const auto [p, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  // from_chars accepts "inf" and "nan", so isfinite is needed; v may have changed even when the
  // answer is false.
  return e == std::errc() && p == mot.data() + mot.size() && std::isfinite(v);
}

long long EntierOuEchec(std::string_view mot, std::string_view ou) {
  long long v = 0;
  const auto [p, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  if (e != std::errc() || p != mot.data() + mot.size() || mot.empty()) {
    throw Echec("not an integer in " + std::string(ou) + ": " + std::string(mot));
  }
  return v;
}
