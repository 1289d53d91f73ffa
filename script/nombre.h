#pragma once

#include <string_view>
#include <system_error>

// A whole number as both programs read it, on the command line and in
// scripts: an optional sign (+ or -), then decimal digits, and nothing else.
// Returns std::errc() with v set; std::errc::invalid_argument when the text is
// not such a number; std::errc::result_out_of_range when it is one, beyond
// what a long long holds.
std::errc LireEntier(std::string_view texte, long long& v);
