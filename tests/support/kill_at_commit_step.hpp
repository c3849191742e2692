// A change run in a child process killed with SIGKILL at one step of its
// commits (a commit record flushed, each rename), as a power cut would stop
// it there; the folder it wrote is then the test's to start over.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

#include "store/commit_record.hpp"

namespace oak::testing {

namespace kill_at_commit_step_detail {
inline std::size_t taken = 0;
inline std::size_t kill_at = 0;
inline void count_or_kill(std::size_t) {
  if (++taken == kill_at) ::raise(SIGKILL);
}
}  // namespace kill_at_commit_step_detail

// Runs `work` in a child killed at commit step `kill` (0: none): the steps
// it took, -1 when it was killed, -2 when it ended another way.
template <class Work>
int commit_steps_in_child(std::size_t kill, Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(30);
    kill_at_commit_step_detail::kill_at = kill;
    set_commit_rename_hook_for_test(&kill_at_commit_step_detail::count_or_kill);
    work();
    ::_exit(static_cast<int>(std::min<std::size_t>(kill_at_commit_step_detail::taken, 200)));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? -1 : -2;
  return WEXITSTATUS(status);
}

}  // namespace oak::testing
