// The command rows of join requests, their approval and rejection, and
// members. Each answers the envelope; the caller checks and store failures
// reject the call.
#include "users/users_commands.hpp"

#include "core/command_row.hpp"
#include "core/param_reader.hpp"
#include "users/users_inputs.hpp"
#include "users/join_decision_rows.hpp"
#include "users/join_requests.hpp"
#include "users/members.hpp"

namespace oak {
namespace {

using namespace row;

// One element of `requests`.
struct OfflineJoinRequestInput {
  // The record serves to check an element's shape: import_requests() reads into it, drops the
  // values and passes the original JSON on.
  std::string company_id;
  std::string user_id;
  std::string user_email;
  std::string user_name;
  std::string status;
  std::int64_t requested_at = 0;
};
// The order of the fields is also the order of positions when an element comes as an array, so
// moving a field changes what such input means.
constexpr auto kOfflineJoinRequestInputShape = record_shape(
    "OfflineJoinRequestInput", field("companyId", &OfflineJoinRequestInput::company_id),
    field("userId", &OfflineJoinRequestInput::user_id), field("userEmail", &OfflineJoinRequestInput::user_email),
    field("userName", &OfflineJoinRequestInput::user_name), field("status", &OfflineJoinRequestInput::status),
    field("requestedAt", &OfflineJoinRequestInput::requested_at));

// Every element must read as an OfflineJoinRequestInput; a bad one rejects
// the call like any malformed argument.
Result<Answer> import_requests(const AppState& app, const SessionState& session, const json::array& requests) {
  // The whole list is checked before the import starts: a malformed third element means the two
  // good ones ahead of it are not imported either.
  for (const json::value& element : requests) {
    if (auto read = read_record(element, kOfflineJoinRequestInputShape); !read) {
      return fail(invalid_args_text("requests", "join_requests_import_offline_cmd", read.error()));
    }
  }
  return import_offline_join_requests(app, session, requests);
}

// Unpacks the input record, because update_allowed_modules() takes the id and the module list as
// separate arguments.
Result<Answer> allowed_modules(const AppState& app, const SessionState& session, const UserModulesInput& input) {
  return update_allowed_modules(app, session, input.user_id, input.allowed_modules);
}

}  // namespace

std::span<const CommandSpec> users_commands() {
  // Built on the first call and kept until the program ends, so the returned span stays valid. The
  // language makes the first initialisation of a local static safe across threads. Command names
  // and envelope types are plain texts here, so a renamed function does not change what callers
  // send.
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&create_join_request>("join_requests_create_cmd", open(), envelope("JoinRequestDocument"), app, session,
                                 input_record<kCreateJoinRequestInputShape>("input")),
      bind<&import_requests>("join_requests_import_offline_cmd", open(), envelope("unknown"), app, session,
                             list("requests")),
      bind<&join_requests_for_current_org>("join_requests_get_for_current_org_cmd", open(),
                                           envelope("JoinRequestDocument[]"), app, session),
      join_decision_rows({.approve = "join_requests_approve_cmd", .reject = "join_requests_reject_cmd"}),
      bind<&list_members>("users_get_members_cmd", open(), envelope("MemberDocument[]"), app, session),
      bind<&allowed_modules>("users_update_allowed_modules_cmd", open(), envelope("null"), app, session,
                             input_record<kUpdateUserAllowedModulesInputShape>("input")));
  return kRows;
}

}  // namespace oak
