// Instants written as readable UTC texts, and JSON objects from literals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "json/json_reader.hpp"
#include "lists/iso_time.hpp"

namespace oak::testing {

inline std::int64_t utc(std::string_view text) {
  auto millis = iso_string_to_millis(text);
  EXPECT_TRUE(millis) << text;
  return millis.value_or(0);
}

inline json::object object_of(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed && parsed->is_object()) << text;
  return parsed && parsed->is_object() ? parsed->get_object() : json::object();
}

}  // namespace oak::testing
