#pragma once

// Replaces the global allocation functions of the test binary that includes
// it (in exactly one file) with versions that count the allocations, so that
// a test can check that some code allocates nothing. They apply to the whole
// binary and to the libraries it loads: operator new, and malloc, calloc and
// realloc, through which Qt and the C library allocate. Each costs one
// relaxed increment, then hands the request to the C library's allocator (or
// to AddressSanitizer's, when the binary is built with it), so every block
// is freed by the allocator that made it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
#if defined(__SANITIZE_ADDRESS__)
void* __interceptor_malloc(std::size_t);
void* __interceptor_calloc(std::size_t, std::size_t);
void* __interceptor_realloc(void*, std::size_t);
void __interceptor_free(void*);
#define VORLANE_MALLOC __interceptor_malloc
#define VORLANE_CALLOC __interceptor_calloc
#define VORLANE_REALLOC __interceptor_realloc
#define VORLANE_FREE __interceptor_free
#else
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
#define VORLANE_MALLOC __libc_malloc
#define VORLANE_CALLOC __libc_calloc
#define VORLANE_REALLOC __libc_realloc
#define VORLANE_FREE __libc_free
#endif
}

// The GNU C library declares its allocation functions noexcept in C++;
// emscripten's declares them plainly. A replacement must say the same.
#if defined(__GLIBC__)
#define VORLANE_C_NOEXCEPT noexcept
#else
#define VORLANE_C_NOEXCEPT
#endif

namespace compte_allocations {
inline std::atomic<long> nombre{0};

inline void Compter() {
  nombre.fetch_add(1, std::memory_order_relaxed);
}

inline void* Allouer(std::size_t taille) {
  if (void* p = std::malloc(taille ? taille : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllouerAligne(std::size_t taille, std::align_val_t alignement) {
  Compter();
  const auto a = static_cast<std::size_t>(alignement);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (taille + a - 1) / a * a + (taille ? 0 : a))) return p;
  throw std::bad_alloc();
}
}  // namespace compte_allocations

extern "C" {
void* malloc(std::size_t n) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return VORLANE_MALLOC(n);
}
void* calloc(std::size_t n, std::size_t taille) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return VORLANE_CALLOC(n, taille);
}
void* realloc(void* p, std::size_t n) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return VORLANE_REALLOC(p, n);
}
void free(void* p) VORLANE_C_NOEXCEPT {
  VORLANE_FREE(p);
}
}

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
