#pragma once

// The scene's arithmetic keeps the intermediates of each expression with a
// 64-bit mantissa; every value stored in a field is a double. On x86 that is
// the processor's own extended format.
using Etendu = long double;
