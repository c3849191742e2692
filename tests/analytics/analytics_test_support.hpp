// Instants written as readable UTC texts, and JSON objects from literals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string_view>

#include "core/app_state.hpp"
#include "store/collection_names.hpp"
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

inline json::array array_of(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed && parsed->is_array()) << text;
  return parsed && parsed->is_array() ? parsed->get_array() : json::array();
}

// Leaves a collection file that exists but does not decrypt.
inline void damage_collection(const AppState& app, std::string_view collection) {
  std::ofstream(app.db_dir() / local_collection_file_name(collection), std::ios::binary | std::ios::trunc)
      << "not a collection";
}

}  // namespace oak::testing
