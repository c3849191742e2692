// Reading envelope answers in command tests: the data of a success, the error
// of a refusal, the ids and key orders of what came back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "school/school_fixture.hpp"  // keys_of
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

// The signed-in owner's school; its data and error read the envelopes.
using EnvelopeTest = SchoolOwnerTest;

// The text `field` of each listed object, "?" where it has none.
inline std::vector<std::string> texts_of(const json::value& list, std::string_view field = "_id") {
  std::vector<std::string> out;
  for (const auto& item : list.as_array()) {
    const json::value* value = item.is_object() ? item.as_object().if_contains(field) : nullptr;
    out.emplace_back(value && value->is_string() ? std::string(value->as_string()) : "?");
  }
  return out;
}

}  // namespace oak::testing
