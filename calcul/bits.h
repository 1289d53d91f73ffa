#pragma once

#include <type_traits>

// The value of type Vers whose bytes are those of de, as std::bit_cast gives
// it (usable in constant expressions); for the C++ libraries that lack it.
template <class Vers, class De>
requires(sizeof(Vers) == sizeof(De) && std::is_trivially_copyable_v<Vers> &&
         std::is_trivially_copyable_v<De>) constexpr Vers MemesBits(const De& de) noexcept {
  return __builtin_bit_cast(Vers, de);
}
