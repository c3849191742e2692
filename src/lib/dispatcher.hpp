// The one dispatcher behind the window, `serve` and `invoke`: finds a command
// by its exact name, refuses it when the key in force does not open the data
// folder (check_store_key), reads its arguments by kind, checks access, runs the
// handler as one change of the store (all it changes commits together, or
// none of it; unless its row commits in steps, see CommitRule) and shapes the
// reply. Thread-safe: calls are serialised, so commands
// never overlap whichever way they come in; only a row marked outside_lane
// leaves the lane once its arguments and access have passed, and waits on its
// own (see CommandSpec::outside_lane).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "json/json.hpp"
#include "lib/command_table.hpp"

namespace oak {

struct AppState;
class SessionState;

// A call's argument payload: the JSON object every page sends, or raw bytes.
struct RawBytes {
  std::string bytes;
};
using CommandPayload = std::variant<json::object, RawBytes>;

// How a reply carries its answer: as one text, or kept as the handler gave it
// for `invoke`, which writes an answer of stored documents out piece by piece
// rather than holding its whole text beside them.
enum class AnswerForm { text, kept };

// What goes back to the caller: a resolution carrying compact JSON text (or,
// with AnswerForm::kept, the answer in `kept` and no text), or a rejection
// carrying the failure text.
struct CommandReply {
  bool resolved = false;
  std::string text;
  std::optional<CommandOutcome> kept = std::nullopt;

  static CommandReply resolve(std::string json_text) { return {true, std::move(json_text)}; }
  static CommandReply reject(std::string message) { return {false, std::move(message)}; }
};

// Turns a handler's outcome into the reply: the answer as compact JSON (or
// kept), or the failure text as the rejection.
CommandReply send_command_result(CommandOutcome outcome, AnswerForm form = AnswerForm::text);

class Dispatcher {
 public:
  // `app` and `session` may be null only before set-up has registered them; a
  // command that needs one then rejects with the "state not managed" text.
  Dispatcher(const CommandTable& table, const AppState* app, SessionState* session)
      : table_(table), app_(app), session_(session) {}
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  CommandReply dispatch(std::string_view name, const CommandPayload& payload, AnswerForm form = AnswerForm::text);

  // Whether `name` is a row that waits outside the lane: a caller that runs
  // commands on one thread of its own (the window) runs such a call beside it.
  bool waits_outside_lane(std::string_view name) const;

 private:
  CommandReply run(const CommandSpec& command, const CommandPayload& payload, std::unique_lock<std::mutex>& lane,
                   AnswerForm form);

  const CommandTable& table_;
  const AppState* app_;
  SessionState* session_;
  std::mutex one_command_at_a_time_;
};

}  // namespace oak
