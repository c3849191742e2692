/*
 * Checks the fee snapshot's input field by field, stopping at the first field that fails, and
 * reads optional texts out of records.
 */
#include "json/json_mismatch.hpp"
#include "school/service/school_filters.hpp"

#include <initializer_list>

#include "lists/record_reader.hpp"

namespace oak {
namespace {

Status optional_texts(const json::object& record, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    const json::value* value = record.if_contains(key);
    // Missing and null both count as absent; a number, for example, is refused.
    if (value == nullptr || value->is_null() || value->is_string()) continue;
    return fail(invalid_type_text(*value, "a string"));
  }
  return {};
}

Status required_text(const json::object& record, std::string_view key) {
  const json::value* value = record.if_contains(key);
  if (value == nullptr) return fail("missing field `" + std::string(key) + "`");
  // Null is refused here too, since it is not a text.
  if (!value->is_string()) return fail(invalid_type_text(*value, "a string"));
  return {};
}

}  // namespace

Status check_build_fee_snapshot_input(const json::object& record) {
  OAK_TRY(required_text(record, "orgId"));
  OAK_TRY(required_text(record, "studentId"));
  // This field may be left out, but a null is refused.
  if (const json::value* amount = record.if_contains("additionalPayment"); amount != nullptr && !amount->is_number()) {
    return fail(invalid_type_text(*amount, "f64"));
  }
  return optional_texts(record, {"excludeTxId"});
}

std::optional<std::string> optional_record_text(const json::value& record, std::string_view key) {
  const json::object* object = record.if_object();
  const json::value* value = object != nullptr ? object->if_contains(key) : nullptr;
  // A wrong type reads as absent and raises no error, so the record's check has to come first.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

}  // namespace oak
