/*
 * Turns one JSON value into a vector of field values, placed in the order of the caller's field
 * specs whatever the order in the input. An array is matched by position and an object by key, and
 * both pass each matched value through read_field, which checks its type. The first problem met
 * ends the read with a message, so the order of the checks decides which error a caller sees.
 */
#include "json/json_mismatch.hpp"
#include "lists/record_reader.hpp"

#include "json/json_writer.hpp"

namespace oak {
namespace {

Failure invalid_type(const json::value& found, std::string_view expected) {
  return fail(invalid_type_text(found, expected));
}

constexpr std::string_view kCountName = "u64";

// read_field repeats some of these wordings as literals ("a sequence", "a boolean"), so a change
// here has to be made there as well.
std::string_view expectation_of(FieldType type) {
  switch (type) {
    case FieldType::optional_text:
    case FieldType::required_text:
      return "a string";
    case FieldType::optional_count:
      return kCountName;
    case FieldType::required_text_list:
      return "a sequence";
    case FieldType::optional_flag:
      return "a boolean";
    case FieldType::defaulted_number:
    case FieldType::required_number:
      return "f64";
    case FieldType::required_millis:
      return "i64";
  }
  return "a value";
}

// Null reads as absent.
bool is_optional(FieldType type) {
  return type == FieldType::optional_text || type == FieldType::optional_count || type == FieldType::optional_flag;
}

// The key may be left out.
bool may_be_missing(FieldType type) { return is_optional(type) || type == FieldType::defaulted_number; }

Result<FieldValue> read_field(const json::value& value, FieldType type) {
  // Null is settled before the type checks, so for the remaining types it fails as a wrong type.
  // That includes defaulted_number, whose key may be left out but may not hold null.
  if (value.is_null() && is_optional(type)) return FieldValue{};
  switch (type) {
    case FieldType::optional_text:
    case FieldType::required_text:
      if (!value.is_string()) return invalid_type(value, expectation_of(type));
      return FieldValue(std::string(value.get_string()));
    case FieldType::optional_count:
      if (value.is_uint64()) return FieldValue(value.get_uint64());
      if (value.is_int64()) {
        // A negative integer such as -1 is reported as a bad value, whereas a fraction or a string
        // falls through to the bad type below.
        if (value.get_int64() < 0) {
          return fail(invalid_value_text(value, kCountName));
        }
        return FieldValue(static_cast<std::uint64_t>(value.get_int64()));
      }
      return invalid_type(value, kCountName);
    case FieldType::required_text_list: {
      if (!value.is_array()) return invalid_type(value, "a sequence");
      std::vector<std::string> texts;
      texts.reserve(value.get_array().size());
      for (const auto& element : value.get_array()) {
        // The error describes the offending element, not the list: ["a", 3] is reported for the 3.
        if (!element.is_string()) return invalid_type(element, "a string");
        texts.emplace_back(element.get_string());
      }
      return FieldValue(std::move(texts));
    }
    case FieldType::optional_flag:
      if (!value.is_bool()) return invalid_type(value, "a boolean");
      return FieldValue(value.get_bool());
    case FieldType::defaulted_number:
    case FieldType::required_number:
      if (!value.is_number()) return invalid_type(value, expectation_of(type));
      // Integers are accepted too and converted, so 5 becomes 5.0; beyond 2^53 the conversion may
      // round.
      return FieldValue(value.to_number<double>());
    case FieldType::required_millis:
      if (value.is_int64()) return FieldValue(value.get_int64());
      // A number held as unsigned is refused as a bad value whatever its size; it is not
      // converted.
      if (value.is_uint64()) return fail(invalid_value_text(value, expectation_of(type)));
      return invalid_type(value, expectation_of(type));
  }
  return fail("unknown field type");
}

std::string struct_with_fields(std::string_view name, std::size_t count) {
  return "struct " + std::string(name) + " with " + std::to_string(count) + (count == 1 ? " element" : " elements");
}

}  // namespace

Result<std::vector<FieldValue>> read_record_fields(const json::value& value, std::string_view record_name,
                                                   const FieldSpec* fields, std::size_t field_count,
                                                   std::size_t min_array_length) {
  // Slots that are never filled keep the empty FieldValue, the same result an optional null gives.
  std::vector<FieldValue> values(field_count);
  if (const json::array* array = value.if_array()) {
    // Element by element, so a bad early element is reported before a short array.
    for (std::size_t i = 0; i < field_count; ++i) {
      if (i >= array->size()) {
        // With five fields and a minimum of 3, an array of 3 stops here at i = 3 and leaves the
        // last two empty, even if their types are required. An array of 2 fails at i = 2.
        if (i >= min_array_length) break;
        return fail("invalid length " + std::to_string(array->size()) + ", expected " +
                    struct_with_fields(record_name, field_count));
      }
      OAK_ASSIGN_OR_RETURN(values[i], read_field((*array)[i], fields[i].type));
    }
    // Checked after the loop, so a wrongly typed element among the known fields is reported before
    // the excess length.
    if (array->size() > field_count) {
      return fail("invalid length " + std::to_string(array->size()) + ", expected fewer elements in array");
    }
    return values;
  }
  const json::object* object = value.if_object();
  if (object == nullptr) return invalid_type(value, "struct " + std::string(record_name));

  // Kept apart from `values` because an empty value there may also come from a null that was
  // present.
  std::vector<bool> seen(field_count, false);
  for (const auto& member : *object) {
    for (std::size_t i = 0; i < field_count; ++i) {
      // A member whose key matches no spec is skipped without an error.
      if (fields[i].key != member.key()) continue;
      OAK_ASSIGN_OR_RETURN(values[i], read_field(member.value(), fields[i].type));
      seen[i] = true;
      break;
    }
  }
  // Runs after the members are read, so a badly typed member is reported before a missing one;
  // among missing keys, the first in spec order is named.
  for (std::size_t i = 0; i < field_count; ++i) {
    if (!seen[i] && !may_be_missing(fields[i].type)) return fail("missing field `" + std::string(fields[i].key) + "`");
  }
  return values;
}

}  // namespace oak
