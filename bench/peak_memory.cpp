// Runs a program and reports the most memory it held: `oak_bench_peak FILE
// PROGRAM ARGS...` writes the program's peak resident set in kilobytes into
// FILE and ends with the program's exit code; its output passes through.
// The benchmark cannot read that figure from its own child: a process
// started from a large one carries the parent's peak across exec, so this
// small one starts the program instead.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return 2;
  if (FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
