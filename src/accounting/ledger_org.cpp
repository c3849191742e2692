/*
 * Yields a copy of the caller's organisation unless a different one is named.
 */
#include "accounting/ledger_org.hpp"

namespace oak {

Result<std::string> ledger_org(std::string_view caller_org, std::optional<std::string_view> org_id) {
  if (org_id && *org_id != caller_org) return fail("Forbidden");
  return std::string(caller_org);
}

}  // namespace oak
