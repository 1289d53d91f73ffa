#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

class TForm1;

// The real main window, off screen, shared by the benchmarks (made by main
// after the QApplication).
TForm1& FenetreReelle();

// Spread of the repetitions, next to Google Benchmark's mean, median,
// standard deviation and coefficient of variation.
// Use: BENCHMARK(...)->Apply(Etendue).
inline void Etendue(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) {
     return *std::min_element(v.begin(), v.end());
   })->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
  });
}
