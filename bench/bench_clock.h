// Timing helpers for the benchmarks that print their own side-by-side tables.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kestro_bench {

/// Wall and process CPU time of one call, in milliseconds.
struct Timing {
  double wallMs = 0;
  double cpuMs = 0;
};

inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Runs f `runs` times and returns the medians of wall and CPU time per run.
template <class F>
Timing medianOf(int runs, F&& f) {
  std::vector<double> wall;
  std::vector<double> cpu;
  for (int i = 0; i < runs; ++i) {
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = processCpuMs();
    f();
    cpu.push_back(processCpuMs() - c0);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(wall), median(cpu)};
}

}  // namespace kestro_bench
