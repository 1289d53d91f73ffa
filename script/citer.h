#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How an error message shows a word the user gave: at most citation_max of its
// bytes, then "..." when it was longer; a backslash and every byte that is not
// printable ASCII are written as escapes (\\, \t, \xHH), so the message stays
// one short line of plain text whatever the input held.
inline constexpr std::size_t citation_max = 40;

std::string Citer(std::string_view mot);
