// Runs the built program as a child process for the end-to-end tests of its
// ways in. POSIX only; included only by program_*_test.cpp, which a build
// without the executable leaves out.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oak::testing {

#ifndef OAK_APP_BINARY
#error "the program's tests need OAK_APP_BINARY, the path of the built program"
#endif
inline constexpr const char* kProgram = OAK_APP_BINARY;

struct Finished {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A started child with its standard output readable through `out_fd`.
struct Child {
  pid_t pid = -1;
  int out_fd = -1;
  int err_fd = -1;
};

// Environment changes for the child: a value sets the variable, nullopt unsets it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// The child's standard input is `input` (small: it must fit the pipe buffer),
// then its end.
inline Child start_program(const std::vector<std::string>& args, const EnvChanges& env,
                           const std::string& input = {}) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]), ::close(err[0]), ::close(err[1]);
    for (const auto& [name, value] : env) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    std::vector<char*> argv{const_cast<char*>(kProgram)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(kProgram, argv.data());
    ::_exit(127);
  }
  ::close(in[0]), ::close(out[1]), ::close(err[1]);
  if (!input.empty()) (void)!::write(in[1], input.data(), input.size());
  ::close(in[1]);
  return {pid, out[0], err[0]};
}

inline std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// Runs the program to its end. Fine for outputs that fit the pipe buffer.
inline Finished run_program(const std::vector<std::string>& args, const EnvChanges& env,
                            const std::string& input = {}) {
  Child child = start_program(args, env, input);
  Finished done;
  done.out = read_all(child.out_fd);
  done.err = read_all(child.err_fd);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  done.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return done;
}

}  // namespace oak::testing
