#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// splitmix64: the same draws from a seed on every machine and library.
class Alea {
 public:
  explicit Alea(std::uint64_t graine) : etat_(graine) {}
  std::uint64_t Suivant() {
    std::uint64_t z = (etat_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // An integer in min..max inclusive.
  long long Entre(long long min, long long max) {
    const auto etendue = static_cast<std::uint64_t>(max - min) + 1;
    return min + static_cast<long long>(etendue == 0 ? Suivant() : Suivant() % etendue);
  }
  bool Sur(int n) { return Entre(0, n - 1) == 0; }  // one chance in n
  template <typename T, std::size_t N>
  const T& Parmi(const std::array<T, N>& t) {
    return t[static_cast<std::size_t>(Entre(0, N - 1))];
  }

 private:
  std::uint64_t etat_;
};
