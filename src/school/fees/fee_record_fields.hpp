// Pieces the fee records share when they are built from a page's payload.
// Pure; thread-safe.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "school/service/record_fields.hpp"

namespace oak {

// The payload's member when it is a JSON number.
std::optional<double> number_member(const json::object& payload, std::string_view key);

}  // namespace oak
