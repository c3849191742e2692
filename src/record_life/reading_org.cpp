/*
 * Compares a requested organisation id with the caller's own, an absent id passing; the
 * owning-string overload only makes a view and delegates.
 */
#include "record_life/reading_org.hpp"

namespace oak {

Status check_reading_org(const Caller& caller, std::optional<std::string_view> org_id) {
  if (org_id && *org_id != caller.company_id) return fail("Cannot access another organization");
  return {};
}

Status check_reading_org(const Caller& caller, const std::optional<std::string>& org_id) {
  return check_reading_org(caller, org_id ? std::optional<std::string_view>(*org_id) : std::nullopt);
}

}  // namespace oak
