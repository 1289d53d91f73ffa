#include "calcul/ecrire_reel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "calcul/bits.h"

// Every double is m * 2^e with whole m and e: its decimal expansion is finite
// and computed here exactly, with a natural number of a few thousand bits, as
// are the two ends of the interval of the texts that read back to it. The
// digits are then chosen from these expansions alone, and the rounding is the
// exact one (ties to the even digit).

namespace {

// A natural number big enough for m * 5^1076 with m < 2^56, the largest value
// made here (2,555 bits).
class Grand {
 public:
  explicit Grand(std::uint64_t n) {
    for (; n != 0; n >>= 32) mots_[taille_++] = static_cast<std::uint32_t>(n);
  }

  bool EstZero() const { return taille_ == 0; }

  void Multiplier(std::uint32_t k) {
    std::uint64_t retenue = 0;
    for (int i = 0; i < taille_; ++i) {
      const std::uint64_t p = std::uint64_t{mots_[i]} * k + retenue;
      mots_[i] = static_cast<std::uint32_t>(p);
      retenue = p >> 32;
    }
    if (retenue != 0) mots_[taille_++] = static_cast<std::uint32_t>(retenue);
  }

  void MultiplierPuissance5(int k) {
    for (; k >= 13; k -= 13) Multiplier(1220703125);  // 5^13, the largest below 2^32
    std::uint32_t reste = 1;
    for (; k > 0; --k) reste *= 5;
    Multiplier(reste);
  }

  // Times 2^bits.
  void Decaler(int bits) {
    if (taille_ == 0) return;
    const int mots = bits / 32, b = bits % 32;
    if (b != 0) {
      std::uint32_t retenue = 0;
      for (int i = 0; i < taille_; ++i) {
        const std::uint32_t m = mots_[i];
        mots_[i] = (m << b) | retenue;
        retenue = m >> (32 - b);
      }
      if (retenue != 0) mots_[taille_++] = retenue;
    }
    if (mots != 0) {
      std::memmove(mots_ + mots, mots_, sizeof mots_[0] * taille_);
      std::fill(mots_, mots_ + mots, 0u);
      taille_ += mots;
    }
  }

  // Divides by 10^9 and gives the remainder.
  std::uint32_t Diviser1e9() {
    std::uint64_t reste = 0;
    for (int i = taille_ - 1; i >= 0; --i) {
      const std::uint64_t n = (reste << 32) | mots_[i];
      mots_[i] = static_cast<std::uint32_t>(n / 1000000000);
      reste = n % 1000000000;
    }
    while (taille_ > 0 && mots_[taille_ - 1] == 0) --taille_;
    return static_cast<std::uint32_t>(reste);
  }

