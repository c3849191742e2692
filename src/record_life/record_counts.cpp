#include "record_life/record_counts.hpp"

#include <algorithm>

#include "lists/filters.hpp"

namespace oak {

std::int64_t count_with_text(const json::array& records, std::string_view field, std::string_view value) {
  return std::count_if(records.begin(), records.end(),
                       [&](const json::value& record) { return text_field_equals(record, field, value); });
}

void add_counts(json::object& figures, const json::array& records, std::string_view field,
                std::span<const std::string_view> values) {
  for (std::string_view value : values) figures[value] = count_with_text(records, field, value);
}

}  // namespace oak
