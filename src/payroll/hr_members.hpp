// The organisation's people as the payroll and HR pages list them: one
// HrMember per `users` document of the organisation, read from documents of
// several shapes (camelCase or snake_case keys, names in a metadata object,
// ids under `id`, `clerkId` or `_id`). Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

struct HrMember {
  std::string id;  // what payroll records and leave requests keep as `employeeId`
  std::string email;
  std::string name;
  std::optional<std::string> role;        // left out of the JSON when absent
  std::optional<std::string> department;  // left out of the JSON when absent
};

// {id, email, name, role?, department?} in that order.
void tag_invoke(json::value_from_tag, json::value& out, const HrMember& member);

// One users document as a member; never fails (a value that is not an object
// gives empty texts).
HrMember user_to_hr_member(const json::value& user);

// The organisation's users documents as members, in stored order; the
// signed-in user alone when the organisation has none. Fails with the
// store's text.
Result<std::vector<HrMember>> list_hr_members(const AppState& app, const Caller& caller);

}  // namespace oak
