// Reading members of stored ledger and business records, where what cannot be
// read counts as absent or 0, never as an error. Pure, thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The member when it is text.
inline std::optional<std::string_view> text_member(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string_view(value->get_string());
}

// The member when it is a JSON number (whole or fractional), else 0.
inline double number_or_zero(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr) return 0;
  if (value->is_double()) return value->get_double();
  if (value->is_int64()) return static_cast<double>(value->get_int64());
  if (value->is_uint64()) return static_cast<double>(value->get_uint64());
  return 0;
}

}  // namespace oak
