/*
 * Reads a signed whole number, testing the sign and the first digit by hand before from_chars
 * converts it.
 */
#include "script/nombre.h"

#include <charconv>

std::errc LireEntier(std::string_view texte, long long& v) {
  const char* debut = texte.data();
  const char* fin = debut + texte.size();
  // from_chars takes a minus sign but not a plus.
  const char* chiffres = debut;
  if (debut != fin && *debut == '+') {
    chiffres = ++debut;
  } else if (debut != fin && *debut == '-') {
    chiffres = debut + 1;
  }
  if (chiffres == fin || *chiffres < '0' || *chiffres > '9') return std::errc::invalid_argument;
  long long lu = 0;
  const auto [p, e] = std::from_chars(debut, fin, lu);
  // Tested before e: from_chars passes all the digits even on overflow, so digits then a letter
  // are invalid, not out of range.
  if (p != fin) return std::errc::invalid_argument;
  if (e != std::errc()) return e;
  v = lu;
  return std::errc();
}