 private:
  static constexpr int capacite = 84;
  std::uint32_t mots_[capacite];
  int taille_ = 0;
};

// A positive number in decimal: chiffres[0].chiffres[1]... times 10^exposant,
// with no zero at either end.
struct Decimal {
  static constexpr int capacite = 800;  // m * 5^1076 has at most 770 digits
  char chiffres[capacite];
  int n = 0;
  int exposant = 0;
};

// The exact expansion of m * 2^e, m > 0.
void Developper(std::uint64_t m, int e, Decimal& d) {
  Grand g(m);
  int puissance10 = 0;
  if (e >= 0) {
    g.Decaler(e);
  } else {
    g.MultiplierPuissance5(-e);  // m * 2^e = m * 5^-e * 10^e
    puissance10 = e;
  }
  char tampon[Decimal::capacite + 9];
  int debut = sizeof tampon;
  while (!g.EstZero()) {
    std::uint32_t r = g.Diviser1e9();
    for (int i = 0; i < 9; ++i, r /= 10) tampon[--debut] = static_cast<char>('0' + r % 10);
  }
  while (tampon[debut] == '0') ++debut;
  int n = static_cast<int>(sizeof tampon) - debut;
  d.exposant = n - 1 + puissance10;
  while (tampon[debut + n - 1] == '0') --n;
  std::memcpy(d.chiffres, tampon + debut, n);
  d.n = n;
}

int Comparer(const Decimal& a, const Decimal& b) {
  if (a.exposant != b.exposant) return a.exposant < b.exposant ? -1 : 1;
  for (int i = 0; i < std::max(a.n, b.n); ++i) {
    const char ca = i < a.n ? a.chiffres[i] : '0';
    const char cb = i < b.n ? b.chiffres[i] : '0';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

// The first p digits of d (p < d.n), and the same raised by one unit of the
// last.
void Tronquer(const Decimal& d, int p, bool plus_un, Decimal& r) {
  std::memcpy(r.chiffres, d.chiffres, p);
  r.n = p;
  r.exposant = d.exposant;
  if (plus_un) {
    int i = p - 1;
    while (i >= 0 && r.chiffres[i] == '9') r.chiffres[i--] = '0';
    if (i < 0) {
      r.chiffres[0] = '1';
      r.n = 1;
      ++r.exposant;
    } else {
      ++r.chiffres[i];
    }
  }
  while (r.n > 1 && r.chiffres[r.n - 1] == '0') --r.n;
}

// d's digits beyond the first p against half a unit of the p-th: -1, 0, 1.
int ResteContreMoitie(const Decimal& d, int p) {
  if (d.n <= p) return -1;
  if (d.chiffres[p] != '5') return d.chiffres[p] < '5' ? -1 : 1;
  return d.n > p + 1 ? 1 : 0;
}

// d rounded to p digits, ties to even.
void Arrondir(const Decimal& d, int p, Decimal& r) {
  if (d.n <= p) {
    r = d;
    return;
  }
  const int reste = ResteContreMoitie(d, p);
  const bool impair = (d.chiffres[p - 1] - '0') % 2 != 0;
  Tronquer(d, p, reste > 0 || (reste == 0 && impair), r);
}

struct Double {
  bool negatif;
  int exposant_biaise;
  std::uint64_t fraction;
  std::uint64_t m;  // v = m * 2^e
  int e;
};

Double Decomposer(double v) {
  const auto bits = MemesBits<std::uint64_t>(v);
  Double d{};
  d.negatif = (bits >> 63) != 0;
  d.exposant_biaise = static_cast<int>(bits >> 52) & 0x7FF;
  d.fraction = bits & ((std::uint64_t{1} << 52) - 1);
  d.m = d.exposant_biaise != 0 ? d.fraction | (std::uint64_t{1} << 52) : d.fraction;
  d.e = d.exposant_biaise != 0 ? d.exposant_biaise - 1075 : -1074;
  return d;
}

// Texts built whole, then copied if they fit.
class Texte {
 public:
  void Car(char c) {
    if (n_ < static_cast<int>(sizeof t_)) t_[n_] = c;
    ++n_;
  }
  void Cars(const char* c, int n) {
    for (int i = 0; i < n; ++i) Car(c[i]);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Car('0');
  }
  std::to_chars_result Copier(char* debut, char* fin) const {
    if (n_ > fin - debut || n_ > static_cast<int>(sizeof t_)) {
      return {fin, std::errc::value_too_large};
    }
    std::memcpy(debut, t_, n_);
    return {debut + n_, std::errc()};
  }

 private:
  char t_[Decimal::capacite + 340];
  int n_ = 0;
};

// inf, nan and zero with their signs, as both forms write them.
bool Special(const Double& d, Texte& t) {
  if (d.negatif) t.Car('-');
  if (d.exposant_biaise == 0x7FF) {
    t.Cars(d.fraction != 0 ? "nan" : "inf", 3);
    return true;
  }
  if (d.m == 0) {
    t.Car('0');
    return true;
  }
  return false;
}

int ChiffresExposant(int x) {
  const int a = x < 0 ? -x : x;
  return a >= 100 ? 3 : 2;
}

void Scientifique(const Decimal& r, Texte& t) {
  t.Car(r.chiffres[0]);
  if (r.n > 1) {
    t.Car('.');
    t.Cars(r.chiffres + 1, r.n - 1);
  }
  t.Car('e');
  t.Car(r.exposant < 0 ? '-' : '+');
  const int a = r.exposant < 0 ? -r.exposant : r.exposant;
  if (a >= 100) t.Car(static_cast<char>('0' + a / 100));
  t.Car(static_cast<char>('0' + a / 10 % 10));
  t.Car(static_cast<char>('0' + a % 10));
}

// Fixed form of r; a whole number is written with the digits of entier (the
// exact value) when it has them all.
void Fixe(const Decimal& r, const Decimal& entier, Texte& t) {
  if (r.exposant < 0) {
    t.Cars("0.", 2);
    t.Zeros(-r.exposant - 1);
    t.Cars(r.chiffres, r.n);
  } else if (r.n <= r.exposant + 1) {
    const Decimal& e =
        entier.exposant == r.exposant && entier.n <= entier.exposant + 1 ? entier : r;
    t.Cars(e.chiffres, e.n);
    t.Zeros(e.exposant + 1 - e.n);
  } else {
    t.Cars(r.chiffres, r.exposant + 1);
    t.Car('.');
    t.Cars(r.chiffres + r.exposant + 1, r.n - r.exposant - 1);
  }
}

// The shortest decimal in the interval of the texts that read back to v (its
// ends belong to it when m is even, as reading rounds ties to even), the
// closest to v of them.
void LePlusCourt(const Double& v, const Decimal& exact, Decimal& r) {
  // The ends, halfway to the neighbouring doubles; below a power of two the
  // one beneath is twice as close.
  const bool resserre = v.fraction == 0 && v.exposant_biaise > 1;
  Decimal bas, haut;
  Developper(4 * v.m - (resserre ? 1 : 2), v.e - 2, bas);
  Developper(4 * v.m + 2, v.e - 2, haut);
  const bool bornes = v.m % 2 == 0;
  // The p-digit decimals nearest v, below and above, and which of them the
  // interval holds.
  Decimal dessous, dessus;
  bool avec_dessous = false, avec_dessus = false;
  const auto essayer = [&](int p) {
    Tronquer(exact, p, false, dessous);
    Tronquer(exact, p, true, dessus);
    const int b = Comparer(bas, dessous), h = Comparer(dessus, haut);
    avec_dessous = b < 0 || (bornes && b == 0);
    avec_dessus = h < 0 || (bornes && h == 0);
    return avec_dessous || avec_dessus;
  };
  // A p that works makes p + 1 work (a zero more), and 17 digits always
  // work: the least p is found by halving.
  int p = std::min(exact.n, 17);
  if (p == exact.n) --p;  // exact.n digits give v itself
  int bas_p = 1, haut_p = p + 1;
  while (bas_p < haut_p) {
    const int milieu = (bas_p + haut_p) / 2;
    if (essayer(milieu)) {
      haut_p = milieu;
    } else {
      bas_p = milieu + 1;
    }
  }
  p = bas_p;
  if (p == exact.n || !essayer(p)) {
    r = exact;
  } else if (avec_dessous && avec_dessus) {
    const int reste = ResteContreMoitie(exact, p);
    const bool impair = (exact.chiffres[p - 1] - '0') % 2 != 0;
    r = reste > 0 || (reste == 0 && impair) ? dessus : dessous;
  } else {
    r = avec_dessous ? dessous : dessus;
  }
}

}  // namespace

std::to_chars_result EcrireReel(char* debut, char* fin, double v) {
  const Double d = Decomposer(v);
  Texte t;
  if (!Special(d, t)) {
    Decimal exact, r;
    Developper(d.m, d.e, exact);
    LePlusCourt(d, exact, r);
    const int x = r.exposant;
    const int scientifique = r.n + (r.n > 1 ? 1 : 0) + 2 + ChiffresExposant(x);
    const int fixe = x < 0 ? r.n + 1 - x : (r.n <= x + 1 ? x + 1 : r.n + 1);
    if (fixe <= scientifique) {
      Fixe(r, exact, t);
    } else {
      Scientifique(r, t);
    }
  }
  return t.Copier(debut, fin);
}

std::to_chars_result EcrireReel(char* debut, char* fin, double v, int precision) {
  const Double d = Decomposer(v);
  Texte t;
  if (!Special(d, t)) {
    const int p = std::max(precision, 1);
    Decimal exact, r;
    Developper(d.m, d.e, exact);
    Arrondir(exact, p, r);
    if (r.exposant < p && r.exposant >= -4) {
      Fixe(r, r, t);
    } else {
      Scientifique(r, t);
    }
  }
  return t.Copier(debut, fin);
}
