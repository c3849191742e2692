// Starting a program from a benchmark with its standard output on a pipe
// (as a script reading the answer would) and its standard error dropped.
// Spawned, not forked: copying the benchmark's large heap would be measured
// too. A failure to start ends the run.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace oak::bench {

struct SpawnedProgram {
  pid_t pid = -1;
  int out_fd = -1;  // the read end of its standard output, the caller's to close
};

inline SpawnedProgram spawn_program(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  SpawnedProgram started;
  if (posix_spawn(&started.pid, args[0], &actions, nullptr, args.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  started.out_fd = out[0];
  return started;
}

}  // namespace oak::bench
