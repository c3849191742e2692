// Pieces the fee records share when they are built from a page's payload.
// Pure; thread-safe.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The payload's text, trimmed, when it is a text that is not blank.
std::optional<std::string> trimmed_text(const json::object& payload, std::string_view key);

// The payload's member when it is a JSON number.
std::optional<double> number_member(const json::object& payload, std::string_view key);

// Copies each of `keys` that the payload holds with a value other than null,
// unchanged and in the order of `keys`.
void copy_given(json::object& document, const json::object& payload, std::initializer_list<std::string_view> keys);

// The time stamps in their place; the record life fills them when it stores.
void reserve_time_stamps(json::object& document);

}  // namespace oak
