/*
 * Reads one numeric member of a payload, treating a missing key and a non-number alike as absent.
 */
#include "school/fees/fee_record_fields.hpp"

namespace oak {

std::optional<double> number_member(const json::object& payload, std::string_view key) {
  const json::value* value = payload.if_contains(key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->to_number<double>();
}

}  // namespace oak
