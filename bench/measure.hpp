// Timing shared by the benchmarks: each operation is measured next to its
// floor, the work no implementation over the same files can skip.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "core/app_state.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"

namespace oak::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs `operation` and each of `floors` alternately; the benchmark's time is
// the operation's. Gives the seconds each took in all, the operation's first.
template <class Operation, class... Floors>
std::array<double, sizeof...(Floors) + 1> time_alternately(benchmark::State& state, Operation operation,
                                                           Floors... floors) {
  std::array<double, sizeof...(Floors) + 1> totals{};
  for (auto _ : state) {
    const auto start = Clock::now();
    operation();
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    totals[0] += elapsed;
    std::size_t next = 1;
    ((totals[next++] += floors()), ...);
  }
  return totals;
}

// The operation next to its floor: the counters carry the floor and the ratio.
template <class Operation, class Floor>
void measure(benchmark::State& state, Operation operation, Floor floor) {
  const auto totals = time_alternately(state, operation, floor);
  state.counters["floor_ms"] = benchmark::Counter(totals[1] * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(totals[0] / totals[1]);
}

// The same with two floors, measured in the same run: the floor of a read
// that builds no tree (`floor_ms`, `ratio`) and that of a read parsed into a
// tree (`tree_floor_ms`, `tree_ratio`).
template <class Operation, class Floor, class TreeFloor>
void measure_with_floors(benchmark::State& state, Operation operation, Floor floor, TreeFloor tree_floor) {
  const auto totals = time_alternately(state, operation, floor, tree_floor);
  state.counters["floor_ms"] = benchmark::Counter(totals[1] * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(totals[0] / totals[1]);
  state.counters["tree_floor_ms"] = benchmark::Counter(totals[2] * 1000 / state.iterations());
  state.counters["tree_ratio"] = benchmark::Counter(totals[0] / totals[2]);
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

// The reading floor without a tree: each of `collections` read as its text
// with the index of its documents (read_collection_text) once; seconds taken.
inline double indexed_read_floor(const AppState& app, std::initializer_list<const char*> collections) {
  const auto start = Clock::now();
  for (const char* collection : collections) {
    auto read = read_collection_text(app.db_dir(), collection);
    benchmark::DoNotOptimize(read);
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
