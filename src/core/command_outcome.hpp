// A handler's outcome: the answer (an envelope or a bare value) or a failure
// text that rejects the call. An answer that passes stored documents on is
// kept as their text (a JsonTextArray, or a JsonTextObject holding such
// arrays; bare or as the envelope's `data`) and written as it stands.
// Not thread-safe; owned by the dispatcher's call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/result.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "json/json_text_object.hpp"

namespace oak {

class CommandOutcome {
 public:
  CommandOutcome(json::value answer) : state_(std::move(answer)) {}
  CommandOutcome(Failure failure) : state_(std::move(failure)) {}
  CommandOutcome(Result<json::value> result)
      : state_(result ? State(std::move(result).value()) : State(Failure{std::move(result).error()})) {}

  // {"success":true,"data":...} with the documents' text as stored.
  static CommandOutcome stored_in_envelope(JsonTextArray data) {
    return CommandOutcome(StoredAnswer{std::move(data), true});
  }
  static CommandOutcome stored_in_envelope(JsonTextObject data) {
    return CommandOutcome(StoredAnswer{std::move(data), true});
  }
  // The array or object itself.
  static CommandOutcome stored(JsonTextArray data) { return CommandOutcome(StoredAnswer{std::move(data), false}); }
  static CommandOutcome stored(JsonTextObject data) { return CommandOutcome(StoredAnswer{std::move(data), false}); }

  bool ok() const { return !std::holds_alternative<Failure>(state_); }
  // An answer of the envelope's failure form ({"success":false,...}).
  bool is_failure_envelope() const;
  // The failure envelope's `error` text; empty for any other answer.
  std::string failure_envelope_error() const;
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return std::get<Failure>(state_).message; }

  // The answer's compact JSON text; the outcome must be ok().
  std::string text() const;
  // The same text handed to `write` piece by piece, in order, for a way in
  // that writes it out without holding it whole; stops at the first piece
  // `write` refuses (false), and gives whether all were taken.
  using PieceWriter = std::function<bool(std::string_view piece)>;
  bool write_text(const PieceWriter& write) const;

 private:
  struct StoredAnswer {
    std::variant<JsonTextArray, JsonTextObject> data;
    bool in_envelope;
  };
  using State = std::variant<json::value, StoredAnswer, Failure>;
  explicit CommandOutcome(StoredAnswer answer) : state_(std::move(answer)) {}

  State state_;
};

}  // namespace oak
