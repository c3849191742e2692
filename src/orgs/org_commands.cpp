// The organisation command rows. Each answers the envelope; a caller who is
// not signed in, and store failures, reject the call.
#include "orgs/org_commands.hpp"

#include "core/command_row.hpp"
#include "lists/record_reader.hpp"
#include "orgs/orgs.hpp"

namespace oak {
namespace {

using namespace row;

// Used only when the caller sends no limit. An explicit 0 is kept, and search_orgs then stops
// before its first match.
constexpr std::uint64_t kDefaultSearchLimit = 10;

// Every member is optional so that one the caller left out can be told from one sent as an empty
// text.
struct SyncLocalOrgInput {
  std::optional<std::string> company_id;
  std::optional<std::string> company_name;
  std::optional<std::string> email;
};
constexpr auto kSyncLocalOrgInputShape =
    record_shape("SyncLocalOrgInput", field("companyId", &SyncLocalOrgInput::company_id),
                 field("companyName", &SyncLocalOrgInput::company_name), field("email", &SyncLocalOrgInput::email));

Result<Answer> search(const AppState& app, const SessionState& session, std::string_view query,
                      std::optional<std::uint64_t> limit) {
  return search_orgs(app, session, query, limit.value_or(kDefaultSearchLimit));
}

// The body reads the record's fields from its JSON form.
Result<Answer> sync_local(const AppState& app, const SessionState& session,
                          const std::optional<SyncLocalOrgInput>& input) {
  // An absent input goes on as JSON null, which sync_local_org reads like an object without
  // fields.
  if (!input) return sync_local_org(app, session, json::value());
  json::object fields;
  // Only members that were sent are copied, so a missing email falls back to the account's own,
  // while an email sent as "" counts as given and is passed on empty.
  if (input->company_id) fields["companyId"] = *input->company_id;
  if (input->company_name) fields["companyName"] = *input->company_name;
  if (input->email) fields["email"] = *input->email;
  return sync_local_org(app, session, fields);
}

}  // namespace

std::span<const CommandSpec> org_commands() {
  // Built once, on the first call; the returned span points into this static vector and so stays
  // valid afterwards. Each body bound here looks up the signed-in account itself before doing
  // anything else.
  static const std::vector<CommandSpec> kRows = {
      bind<&create_org>("org_create_cmd", open(), envelope("OrgDocument"), app, session, json_value("data")),
      bind<&get_org>("org_get_cmd", open(), envelope("OrgDocument"), app, session, text("orgId")),
      bind<&search>("org_search_cmd", open(), envelope("OrgDocument[]"), app, session, text("query"),
                    optional_count("limit")),
      bind<&sync_local>("org_sync_local_cmd", open(), envelope("unknown"), app, session,
                        optional_record<kSyncLocalOrgInputShape>("input")),
  };
  return kRows;
}

}  // namespace oak
