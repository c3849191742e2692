// The command bridge's message shapes, shared by the window and `serve`:
// a call {"command": name, "args": {...}} in, and
// {"resolved":true,"value":<answer>} or {"resolved":false,"error":"<text>"} out.
// Pure functions; thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "lib/dispatcher.hpp"

namespace oak {

struct BridgeCall {
  std::string command;
  json::object args;
  std::size_t text_size = 0;  // the call's JSON text, in bytes
};

// Reads a call from its JSON text. `args` may be missing or null (no
// arguments); otherwise it must be an object. A key given twice anywhere in
// the text is refused with "duplicate field `<key>`".
Result<BridgeCall> parse_bridge_call(std::string_view json_text);

// After the call has answered: its arguments are dropped and, after a call
// of 1 MiB or more (a backup restored), the memory given back to the system,
// so the process shrinks back from its peak.
void drop_call_arguments(BridgeCall& call);

// The reply text the page's promise resolves with.
std::string bridge_reply_text(const CommandReply& reply);

// A refusal in the reply shape, for calls that never reach the dispatcher.
std::string bridge_refusal_text(std::string_view message);

}  // namespace oak
