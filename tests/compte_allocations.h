#pragma once

// Counts every allocation of the test binary that includes it (in exactly
// one file), so that a test can check that some code allocates nothing:
// operator new, and malloc, calloc and realloc, through which Qt and the C
// library allocate, in the binary and the libraries it loads. Each costs one
// relaxed increment. In a plain build the global functions are replaced and
// hand the request on to the C library's allocator; under AddressSanitizer,
// whose allocator must stay in charge, a hook of its allocator counts.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizers' allocator interface (GCC installs no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
#else
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}
#endif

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

// An operator new of exactly this many bytes fails (0: none does), as when
// memory runs out at that very request.
inline std::atomic<std::size_t> refuser{0};

inline void* Allouer(std::size_t taille) {
  if (taille != 0 && taille == refuser.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(taille ? taille : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllouerAligne(std::size_t taille, std::align_val_t alignement) {
#if !defined(__SANITIZE_ADDRESS__)
  Compter();  // under AddressSanitizer its allocator's hook counts aligned_alloc
#endif
  const auto a = static_cast<std::size_t>(alignement);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (taille + a - 1) / a * a + (taille ? 0 : a))) return p;
  throw std::bad_alloc();
}
}  // namespace compte_allocations

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns malloc: its allocator tells a hook of every block it
// hands out, whichever function asked for it (operator new below included).
namespace compte_allocations {
inline void Alloue(const volatile void*, std::size_t) {
  Compter();
}
inline void Libere(const volatile void*) {}
inline const bool accroche = [] {
  __sanitizer_install_malloc_and_free_hooks(Alloue, Libere);
  return true;
}();
}  // namespace compte_allocations
#else
extern "C" {
void* malloc(std::size_t n) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t taille) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return __libc_calloc(n, taille);
}
void* realloc(void* p, std::size_t n) VORLANE_C_NOEXCEPT {
  compte_allocations::Compter();
  return __libc_realloc(p, n);
}
void free(void* p) VORLANE_C_NOEXCEPT {
  __libc_free(p);
}
}

#endif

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
