// The organisation rule of the school's list and figures commands: they read
// the caller's organisation, and an organisation id the page names must be
// that one. Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// Passes when `org_id` is absent or the caller's organisation; any other
// text, the empty one included, fails with "Cannot access another organization".
Status check_reading_org(const Caller& caller, std::optional<std::string_view> org_id);
Status check_reading_org(const Caller& caller, const std::optional<std::string>& org_id);

// The organisation's records of `kind` in stored order, once the rule passed.
template <class OrgId>
Result<json::array> list_readable_records(const AppState& app, const Caller& caller, const RecordKind& kind,
                                          const OrgId& org_id) {
  OAK_TRY(check_reading_org(caller, org_id));
  return list_records(app, caller, kind);
}

}  // namespace oak
