// The figures of the school's record modules: how many records there are and
// how many hold each of a field's values. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// How many of `records` hold exactly the text `value` in `field`.
std::int64_t count_with_text(const json::array& records, std::string_view field, std::string_view value);

// Appends to `figures`, in the order of `values`, each value's count_with_text.
void add_counts(json::object& figures, const json::array& records, std::string_view field,
                std::span<const std::string_view> values);

// {"total": how many records there are, then add_counts}: how a module's
// figures open.
json::object total_and_counts(const json::array& records, std::string_view field,
                              std::span<const std::string_view> values);

}  // namespace oak
