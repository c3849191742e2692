// `starlingoak invoke COMMAND [JSON-OBJECT | -]`: one command on the data
// folder. "-" reads the argument object from standard input, so a password
// need not show in the process list.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>

#include "app/modes.hpp"
#include "json/json_reader.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "lib/startup.hpp"

namespace oak {
namespace {

std::string read_standard_input() {
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

// The answer and its line end straight from the reply's text: a list of a
// whole school is not copied once more on its way out.
bool write_line(int fd, const std::string& text) {
  char newline = '\n';
  iovec parts[2] = {{const_cast<char*>(text.data()), text.size()}, {&newline, 1}};
  iovec* next = parts;
  int left = 2;
  while (left > 0) {
    const ssize_t written = ::writev(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    size_t done = static_cast<size_t>(written);
    for (; left > 0 && done >= next->iov_len; --left, ++next) done -= next->iov_len;
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
  return true;
}

}  // namespace

int run_invoke(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    std::cerr << "usage: starlingoak invoke COMMAND [JSON-OBJECT | -]" << std::endl;
    return 2;
  }
  json::object arguments;
  if (args.size() == 2) {
    auto parsed = parse_json(args[1] == "-" ? read_standard_input() : args[1],
                             {.duplicate_keys = DuplicateKeys::refused});
    if (!parsed || !parsed->is_object()) {
      // Refused like any other call whose arguments the command cannot take.
      std::cerr << "invoke: the arguments must be one JSON object"
                << (parsed ? std::string() : ": " + parsed.error()) << std::endl;
      return 1;
    }
    arguments = std::move(parsed->get_object());
  }

  // One command and out: the background thread would never get to its first pass.
  auto runtime = setup_app(BackgroundSync::skip);
  if (!runtime) exit_startup_failure(runtime.error());

  Dispatcher dispatcher(command_table(), &(*runtime)->app, &(*runtime)->session);
  CommandReply reply = dispatcher.dispatch(args[0], arguments);
  if (!reply.resolved) {
    std::cerr << reply.text << std::endl;
    return 1;
  }
  if (!write_line(STDOUT_FILENO, reply.text)) {
    std::cerr << "invoke: cannot write the answer: " << std::strerror(errno) << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace oak
