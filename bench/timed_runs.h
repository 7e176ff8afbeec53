// What the benchmarks share: running a program with its output thrown away,
// the seconds something takes, and the median of a run's figures.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Runs a command with the environment given and its output thrown away;
// gives its exit status, -1 when it did not exit.
int Run(const std::vector<std::string>& command, const std::vector<std::string>& environment);

template <typename Action>
double Seconds(Action action) {
  auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
