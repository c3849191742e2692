// The eight audit-log command rows. Each first checks the "audit" module and
// answers the envelope.
#include "audit_log/audit_log_commands.hpp"

#include "audit_log/audit_log.hpp"
#include "core/module_rows.hpp"
#include "lists/record_reader.hpp"

namespace oak {
namespace {

using namespace row;

// resource_id is optional because its absence means every entry of the resource, whatever its id.
struct AuditResourceFilterInput {
  std::string org_id;
  std::string resource;
  std::optional<std::string> resource_id;
};
// Pairs each JSON name with the field it fills. It is constexpr because the row below takes it as
// a template argument.
constexpr auto kAuditResourceFilterInputShape =
    record_shape("AuditResourceFilterInput", field("orgId", &AuditResourceFilterInput::org_id),
                 field("resource", &AuditResourceFilterInput::resource),
                 field("resourceId", &AuditResourceFilterInput::resource_id));

// Turns the optional limit into the number the listing needs. Only an absent limit becomes 100; a
// given 0 stays 0 and lists nothing.
Answer by_org(const AppState& app, const Caller& caller, std::string_view org_id, std::optional<std::uint64_t> limit) {
  return list_audit_logs_by_org(app, caller, org_id, limit.value_or(kDefaultAuditListLimit));
}

Answer by_actor(const AppState& app, const Caller& caller, std::string_view actor_id,
                std::optional<std::uint64_t> limit) {
  return list_audit_logs_by_actor(app, caller, actor_id, limit.value_or(kDefaultAuditListLimit));
}

// Unpacks the record into the listing's separate arguments. org_id is still only a claim here; the
// listing compares it with the caller's.
Answer by_resource(const AppState& app, const Caller& caller, const AuditResourceFilterInput& input) {
  return list_audit_logs_by_resource(app, caller, input.org_id, input.resource, input.resource_id);
}

}  // namespace

// The span points into kRows, which is static so that the rows outlive the call; they are built
// once, on the first call. The arguments named in a row follow the order of its function's
// parameters after app and caller. Several are plain texts, such as startDateIso and endDateIso,
// so swapping two would compile and exchange the bounds.
std::span<const CommandSpec> audit_log_commands() {
  static const std::vector<CommandSpec> kRows = module_rows("audit",
      command<&create_audit_log>("audit_create_audit_log_cmd", "AuditLogDocument", json_value("data")),
      command<&get_audit_log>("audit_get_audit_log_cmd", "AuditLogDocument", text("logId")),
      command<&by_org>("audit_get_audit_logs_by_org_cmd", "AuditLogDocument[]", text("orgId"), optional_count("limit")),
      command<&by_actor>("audit_get_audit_logs_by_actor_cmd", "AuditLogDocument[]", text("actorId"),
                         optional_count("limit")),
      command<&list_audit_logs_by_action>("audit_get_audit_logs_by_action_cmd", "AuditLogDocument[]", text("orgId"),
                                          text("action")),
      command<&by_resource>("audit_get_audit_logs_by_resource_cmd", "AuditLogDocument[]",
                            input_record<kAuditResourceFilterInputShape>("input")),
      command<&list_audit_logs_by_date_range>("audit_get_audit_logs_by_date_range_cmd", "AuditLogDocument[]",
                                              text("orgId"), text("startDateIso"), text("endDateIso")),
      command<&delete_old_audit_logs>("audit_delete_old_audit_logs_cmd", "number", text("beforeDateIso")));
  return kRows;
}

}  // namespace oak
