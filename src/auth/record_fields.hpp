// Field checks for identity's input records (the `input` and `requests`
// arguments), with the reader texts the command layer puts after the key:
// "missing field `orgId`", "invalid type: integer `5`, expected a string".
// Unknown keys are ignored. Pure; thread-safe.
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/command.hpp"

namespace oak {

enum class FieldKind { text, optional_text, text_list, millis };

struct FieldRule {
  std::string_view key;
  FieldKind kind;
};

// Checks `record` against the rules in order; the first bad field decides.
Status check_record_fields(const json::object& record, std::initializer_list<FieldRule> rules);

// A RecordCheck for the command table built from the rules.
RecordCheck record_check(std::initializer_list<FieldRule> rules);

// A text field, or none when absent or null.
std::optional<std::string> optional_field(const json::object& record, std::string_view key);

}  // namespace oak
