/*
 * Settles a query's organisation by plain text comparison and returns a copy of the caller's own.
 */
#include "finance/finance_org.hpp"

namespace oak {

Result<std::string> resolve_finance_org(std::string_view caller_org, std::optional<std::string_view> requested) {
  if (requested && *requested != caller_org) return fail("Cannot access another organization");
  return std::string(caller_org);
}

}  // namespace oak
