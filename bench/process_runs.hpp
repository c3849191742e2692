// Whole processes run by a benchmark: started with their standard output on
// a pipe read to its end, timed from start to end, and their peak memory
// taken through the small starter (bench/peak_memory.cpp). A program that
// fails ends the run.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/measure.hpp"
#include "bench/spawned_program.hpp"

namespace oak::bench {

struct ProcessRun {
  double seconds;
  double answer_bytes;  // what it wrote to standard output
};

// Runs a program to its end with its standard output read through a pipe.
inline ProcessRun run_process(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const SpawnedProgram program = spawn_program(argv);
  static char buffer[1 << 16];
  double answer_bytes = 0;
  for (ssize_t n; (n = ::read(program.out_fd, buffer, sizeof buffer)) > 0;) answer_bytes += static_cast<double>(n);
  int status = 0;
  ::waitpid(program.pid, &status, 0);
  const double elapsed = seconds_since(start);
  ::close(program.out_fd);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {elapsed, answer_bytes};
}

inline double run_seconds(const std::vector<std::string>& argv) { return run_process(argv).seconds; }

#ifdef OAK_PEAK_PROGRAM
// The peak memory of one run of `argv`, in bytes, through the small starter.
inline double peak_bytes(const std::vector<std::string>& argv) {
  const std::filesystem::path report = std::filesystem::temp_directory_path() / ("oak-peak-" + std::to_string(::getpid()));
  std::vector<std::string> started{std::string(OAK_PEAK_PROGRAM), report.string()};
  started.insert(started.end(), argv.begin(), argv.end());
  run_process(started);
  std::ifstream in(report);
  double kilobytes = 0;
  in >> kilobytes;
  std::filesystem::remove(report);
  return kilobytes * 1024;
}

#endif

}  // namespace oak::bench
