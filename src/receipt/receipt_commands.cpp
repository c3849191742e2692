// Any member reads the design of their own school (the pages fall back to the
// default design on null, and show a failed read); only the owner saves it.
#include "receipt/receipt_commands.hpp"

#include <vector>

#include "auth/access.hpp"
#include "core/command_row.hpp"
#include "receipt/receipt_store.hpp"

namespace oak {
namespace {

using namespace row;

// Without a signed-in user or a record of the school the answer is null; an
// unreadable store fails with its text.
Result<json::value> design_for_session(const AppState& app, SessionState& session) {
  auto caller = current_session_user(app, session);
  if (!caller) return json::value(nullptr);
  return read_receipt_design(app, caller->company_id);
}

}  // namespace

std::span<const CommandSpec> receipt_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&design_for_session>("receipt_get_design_for_current_org_cmd", open(), envelope("JsonObject | null"), app,
                                session),
      bind<&save_receipt_design>("receipt_update_design_for_current_org_cmd", org_owner(), envelope("JsonObject"),
                                 app, caller_org, json_value("settings")),
  };
  return kRows;
}

}  // namespace oak
