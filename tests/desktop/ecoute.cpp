// Listens to a recording of the sound server, for the desktop tests: raw
// 16-bit little-endian stereo at 48,000 Hz, as parec writes it.
//   vorlane-ecoute compare REF.wav RECORD.raw
//     cuts the recording, from its first sound to its last, into blocks of a
//     tenth of a second, finds each that is not silent where it fits the runner's WAV REF
//     best, and prints "blocs N justes J sauts S fin_ref F": J of the N
//     blocks are the reference's samples there (a normalized correlation of
//     0.9 at least: 1 for the same samples), S times the next such block was
//     not right after the one before in the reference (a part left out or a
//     gap), and the last of them ends at the reference's frame F.
//   vorlane-ecoute fin RECORD.raw
//     prints "fin FRAME crete P max M": the frame after the recording's last
//     sound (0 when silent throughout), the loudest sample of the 48 frames
//     (1 ms) before it (a sound that stops dead leaves a loud one, a sound
//     that fades out a quiet one), and the loudest of the whole recording.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Left plus right, frame by frame.
std::vector<std::int32_t> Mono(const std::vector<char>& octets, std::size_t debut) {
  std::vector<std::int32_t> m;
  for (std::size_t i = debut; i + 4 <= octets.size(); i += 4) {
    const auto echantillon = [&octets](std::size_t j) {
      return static_cast<std::int16_t>(static_cast<std::uint8_t>(octets[j]) |
                                       static_cast<std::uint8_t>(octets[j + 1]) << 8);
    };
    m.push_back(echantillon(i) + echantillon(i + 2));
  }
  return m;
}

bool Lire(const char* nom, std::vector<char>& octets) {
  std::ifstream f(nom, std::ios::binary);
  if (!f) return false;
  octets.assign(std::istreambuf_iterator<char>(f), {});
  return true;
}

// The frame after the last one that is not silent.
std::size_t Fin(const std::vector<std::int32_t>& m) {
  std::size_t fin = m.size();
  while (fin > 0 && m[fin - 1] == 0) --fin;
  return fin;
}

// In place; the inverse scaled by 1/n.
void Fft(std::vector<std::complex<double>>& x, bool inverse) {
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t longueur = 2; longueur <= n; longueur <<= 1) {
    const double angle = 2 * std::numbers::pi / static_cast<double>(longueur) * (inverse ? 1 : -1);
    const std::complex<double> w(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += longueur) {
      std::complex<double> r(1);
      for (std::size_t j = 0; j < longueur / 2; ++j) {
        const std::complex<double> u = x[i + j], v = x[i + j + longueur / 2] * r;
        x[i + j] = u + v;
        x[i + j + longueur / 2] = u - v;
        r *= w;
      }
    }
  }
  if (inverse) {
    for (auto& v : x) v /= static_cast<double>(n);
  }
}

// A tenth of a second, and how alike such a block and the reference must be
// to count as the same sound: the same samples give 1, another show's
// (another seed, another animation) well under 0.5.
constexpr std::size_t bloc = 4'800;
constexpr double correlation_min = 0.9;

double Correlation(const std::vector<std::int32_t>& a, std::size_t debut_a,
                   const std::vector<std::int32_t>& b, std::size_t debut_b, std::size_t n) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = a[debut_a + i], y = b[debut_b + i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

int Comparer(const char* nom_ref, const char* nom_rec) {
  std::vector<char> ref_octets, rec_octets;
  if (!Lire(nom_ref, ref_octets) || ref_octets.size() < 44 || !Lire(nom_rec, rec_octets)) {
    std::fprintf(stderr, "vorlane-ecoute: cannot read %s or %s\n", nom_ref, nom_rec);
    return 2;
  }
  const std::vector<std::int32_t> ref = Mono(ref_octets, 44), rec = Mono(rec_octets, 0);
  const std::size_t fin = Fin(rec);
  std::size_t debut = 0;
  while (debut < fin && rec[debut] == 0) ++debut;
  // Each block of the recording found where it fits the reference best:
  // the cross-correlation at every offset at once, through the FFT.
  std::size_t taille = 1;
  while (taille < ref.size() + bloc) taille *= 2;
  std::vector<std::complex<double>> spectre_ref(taille), b(taille);
  for (std::size_t i = 0; i < ref.size(); ++i) spectre_ref[i] = ref[i];
  Fft(spectre_ref, false);
  int blocs = 0, justes = 0, sauts = 0;
  std::ptrdiff_t ecart_precedent = 0;
  std::size_t fin_ref = 0;
  for (std::size_t p = debut; p + bloc <= fin; p += bloc) {
    std::fill(b.begin(), b.end(), std::complex<double>());
    bool muet = true;
    for (std::size_t i = 0; i < bloc; ++i) {
      b[i] = rec[p + i];
      muet = muet && rec[p + i] == 0;
    }
    // Silence is no one show's more than another's.
    if (muet) continue;
    Fft(b, false);
    for (std::size_t i = 0; i < taille; ++i) b[i] = spectre_ref[i] * std::conj(b[i]);
    Fft(b, true);
    std::size_t d = 0;
    for (std::size_t k = 0; k + bloc <= ref.size(); ++k) {
      if (b[k].real() > b[d].real()) d = k;
    }
    ++blocs;
    if (Correlation(ref, d, rec, p, bloc) < correlation_min) continue;
    ++justes;
    const std::ptrdiff_t ecart = static_cast<std::ptrdiff_t>(d) - static_cast<std::ptrdiff_t>(p);
    if (justes > 1 && ecart != ecart_precedent) ++sauts;
    ecart_precedent = ecart;
    fin_ref = d + bloc;
  }
  std::printf("blocs %d justes %d sauts %d fin_ref %zu\n", blocs, justes, sauts, fin_ref);
  return 0;
}

int Finir(const char* nom) {
  std::vector<char> octets;
  if (!Lire(nom, octets)) {
    std::fprintf(stderr, "vorlane-ecoute: cannot read %s\n", nom);
    return 2;
  }
  const std::vector<std::int32_t> m = Mono(octets, 0);
  const std::size_t fin = Fin(m);
  std::int32_t crete = 0, max = 0;
  for (std::size_t i = fin > 48 ? fin - 48 : 0; i < fin; ++i)
    crete = std::max(crete, std::abs(m[i]));
  for (const std::int32_t v : m) max = std::max(max, std::abs(v));
  std::printf("fin %zu crete %d max %d\n", fin, crete / 2, max / 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return Comparer(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "fin") == 0) return Finir(argv[2]);
  std::fprintf(stderr,
               "usage: vorlane-ecoute compare REF.wav RECORD.raw\n"
               "       vorlane-ecoute fin RECORD.raw\n");
  return 2;
}
