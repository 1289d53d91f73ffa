#pragma once

// A number in the x87 extended format, computed with integers: 64-bit
// significand with its integer bit explicit, 15-bit exponent, and exactly the
// x87's results under its default control word (round to nearest, ties to
// even, on every operation; subnormals, signed zeros, infinities, NaNs). The
// scene computes with it where the processor has no such format, and its
// values have the same ten bytes as the hardware's long double on x86.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "calcul/bits.h"
#include "calcul/mots.h"

class EtenduLogiciel {
  __extension__ typedef unsigned __int128 u128;

 public:
  EtenduLogiciel() = default;
  constexpr EtenduLogiciel(double d) : EtenduLogiciel(DeDoubleRapide(d)) {}
  constexpr EtenduLogiciel(float f) : EtenduLogiciel(DeDouble(f)) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) constexpr EtenduLogiciel(T n)
      : EtenduLogiciel(DEntier(n < 0, Absolu(n))) {}

  // The value whose ten bytes are these: sign and biased exponent, then the
  // significand.
  static constexpr EtenduLogiciel DeBits(std::uint16_t signe_exposant, std::uint64_t mantisse) {
    EtenduLogiciel e;
    e.se_ = signe_exposant;
    e.m_ = mantisse;
    return e;
  }
  constexpr std::uint16_t SigneExposant() const { return se_; }
  constexpr std::uint64_t Mantisse() const { return m_; }

  explicit constexpr operator double() const { return MemesBits<double>(VersDoubleRapide()); }
  explicit constexpr operator float() const { return MemesBits<float>(VersFloat()); }
  // Toward zero, as a cast does; out of range (and NaN) gives the integer
  // indefinite, the lowest value of the type, as x86 does.
  template <std::integral T>
  requires(!std::same_as<T, bool>) explicit constexpr operator T() const {
    if constexpr (std::is_signed_v<T>) {
      const std::int64_t n = VersInt64();
      if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
        return std::numeric_limits<T>::min();
      }
      return static_cast<T>(n);
    } else {
      return static_cast<T>(VersUint64());
    }
  }

  friend constexpr EtenduLogiciel operator-(EtenduLogiciel a) {
    a.se_ ^= signe;
    return a;
  }
  friend constexpr EtenduLogiciel operator+(EtenduLogiciel a) { return a; }
  [[gnu::always_inline]] friend constexpr EtenduLogiciel operator+(EtenduLogiciel a,
                                                                   EtenduLogiciel b) {
    return SommeRapide(a, b, b.se_ & signe);
  }
  [[gnu::always_inline]] friend constexpr EtenduLogiciel operator-(EtenduLogiciel a,
                                                                   EtenduLogiciel b) {
    return SommeRapide(a, b, (b.se_ & signe) ^ signe);
  }
  [[gnu::always_inline]] friend constexpr EtenduLogiciel operator*(EtenduLogiciel a,
                                                                   EtenduLogiciel b) {
    return ProduitRapide(a, b);
  }
  [[gnu::always_inline]] friend constexpr EtenduLogiciel operator/(EtenduLogiciel a,
                                                                   EtenduLogiciel b) {
    return QuotientRapide(a, b);
  }
  constexpr EtenduLogiciel& operator+=(EtenduLogiciel b) { return *this = *this + b; }
  constexpr EtenduLogiciel& operator-=(EtenduLogiciel b) { return *this = *this - b; }
  constexpr EtenduLogiciel& operator*=(EtenduLogiciel b) { return *this = *this * b; }
  constexpr EtenduLogiciel& operator/=(EtenduLogiciel b) { return *this = *this / b; }

  // Correctly rounded, as the x87's square root.
  friend EtenduLogiciel sqrt(EtenduLogiciel a) { return Racine(a); }

  friend constexpr bool operator==(EtenduLogiciel a, EtenduLogiciel b) {
    return Comparer(a, b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(EtenduLogiciel a, EtenduLogiciel b) {
    return Comparer(a, b);
  }

 private:
  static constexpr std::uint16_t signe = 0x8000;
  static constexpr int max_exposant = 0x7FFF;
  static constexpr int biais = 16383;
  static constexpr std::uint64_t bit_entier = std::uint64_t{1} << 63;
  static constexpr std::uint64_t bit_silencieux = std::uint64_t{1} << 62;
  static constexpr std::uint64_t moitie = bit_entier;

  template <typename T>
  static constexpr std::uint64_t Absolu(T n) {
    if constexpr (std::is_signed_v<T>) {
      const auto u = static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
      return n < 0 ? 0 - u : u;
    } else {
      return static_cast<std::uint64_t>(n);
    }
  }

  constexpr int Exposant() const { return se_ & max_exposant; }
  constexpr bool Negatif() const { return se_ & signe; }
  constexpr bool EstZero() const { return m_ == 0 && Exposant() == 0; }
  constexpr bool EstNaN() const { return Exposant() == max_exposant && (m_ << 1) != 0; }

  static constexpr EtenduLogiciel Zero(std::uint16_t s) { return DeBits(s, 0); }
  static constexpr EtenduLogiciel Infini(std::uint16_t s) {
    return DeBits(s | max_exposant, bit_entier);
  }
  // The x87's "real indefinite", the NaN of an invalid operation.
  static constexpr EtenduLogiciel Indefini() {
    return DeBits(signe | max_exposant, bit_entier | bit_silencieux);
  }

  // a * b = haut * 2^64 + bas: the processor's own product where it has one.
  static constexpr void Produit128(std::uint64_t a, std::uint64_t b, std::uint64_t& haut,
                                   std::uint64_t& bas) {
#if defined(__x86_64__) || defined(__aarch64__)
    const u128 v = u128{a} * b;
    haut = static_cast<std::uint64_t>(v >> 64);
    bas = static_cast<std::uint64_t>(v);
#else
    ProduitEnMots(a, b, haut, bas);
#endif
  }

  static constexpr int Clz(u128 v) {
    const auto haut = static_cast<std::uint64_t>(v >> 64);
    return haut ? std::countl_zero(haut) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
  }

  // v >> d, with every bit shifted out folded into bit 0. 0 <= d.
  static constexpr u128 DecalerCollant(u128 v, int d) {
    if (d >= 128) return v != 0;
    return (v >> d) | ((v & ((u128{1} << d) - 1)) != 0);
  }

  // The value v * 2^(e - biais - 127), rounded to nearest even into the
  // format, with overflow to infinity and gradual underflow. v != 0.
  [[gnu::noinline]] static constexpr EtenduLogiciel Composer(std::uint16_t s, int e, u128 v) {
    const int lz = Clz(v);
    v <<= lz;
    e -= lz;
    if (e <= 0) {
      v = DecalerCollant(v, 1 - e);
      e = 0;
    }
    auto haut = static_cast<std::uint64_t>(v >> 64);
    const auto bas = static_cast<std::uint64_t>(v);
    // Computed rather than branched on: which way a result rounds is as good
    // as random.
    const std::uint64_t plus = (bas > moitie) | ((bas == moitie) & haut);
    haut += plus;
    if (haut < plus) {  // all ones rounded up
      haut = bit_entier;
      ++e;
    }
    if (e == 0 && (haut & bit_entier)) e = 1;  // rounded up to the smallest normal
    if (e >= max_exposant) return Infini(s);
    return DeBits(static_cast<std::uint16_t>(s | e), haut);
  }

  // The NaN the x87 gives for operands of which at least one is a NaN: a
  // quiet NaN is preferred to a signalling one, then the larger significand,
  // then the positive sign; the result is made quiet.
  static constexpr EtenduLogiciel PropagerNaN(EtenduLogiciel a, EtenduLogiciel b) {
    EtenduLogiciel r = a;
    if (!a.EstNaN()) {
      r = b;
    } else if (b.EstNaN()) {
      const bool qa = a.m_ & bit_silencieux, qb = b.m_ & bit_silencieux;
      if (qa != qb) {
        r = qa ? a : b;
      } else if (a.m_ != b.m_) {
        r = a.m_ > b.m_ ? a : b;
      } else if (a.Negatif()) {
        r = b;
      }
    }
    r.m_ |= bit_silencieux;
    return r;
  }

  // a + b, with b taken with the sign sb (for subtraction).
  [[gnu::noinline]] static constexpr EtenduLogiciel Somme(EtenduLogiciel a, EtenduLogiciel b,
                                                          std::uint16_t sb) {
    const int xa = a.Exposant(), xb = b.Exposant();
    const std::uint16_t sa = a.se_ & signe;
    if (xa == max_exposant || xb == max_exposant) {
      if (a.EstNaN() || b.EstNaN()) return PropagerNaN(a, b);
      if (xa != max_exposant) return Infini(sb);
      if (xb == max_exposant && sa != sb) return Indefini();
      return a;
    }
    // The larger magnitude first, selected rather than branched on.
    const bool echange = (u128{static_cast<std::uint64_t>(xa)} << 64 | a.m_) <
                         (u128{static_cast<std::uint64_t>(xb)} << 64 | b.m_);
    const std::uint64_t ma = echange ? b.m_ : a.m_, mb = echange ? a.m_ : b.m_;
    const int x1 = echange ? xb : xa, x2 = echange ? xa : xb;
    const std::uint16_t s1 = echange ? sb : sa;
    const bool opposes = sa != sb;
    if (x2 != 0 && x1 - x2 < 64) return SommeProche(s1, x1, ma, mb, x1 - x2, opposes);
    // Subnormals are scaled as the smallest normals.
    const int d = (x1 + (x1 == 0)) - (x2 + (x2 == 0));
    const u128 grand = u128{ma} << 63;
    u128 petit = DecalerCollant(u128{mb} << 63, d);
    const u128 masque = -u128{opposes};
    petit = (petit ^ masque) - masque;
    const u128 v = grand + petit;
    if (v == 0) return Zero(opposes ? 0 : s1);
    return Composer(s1, x1 + (x1 == 0) + 1, v);
  }

  // The common case of a sum, on 64-bit words: two normal operands whose
  // exponents differ by less than 64, so that no bit of the smaller is lost
  // before rounding. m1 is the larger magnitude, m2 is shifted right by d.
  [[gnu::always_inline]] static constexpr EtenduLogiciel SommeProche(std::uint16_t s, int e,
                                                                     std::uint64_t m1,
                                                                     std::uint64_t m2, int d,
                                                                     bool opposes) {
    const std::uint64_t haut2 = m2 >> d, bas2 = (m2 << 1) << (63 - d);
    std::uint64_t haut, bas;
    if (!opposes) {
      haut = m1 + haut2;
      bas = bas2;
      const bool retenue = haut < haut2;
      // A carry out: one more bit of exponent, the bit shifted out kept sticky.
      bas = retenue ? (bas >> 1) | (haut << 63) | (bas & 1) : bas;
      haut = retenue ? (haut >> 1) | bit_entier : haut;
      e += retenue;
    } else {
      bas = 0 - bas2;
      haut = m1 - haut2 - (bas2 != 0);
      const int lz = std::countl_zero(haut);
      if (haut == 0 || lz >= e) {  // a zero, a subnormal, or a long cancellation
        const u128 v = u128{haut} << 64 | bas;
        return v == 0 ? Zero(0) : Composer(s, e, v);
      }
      haut = (haut << lz) | ((bas >> 1) >> (63 - lz));
      bas <<= lz;
      e -= lz;
    }
    return Arrondir(s, e, haut, bas);
  }

  // haut (its integer bit set) and the bits below it in bas, rounded to
  // nearest even, with the exponent e >= 1: a normal number or an infinity.
  [[gnu::always_inline]] static constexpr EtenduLogiciel Arrondir(std::uint16_t s, int e,
                                                                  std::uint64_t haut,
                                                                  std::uint64_t bas) {
    const std::uint64_t plus = (bas > moitie) | ((bas == moitie) & haut);
    haut += plus;
    if (haut < plus) {
      haut = bit_entier;
      ++e;
    }
    if (e >= max_exposant) return Infini(s);
    return DeBits(static_cast<std::uint16_t>(s | e), haut);
  }

  static constexpr bool Normal(int x) {
    return static_cast<unsigned>(x - 1) < max_exposant - 1u;
  }

  // The fast paths of the operations: normal operands and a normal result,
  // in line; everything else in the general functions.
  [[gnu::always_inline]] static constexpr EtenduLogiciel SommeRapide(EtenduLogiciel a,
                                                                     EtenduLogiciel b,
                                                                     std::uint16_t sb) {
    const int xa = a.Exposant(), xb = b.Exposant();
    if (Normal(xa) && Normal(xb)) {
      const std::uint16_t sa = a.se_ & signe;
      const bool echange = xa < xb || (xa == xb && a.m_ < b.m_);
      const int x1 = echange ? xb : xa, d = echange ? xb - xa : xa - xb;
      if (d < 64) {
        return SommeProche(echange ? sb : sa, x1, echange ? b.m_ : a.m_, echange ? a.m_ : b.m_, d,
                           sa != sb);
      }
    } else if (Normal(xa) && b.EstZero()) {
      return a;
    } else if (Normal(xb) && a.EstZero()) {
      return DeBits(static_cast<std::uint16_t>(sb | xb), b.m_);
    }
    return Somme(a, b, sb);
  }

  [[gnu::always_inline]] static constexpr EtenduLogiciel ProduitRapide(EtenduLogiciel a,
                                                                       EtenduLogiciel b) {
    const int xa = a.Exposant(), xb = b.Exposant();
    if (Normal(xa) && Normal(xb)) {
      const std::uint16_t s = (a.se_ ^ b.se_) & signe;
      std::uint64_t haut, bas;
      Produit128(a.m_, b.m_, haut, bas);
      // The product below 2: one more bit.
      const unsigned court = !(haut >> 63);
      haut = (haut << court) | ((bas >> 63) & court);
      bas <<= court;
      const int e = xa + xb - biais + 1 - static_cast<int>(court);
      if (e >= 1) return Arrondir(s, e, haut, bas);
    } else if ((a.EstZero() && Normal(xb)) || (b.EstZero() && Normal(xa))) {
      return Zero((a.se_ ^ b.se_) & signe);
    }
    return Produit(a, b);
  }

  [[gnu::always_inline]] static constexpr EtenduLogiciel QuotientRapide(EtenduLogiciel a,
                                                                        EtenduLogiciel b) {
    const int xa = a.Exposant(), xb = b.Exposant();
    if (Normal(xa) && Normal(xb)) {
      const std::uint16_t s = (a.se_ ^ b.se_) & signe;
      const std::uint64_t ma = a.m_, mb = b.m_;
      const int e = xa - xb + biais;
      if (mb == bit_entier) {  // a power of two: exact
        if (Normal(e)) return DeBits(static_cast<std::uint16_t>(s | e), ma);
      } else {
        // The quotient of the significands, scaled into [2^63, 2^64), then
        // the round bit and the sticky bit from the remainder.
        const bool petit = ma < mb;
        std::uint64_t r = 0;
        const std::uint64_t q = Diviser(petit ? ma : ma >> 1, petit ? 0 : ma << 63, mb, r);
        const std::uint64_t complement = mb - r;
        const std::uint64_t garde = (r >= complement ? moitie : 0) | ((r != 0) & (r != complement));
        if (e - petit >= 1) return Arrondir(s, e - petit, q, garde);
      }
    } else if (a.EstZero() && Normal(xb)) {
      return Zero((a.se_ ^ b.se_) & signe);
    }
    return Quotient(a, b);
  }

  [[gnu::always_inline]] static constexpr EtenduLogiciel DeDoubleRapide(double d) {
    const auto bits = MemesBits<std::uint64_t>(d);
    const int x = static_cast<int>(bits >> 52) & 0x7FF;
    const auto s = static_cast<std::uint16_t>((bits >> 48) & signe);
    if (static_cast<unsigned>(x - 1) < 0x7FE) {
      return DeBits(static_cast<std::uint16_t>(s | (x - 1023 + biais)), bit_entier | (bits << 11));
    }
    if ((bits << 1) == 0) return Zero(s);
    return DeDouble(d);
  }

  [[gnu::always_inline]] constexpr std::uint64_t VersDoubleRapide() const {
    const int e = Exposant() - biais + 1023;
    if (static_cast<unsigned>(e - 1) < 0x7FE) {
      const std::uint64_t s = std::uint64_t{Negatif()} << 63;
      return s | ((static_cast<std::uint64_t>(e - 1) << 52) + ArrondirDecalage(m_, 11));
    }
    if (EstZero()) return std::uint64_t{Negatif()} << 63;
    return VersDouble();
  }

  [[gnu::noinline]] static constexpr EtenduLogiciel Produit(EtenduLogiciel a, EtenduLogiciel b) {
    const int xa = a.Exposant(), xb = b.Exposant();
    const std::uint16_t s = (a.se_ ^ b.se_) & signe;
    if (xa == max_exposant || xb == max_exposant) {
      if (a.EstNaN() || b.EstNaN()) return PropagerNaN(a, b);
      if (a.m_ == 0 || b.m_ == 0) return Indefini();  // infinity times zero
      return Infini(s);
    }
    if (a.m_ == 0 || b.m_ == 0) return Zero(s);
    const u128 v = u128{a.m_} * b.m_;
    return Composer(s, (xa + (xa == 0)) + (xb + (xb == 0)) - biais + 1, v);
  }

  // The significand shifted so that its integer bit is set, with its
  // exponent lowered to match (below 1 for a subnormal). m != 0.
  static constexpr void Normaliser(std::uint64_t& m, int& x) {
    if (x == 0) {
      const int lz = std::countl_zero(m);
      m <<= lz;
      x = 1 - lz;
    }
  }

  // (haut:bas) / d and its remainder; haut < d, d with its top bit set.
  [[gnu::always_inline]] static constexpr std::uint64_t Diviser(std::uint64_t haut,
                                                                std::uint64_t bas, std::uint64_t d,
                                                                std::uint64_t& reste) {
    // The scene divides by constants (2, 3, 4, 360, 2^32): their reciprocal
    // is worked out by the compiler, and the quotient costs two products.
    if (__builtin_constant_p(d)) {
      const auto inverse = static_cast<std::uint64_t>(((u128{~d} << 64) | ~std::uint64_t{0}) / d);
      return DiviserParInverse(haut, bas, d, inverse, reste);
    }
#if defined(__x86_64__)
    if (!std::is_constant_evaluated()) {
      std::uint64_t q;
      asm("divq %4" : "=a"(q), "=d"(reste) : "a"(bas), "d"(haut), "rm"(d));
      return q;
    }
    const u128 n = (u128{haut} << 64) | bas;
    const auto q = static_cast<std::uint64_t>(n / d);
    reste = static_cast<std::uint64_t>(n - u128{q} * d);
    return q;
#else
    // A 128-bit division would be a call to a general routine.
    return DiviserEnMots(haut, bas, d, reste);
#endif
  }

  // The same with the reciprocal floor((2^128 - 1) / d) - 2^64 of d: Moller
  // and Granlund's division by an invariant integer.
  [[gnu::always_inline]] static constexpr std::uint64_t DiviserParInverse(std::uint64_t haut,
                                                                          std::uint64_t bas,
                                                                          std::uint64_t d,
                                                                          std::uint64_t inverse,
                                                                          std::uint64_t& reste) {
    // p = inverse * haut + (haut * 2^64 + bas), below 2^128.
    std::uint64_t p1, p0;
    Produit128(inverse, haut, p1, p0);
    p0 += bas;
    p1 += haut + (p0 < bas);
    auto q = p1 + 1;
    const auto q0 = p0;
    std::uint64_t r = bas - q * d;
    if (r > q0) {
      --q;
      r += d;
    }
    if (r >= d) {
      ++q;
      r -= d;
    }
    reste = r;
    return q;
  }

  [[gnu::noinline]] static constexpr EtenduLogiciel Quotient(EtenduLogiciel a, EtenduLogiciel b) {
    int xa = a.Exposant(), xb = b.Exposant();
    const std::uint16_t s = (a.se_ ^ b.se_) & signe;
    if (xa == max_exposant || xb == max_exposant) {
      if (a.EstNaN() || b.EstNaN()) return PropagerNaN(a, b);
      if (xa == xb) return Indefini();  // infinity over infinity
      return xa == max_exposant ? Infini(s) : Zero(s);
    }
    std::uint64_t ma = a.m_, mb = b.m_;
    if (mb == 0) return ma == 0 ? Indefini() : Infini(s);
    if (ma == 0) return Zero(s);
    Normaliser(ma, xa);
    Normaliser(mb, xb);
    const int e = xa - xb + biais;
    if (mb == bit_entier) return Composer(s, e, u128{ma} << 64);  // a power of two
    // The quotient of the significands, scaled into [2^63, 2^64), then the
    // round bit and the sticky bit from the remainder.
    const bool petit = ma < mb;
    const std::uint64_t haut = petit ? ma : ma >> 1, bas = petit ? 0 : ma << 63;
    std::uint64_t r = 0;
    const std::uint64_t q = Diviser(haut, bas, mb, r);
    const std::uint64_t complement = mb - r;
    const std::uint64_t garde = (r >= complement ? moitie : 0) | ((r != 0) & (r != complement));
    return Composer(s, e - petit, (u128{q} << 64) | garde);
  }

  static EtenduLogiciel Racine(EtenduLogiciel a) {
    int x = a.Exposant();
    if (x == max_exposant) {
      if (a.EstNaN()) return PropagerNaN(a, a);
      return a.Negatif() ? Indefini() : a;
    }
    std::uint64_t m = a.m_;
    if (m == 0) return a;  // signed zero
    if (a.Negatif()) return Indefini();
    Normaliser(m, x);
    // a = m * 2^t; M = m * 2^k with t - k even and M in [2^126, 2^128), so
    // that its integer square root has 64 bits.
    const int t = x - biais - 63;
    const int k = (t & 1) ? 63 : 64;
    const u128 M = u128{m} << k;
    std::uint64_t r = RacineEntiere(M);
    const u128 reste = M - u128{r} * r;
    // sqrt(M) >= r + 1/2 exactly when M - r^2 > r; never a tie.
    std::uint16_t e = static_cast<std::uint16_t>((t - k) / 2 + 63 + biais);
    if (reste > r) {
      if (++r == 0) {
        r = bit_entier;
        ++e;
      }
    }
    return DeBits(e, r);
  }

  // floor(sqrt(M)) for M in [2^126, 2^128): the square root of a double
  // near M (53 good bits), one step of Newton's method (over 100), then exact
  // corrections, so the result depends on integers alone.
  static std::uint64_t RacineEntiere(u128 M) {
    const double estimation = __builtin_sqrt(static_cast<double>(M));
    std::uint64_t r =
        estimation >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimation);
    // (r + M / r) / 2 = r / 2 + (M / 2) / r, the quotient below 2^64.
    const auto h = static_cast<std::uint64_t>(M >> 65), b = static_cast<std::uint64_t>(M >> 1);
    if (h < r) {
      std::uint64_t reste = 0;
      const u128 somme = u128{r / 2} + Diviser(h, b, r, reste);
      r = somme >> 64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(somme);
    }
    while (u128{r} * r > M) --r;
    while (r != ~std::uint64_t{0} && u128{r + 1} * (r + 1) <= M) ++r;
    return r;
  }

  static constexpr std::partial_ordering Comparer(EtenduLogiciel a, EtenduLogiciel b) {
    if (a.EstNaN() || b.EstNaN()) return std::partial_ordering::unordered;
    const bool za = a.m_ == 0, zb = b.m_ == 0;
    if (za && zb) return std::partial_ordering::equivalent;
    const bool na = a.Negatif(), nb = b.Negatif();
    if (na != nb) return na ? std::partial_ordering::less : std::partial_ordering::greater;
    const u128 ka = (u128{a.se_ & 0x7FFFu} << 64) | a.m_;
    const u128 kb = (u128{b.se_ & 0x7FFFu} << 64) | b.m_;
    const auto ordre = na ? kb <=> ka : ka <=> kb;
    return ordre;
  }

  static constexpr EtenduLogiciel DEntier(bool negatif, std::uint64_t n) {
    const std::uint16_t s = negatif ? signe : 0;
    if (n == 0) return Zero(0);
    const int lz = std::countl_zero(n);
    return DeBits(static_cast<std::uint16_t>(s | (biais + 63 - lz)), n << lz);
  }

  [[gnu::noinline]] static constexpr EtenduLogiciel DeDouble(double d) {
    const auto bits = MemesBits<std::uint64_t>(d);
    const std::uint16_t s = (bits >> 63) ? signe : 0;
    const int x = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t f = bits & ((std::uint64_t{1} << 52) - 1);
    if (x == 0x7FF) {
      const std::uint64_t m = bit_entier | (f << 11);
      return DeBits(s | max_exposant, f ? m | bit_silencieux : m);
    }
    if (x == 0) {
      if (f == 0) return Zero(s);
      const int lz = std::countl_zero(f);
      return DeBits(static_cast<std::uint16_t>(s | (biais - 1011 - lz)), f << lz);
    }
    return DeBits(static_cast<std::uint16_t>(s | (x - 1023 + biais)), bit_entier | (f << 11));
  }

  // m / 2^d rounded to nearest even.
  static constexpr std::uint64_t ArrondirDecalage(std::uint64_t m, int d) {
    if (d == 0) return m;
    if (d > 64) return 0;
    const std::uint64_t q = d == 64 ? 0 : m >> d;
    const std::uint64_t chute = d == 64 ? m : m << (64 - d);
    return q + ((chute > moitie) | ((chute == moitie) & q));
  }

  // The bits of the value in a binary format with p bits of significand
  // (hidden bit included) and exponent bias b, rounded to nearest even.
  template <int p, int b, int bits_exposant>
  constexpr std::uint64_t VersBinaire() const {
    constexpr int decalage = 64 - p;
    constexpr std::uint64_t max = (std::uint64_t{1} << bits_exposant) - 1;
    const std::uint64_t s = std::uint64_t{Negatif()} << (p - 1 + bits_exposant);
    int x = Exposant();
    std::uint64_t m = m_;
    if (x == max_exposant) {
      std::uint64_t f = (m << 1) >> (decalage + 1);
      if ((m << 1) != 0) f |= std::uint64_t{1} << (p - 2);  // a NaN, made quiet
      return s | (max << (p - 1)) | f;
    }
    if (m == 0) return s;
    Normaliser(m, x);
    const int e = x - biais + b;  // the target's biased exponent
    if (e >= static_cast<int>(max)) return s | (max << (p - 1));
    if (e <= 0) {
      // Subnormal in the target; rounding up to 2^(p-1) gives the smallest
      // normal's bits.
      return s | ArrondirDecalage(m, decalage + 1 - e);
    }
    // The rounded significand carries its integer bit into the exponent, and
    // a carry out of it goes on into the exponent, up to infinity.
    return s | ((static_cast<std::uint64_t>(e - 1) << (p - 1)) + ArrondirDecalage(m, decalage));
  }
  [[gnu::noinline]] constexpr std::uint64_t VersDouble() const {
    return VersBinaire<53, 1023, 11>();
  }
  constexpr std::uint32_t VersFloat() const {
    return static_cast<std::uint32_t>(VersBinaire<24, 127, 8>());
  }

  // Toward zero; the integer indefinite when out of range or NaN.
  constexpr std::int64_t VersInt64() const {
    constexpr std::int64_t indefini = INT64_MIN;
    const int x = Exposant();
    if (x == max_exposant) return indefini;
    const int u = x - biais;
    if (u < 0) return 0;
    if (u > 63) return indefini;
    const std::uint64_t n = m_ >> (63 - u);
    if (Negatif()) return n > bit_entier ? indefini : static_cast<std::int64_t>(0 - n);
    return n >= bit_entier ? indefini : static_cast<std::int64_t>(n);
  }
  constexpr std::uint64_t VersUint64() const {
    const int x = Exposant();
    const int u = x - biais;
    if (x == max_exposant || u > 63) return std::uint64_t{1} << 63;
    if (u < 0) return 0;
    const std::uint64_t n = m_ >> (63 - u);
    return Negatif() ? 0 - n : n;
  }

  std::uint64_t m_;
  std::uint16_t se_;
};
