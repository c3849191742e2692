// `starlingoak invoke COMMAND [JSON-OBJECT | -]`: one command on the data
// folder. "-" reads the argument object from standard input, so a password
// need not show in the process list.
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

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The answer and its line end, gathered into pieces of 1 MiB: a list of a
// whole school goes out from the documents' stored text, never held as one
// more whole copy.
bool write_answer_line(int fd, const CommandOutcome& answer) {
  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  piece.reserve(kPiece);
  auto gather = [&](std::string_view bytes) {
    if (piece.size() + bytes.size() > kPiece) {
      if (!write_all(fd, piece)) return false;
      piece.clear();
    }
    if (bytes.size() >= kPiece) return write_all(fd, bytes);
    piece.append(bytes);
    return true;
  };
  return answer.write_text(gather) && gather("\n") && write_all(fd, piece);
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
  CommandReply reply = dispatcher.dispatch(args[0], arguments, AnswerForm::kept);
  if (!reply.resolved) {
    std::cerr << reply.text << std::endl;
    return 1;
  }
  if (!write_answer_line(STDOUT_FILENO, *reply.kept)) {
    std::cerr << "invoke: cannot write the answer: " << std::strerror(errno) << std::endl;
    return 1;
  }
  // A refusal answered in the envelope is a refusal all the same: the answer
  // stands on standard output, its text on standard error.
  const CommandSpec* row = command_table().find(args[0]);
  if (row != nullptr && row->answer == AnswerKind::envelope && reply.kept->is_failure_envelope()) {
    const std::string error = reply.kept->failure_envelope_error();
    std::cerr << (error.empty() ? reply.kept->text() : error) << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace oak
