/*
 * Copies the start of a word, escaping what is not printable ASCII.
 */
#include "script/citer.h"

std::string Citer(std::string_view mot) {
  static constexpr char hexa[] = "0123456789abcdef";
  std::string texte;
  const std::size_t n = mot.size() > citation_max ? citation_max : mot.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, so byte 0xE9 indexes hexa at 14 and 9; a negative char would index outside it.
    const auto c = static_cast<unsigned char>(mot[i]);
    if (c == '\\') {
      texte += "\\\\";
    } else if (c == '\t') {
      texte += "\\t";
    } else if (c >= 0x20 && c < 0x7f) {
      texte += static_cast<char>(c);
    } else {
      texte += "\\x";
      texte += hexa[c >> 4];
      texte += hexa[c & 15];
    }
  }
  if (n < mot.size()) texte += "...";
  return texte;
}
