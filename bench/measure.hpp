// Timing shared by the benchmarks: each operation is measured next to its
// floor, the work no implementation over the same files can skip.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "core/app_state.hpp"
#include "db/collection_store.hpp"

namespace oak::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs `operation` and `floor` alternately; the benchmark's time is the
// operation's, the counters carry the floor and the ratio.
template <class Operation, class Floor>
void measure(benchmark::State& state, Operation operation, Floor floor) {
  double operation_total = 0, floor_total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    operation();
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    operation_total += elapsed;
    floor_total += floor();
  }
  state.counters["floor_ms"] = benchmark::Counter(floor_total * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(operation_total / floor_total);
}

// The reading floor: each of `collections` loaded once; seconds taken.
inline double read_floor(const AppState& app, std::initializer_list<const char*> collections) {
  const auto start = Clock::now();
  for (const char* collection : collections) {
    auto loaded = load_collection(app.db_dir(), collection);
    benchmark::DoNotOptimize(loaded);
  }
  return seconds_since(start);
}

// The writing floor: `collection` loaded and stored back unchanged once;
// seconds taken.
inline double rewrite_floor(const AppState& app, std::string_view collection) {
  const auto start = Clock::now();
  auto loaded = load_collection(app.db_dir(), collection);
  if (!loaded || !store_collection(app.db_dir(), collection, *loaded)) std::abort();
  return seconds_since(start);
}

}  // namespace oak::bench
