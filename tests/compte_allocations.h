#pragma once

// Replaces the global allocation functions of the test binary that includes
// it (in exactly one file) with versions that count the allocations, so that
// a test can check that some code allocates nothing. They apply to the whole
// binary and cost one relaxed increment each.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace compte_allocations {
inline std::atomic<long> nombre{0};

inline void* Allouer(std::size_t taille) {
  nombre.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(taille ? taille : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllouerAligne(std::size_t taille, std::align_val_t alignement) {
  nombre.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(alignement);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (taille + a - 1) / a * a + (taille ? 0 : a))) return p;
  throw std::bad_alloc();
}
}  // namespace compte_allocations

// The nothrow forms of the standard library call these.
void* operator new(std::size_t n) {
  return compte_allocations::Allouer(n);
}
void* operator new[](std::size_t n) {
  return compte_allocations::Allouer(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return compte_allocations::AllouerAligne(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return compte_allocations::AllouerAligne(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
