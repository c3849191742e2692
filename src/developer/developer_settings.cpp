/*
 * Keeps one settings record per organisation in a shared collection. Reading falls back to a
 * default record built in memory, while saving checks the caller's right, merges the given members
 * into the stored or default record and writes it under the collection's exclusive hold. Both pick
 * the record by the caller's own company id.
 */
#include "developer/developer_settings.hpp"

#include "auth/access.hpp"
#include "core/natural_ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {


// Copied into the record at the first save that brings no script of its own, so a later edit here
// does not reach records already saved.
constexpr std::string_view kDefaultBootstrapScript =
    "// Starling Oak developer bootstrap \u2014 runs when Dev Mode is enabled.\n"
    "// Available: SQ.variables, SQ.log(), SQ.onReady(fn), SQ.onModule(name, fn)\n"
    "SQ.onReady(({ variables, log }) => {\n"
    "  log('Developer mode active', variables);\n"
    "  if (variables.accentColor) {\n"
    "    document.documentElement.style.setProperty('--sq-primary', String(variables.accentColor));\n"
    "  }\n"
    "});\n";

// The first match wins; reading and saving share this search and so agree on the record even if an
// organisation has several.
std::optional<std::size_t> position_of_org_record(const json::array& documents, std::string_view org_id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (belongs_to_org(documents[i], org_id)) return i;
  }
  return std::nullopt;
}

}  // namespace

json::object default_developer_settings(std::string_view org_id) {
  json::object record;
  record.emplace("orgId", org_id);
  record.emplace("devModeEnabled", false);
  record.emplace("variables", json::object{});
  record.emplace("bootstrapScript", kDefaultBootstrapScript);
  record.emplace("updatedAt", now_iso_string());
  return record;
}

// Never reports an error: an unreadable collection, a missing record and one that is not an object
// all give the defaults, which are not stored. The organisation id argument is ignored.
json::object get_developer_settings(const AppState& app, const Caller& caller, std::optional<std::string_view>) {
  auto documents = load_collection(app.db_dir(), kDeveloperSettings);
  if (documents) {
    auto position = position_of_org_record(*documents, caller.company_id);
    if (position && (*documents)[*position].is_object()) return (*documents)[*position].get_object();
  }
  return default_developer_settings(caller.company_id);
}

Result<json::object> update_developer_settings(const AppState& app, const SessionState& session,
                                               std::optional<std::string_view> org_id, const json::value& settings) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool may_change, has_developer_tools_right(app, caller));
  if (!may_change) return fail("Only the organisation owner or a developer can change developer settings");
  // A missing or empty id means the caller's own organisation.
  if (org_id && !org_id->empty() && *org_id != caller.company_id) {
    return fail("Cannot update developer settings for another organisation");
  }
  if (!settings.is_object()) return fail("Invalid developer settings payload");
  json::object saved;
  OAK_TRY(modify_collection(app.db_dir(), kDeveloperSettings, [&](json::array& documents) -> Result<WriteBack> {
    auto position = position_of_org_record(documents, caller.company_id);
    json::object record = position && documents[*position].is_object() ? documents[*position].get_object()
                                                                         : default_developer_settings(caller.company_id);
    // The merge is one level deep: members not sent keep their value, but a sent one is replaced
    // whole. Stored variables {a: 1} with {b: 2} sent become {b: 2}.
    for (const auto& member : settings.get_object()) {
      if (member.key() == "_id" || member.key() == "orgId") continue;
      record.insert_or_assign(member.key(), member.value());
    }
    record.insert_or_assign("orgId", caller.company_id);
    drop_foreign_company_id(record, caller.company_id);
    // Set after the merge, so a time sent by the client does not survive.
    record.insert_or_assign("updatedAt", now_iso_string());
    // An existing id is kept, so repeated saves stay on the same document.
    if (!id_member(record, "_id")) record.insert_or_assign("_id", school_record_id(caller.company_id, kDeveloperSettings));
    if (position) {
      documents[*position] = record;
    } else {
      documents.emplace_back(record);
    }
    // Handed out through a captured variable, since the change itself can only answer whether to
    // write.
    saved = std::move(record);
    return WriteBack::yes;
  }));
  return saved;
}

}  // namespace oak
