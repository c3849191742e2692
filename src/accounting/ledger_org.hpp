// Which organisation a ledger call works on: always the caller's own. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// The caller's organisation when `org_id` is absent or names it exactly;
// otherwise fails with "Forbidden".
Result<std::string> ledger_org(std::string_view caller_org, std::optional<std::string_view> org_id);

}  // namespace oak
