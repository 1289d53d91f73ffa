#pragma once

#include <charconv>

// A double written as std::to_chars writes it, in the C locale, for the C++
// libraries that lack the floating-point forms; the same characters, computed
// exactly with integers, on every processor.
//
// The shortest text that reads back to the same double ("0.1", "1e+22",
// "123456789012345683968"): the fixed or scientific form, whichever is
// shorter (fixed on a tie).
std::to_chars_result EcrireReel(char* debut, char* fin, double v);
// The general form with this many significant digits (at least 1), as
// printf's %.*g: "0.333333333333333", "1.79769313486232e+308".
std::to_chars_result EcrireReel(char* debut, char* fin, double v, int precision);
