/*
 * Checks that JSON records hold the fields a command expects and words the first mismatch as an
 * error. check_record_fields settles absent keys itself and hands present values to check_field
 * for their type; record_check packs the same check into a callable for later use.
 */
#include "json/json_mismatch.hpp"
#include "auth/record_fields.hpp"

#include <vector>

#include "core/param_reader.hpp"

namespace oak {
namespace {

std::string wrong_type(const json::value& found, std::string_view expected) {
  return invalid_type_text(found, expected);
}

Status check_field(const json::value& value, FieldKind kind) {
  switch (kind) {
    case FieldKind::text:
      if (!value.is_string()) return fail(wrong_type(value, "a string"));
      return {};
    case FieldKind::optional_text:
      if (!value.is_string() && !value.is_null()) return fail(wrong_type(value, "a string"));
      return {};
    case FieldKind::text_list:
      if (!value.is_array()) return fail(wrong_type(value, "a sequence"));
      for (const json::value& entry : value.get_array()) {
        if (!entry.is_string()) return fail(wrong_type(entry, "a string"));
      }
      return {};
    case FieldKind::millis:
      if (value.is_int64()) return {};
      // An integer held as unsigned is reported as a bad value, while a fraction or a text gets
      // the wrong-type message.
      if (value.is_uint64()) return fail(invalid_value_text(value, "i64"));
      return fail(wrong_type(value, "i64"));
  }
  return {};
}

}  // namespace

Status check_record_fields(const json::object& record, std::initializer_list<FieldRule> rules) {
  for (const FieldRule& rule : rules) {
    const json::value* value = record.if_contains(rule.key);
    if (value == nullptr) {
      if (rule.kind == FieldKind::optional_text) continue;
      return fail("missing field `" + std::string(rule.key) + "`");
    }
    OAK_TRY(check_field(*value, rule.kind));
  }
  return {};
}

RecordCheck record_check(std::initializer_list<FieldRule> rules) {
  // The array behind an initializer_list does not outlive the caller's expression, so the closure
  // needs its own copy. The keys stay views and must outlive it, as string literals do.
  std::vector<FieldRule> kept(rules);
  return [kept](const json::object& record) -> Status {
    for (const FieldRule& rule : kept) OAK_TRY(check_record_fields(record, {rule}));
    return {};
  };
}

std::optional<std::string> optional_field(const json::object& record, std::string_view key) {
  const json::value* value = record.if_contains(key);
  // A value of another type also gives none, without an error.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

}  // namespace oak
