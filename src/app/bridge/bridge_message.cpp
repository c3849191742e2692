#include "app/bridge/bridge_message.hpp"

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/free_memory.hpp"

namespace oak {

Result<BridgeCall> parse_bridge_call(std::string_view json_text) {
  // A key given twice is refused before any command runs: which value was
  // meant cannot be told.
  OAK_ASSIGN_OR_RETURN(json::value parsed, parse_json(json_text, {.duplicate_keys = DuplicateKeys::refused}));
  const json::object* call = parsed.if_object();
  if (call == nullptr) return fail("the bridge call must be a JSON object");
  const json::value* command = call->if_contains("command");
  if (command == nullptr || !command->is_string()) return fail("the bridge call needs a `command` text");
  BridgeCall out{std::string(command->get_string()), {}, json_text.size()};
  if (const json::value* args = call->if_contains("args"); args != nullptr && !args->is_null()) {
    if (!args->is_object()) return fail("the bridge call's `args` must be a JSON object");
    out.args = args->get_object();
  }
  return out;
}

void drop_call_arguments(BridgeCall& call) {
  constexpr std::size_t kLargeCallBytes = 1u << 20;
  call.args = {};
  if (call.text_size >= kLargeCallBytes) give_back_free_memory();
}

std::string bridge_reply_text(const CommandReply& reply) {
  if (!reply.resolved) return bridge_refusal_text(reply.text);
  // The answer is already compact JSON; it goes in as it is.
  return "{\"resolved\":true,\"value\":" + reply.text + "}";
}

std::string bridge_refusal_text(std::string_view message) {
  return to_compact_json(json::object{{"resolved", false}, {"error", message}});
}

}  // namespace oak
