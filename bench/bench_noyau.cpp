// The bare kernel of the worst tick: the work the window's worst tick cannot
// do without, written plainly with no window, no driver and no interface.
// 5000 tornado specks in flight, shown in the four views of a 1160 x 842
// window: each speck is erased (its four dots in black), moves one step and
// turns, and is drawn again (four dots of width 2 in its colour) into a plain
// 32-bit pixel buffer; the last projection's values are kept as numbers, as
// the status bar keeps them. The arithmetic is the program's: extended
// precision for every intermediate, doubles stored.
//
// tools/bench.sh prints the real window's worst tick as a multiple of this.
// It uses only the standard library, so it measures the machine, not the
// program's structure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Long = long double;

constexpr int largeur = 1160;
constexpr int hauteur = 842;
constexpr int nombre_brins = 5000;
constexpr int ticks_d_ecart = 70;  // as the real worst tick: spread out, all still in the air

struct Brin {
  double x, y, z;
  double vx, vy, vz;
  double ax, ay, az;
  std::uint32_t argb;
};

struct Origine {
  int x, y, z;
};

// The four views of a 1160 x 842 window: 3D top left, XY bottom right,
// XZ bottom left, YZ top right (quarters rounded halves to even).
constexpr std::array<Origine, 4> origines = {{
    {290, 210, 0},  // 3D
    {870, 632, 0},  // XY
    {290, 632, 0},  // XZ
    {870, 210, 0},  // YZ
}};

// The last projection and the scroll parameters, as numbers.
struct Echo {
  double x, y, z, X, Y;
  double px, py, pz;
};

// The program's generator: a 32-bit linear congruential one from seed 0.
struct Generateur {
  std::uint32_t graine = 0;
  std::uint32_t Suivant() { return graine = graine * 134775813u + 1u; }
  int Entier(int n) {
    return static_cast<int>((static_cast<std::uint64_t>(Suivant()) * std::uint32_t(n)) >> 32);
  }
  Long Reel() { return static_cast<Long>(Suivant()) / 4294967296.0L; }
};

class Noyau {
 public:
  Noyau() : pixels_(static_cast<std::size_t>(largeur) * hauteur, 0xff000000u) {
    const Long theta = ((Long(8) * 2) * 3.1415926535897932385L) / 360;
    cos_ = std::cos(static_cast<Long>(static_cast<double>(theta)));
    sin_ = std::sin(static_cast<Long>(static_cast<double>(theta)));
    Generateur g;
    brins_.resize(nombre_brins);
    for (Brin& b : brins_) Lancer(b, g);
    for (int i = 0; i < ticks_d_ecart; ++i) Tick();
  }

  // Kept out of line so that a profiler shows it by name.
  [[gnu::noinline]] void Tick() {
    for (Brin& b : brins_) {
      Pointer(b, 0xff000000u);
      Voler(b);
      Pointer(b, b.argb);
      echo_.x = b.x;
      echo_.y = b.y;
      echo_.z = b.z;
    }
  }

  std::vector<Brin>& brins() { return brins_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  const Echo& echo() const { return echo_; }

 private:
  // The tornado's launch with its three scroll parameters at 0.
  static void Lancer(Brin& b, Generateur& g) {
    const int bleu = g.Entier(55) + 200;
    b.argb = 0xff000000u | 0xffff00u | static_cast<std::uint32_t>(bleu);
    b.x = -100;
    b.y = static_cast<double>(-(7 * g.Reel() + 150));
    b.z = 0;
    b.vx = static_cast<double>(5 * g.Reel());
    b.vy = static_cast<double>(-0.39L * g.Reel());
    b.vz = 0;
    b.ax = b.ay = b.az = 0.01;
  }

  // One ballistic step, then a turn of 8 degrees round the vertical axis.
  void Voler(Brin& b) const {
    b.vx = static_cast<double>(Long(b.vx) + b.ax);
    b.vy = static_cast<double>(Long(b.vy) - b.ay);
    b.vz = static_cast<double>(Long(b.vz) + b.az);
    b.x = static_cast<double>(Long(b.x) + b.vx);
    b.y = static_cast<double>(Long(b.y) - b.vy);
    b.z = static_cast<double>(Long(b.z) + b.vz);
    b.x = static_cast<double>(cos_ * b.x - sin_ * b.z);
    b.z = static_cast<double>(sin_ * b.x + cos_ * b.z);
  }

  static double Decaler(int origine, double v) { return static_cast<double>(origine + Long(v)); }

  // Nearest integer, halves to even (doubles well inside the int range).
  static int Arrondi(double v) {
    constexpr double decalage = 0x1.8p52;
    return static_cast<int>((v + decalage) - decalage);
  }

  // The speck's dot in each of the four views, as the views place them.
  void Pointer(const Brin& b, std::uint32_t c) {
    double px = 0, py = 0, pz = 0, X = 0, Y = 0;
    for (int v = 0; v < 4; ++v) {
      const Origine& o = origines[v];
      px = v == 3 ? o.x : Decaler(o.x, b.x);
      py = v == 2 ? o.y : Decaler(o.y, b.y);
      pz = v == 1 ? o.z : Decaler(o.z, b.z);
      X = static_cast<double>(Long(px) - Long(pz) / 2);
      Y = static_cast<double>(Long(pz) / 3 + Long(py));
      Point(Arrondi(X), Arrondi(Y), c);
    }
    echo_ = Echo{px, py, pz, X, Y, 0, 0, 0};
  }

  // A dot of width 2: the disc of diameter 2 centred on the pixel's top-left
  // corner covers the pixel and its three neighbours up and to the left.
  void Point(int x, int y, std::uint32_t c) {
    if (x >= 1 && y >= 1 && x < largeur && y < hauteur) {
      std::uint32_t* p = &pixels_[static_cast<std::size_t>(y - 1) * largeur + (x - 1)];
      p[0] = p[1] = c;
      p[largeur] = p[largeur + 1] = c;
      return;
    }
    for (int py = y - 1; py <= y; ++py) {
      for (int px = x - 1; px <= x; ++px) {
        if (px >= 0 && py >= 0 && px < largeur && py < hauteur) {
          pixels_[static_cast<std::size_t>(py) * largeur + px] = c;
        }
      }
    }
  }

  Long cos_, sin_;
  std::vector<Brin> brins_;
  std::vector<std::uint32_t> pixels_;
  Echo echo_{};
};

// Every iteration starts from the same specks, as the real worst tick's. And
// as that one, which waits for Qt's repaint between iterations, it gives the
// processor back before each: on a busy machine a timed part that starts
// just after a wait runs on a fresh time slice, one that never waits is
// preempted in the middle, and their wall times would not compare.
void BM_NoyauPireTick(benchmark::State& state) {
  Noyau noyau;
  const std::vector<Brin> depart = noyau.brins();
  for (auto _ : state) {
    state.PauseTiming();
    noyau.brins() = depart;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    state.ResumeTiming();
    noyau.Tick();
    benchmark::DoNotOptimize(noyau.pixels());
    benchmark::DoNotOptimize(noyau.echo());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_NoyauPireTick)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) {
                          return *std::max_element(v.begin(), v.end());
                        })
    ->Unit(benchmark::kMicrosecond);
