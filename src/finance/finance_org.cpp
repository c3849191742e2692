#include "finance/finance_org.hpp"

#include "core/ids.hpp"

namespace oak {

Result<std::string> resolve_finance_org(std::string_view caller_org, std::optional<std::string_view> requested) {
  if (requested && *requested != caller_org) return fail("Cannot access another organization");
  return std::string(caller_org);
}

std::optional<std::string> read_id_text(const json::value& value) { return parse_object_id(value); }

}  // namespace oak
