// Reads a typed record (a command's filter or input record, a stored secret
// envelope) from its JSON value: an object read by keys, or an array read by
// position in declared field order. Failures are one message, the first
// problem met, worded as the pages and tests expect:
//   invalid type: <found>, expected <expectation>
//   invalid value: <found>, expected u64
//   missing field `<key>`
//   invalid length <n>, expected struct <Name> with <k> elements
//   invalid length <n>, expected fewer elements in array
// Keys that are not fields are ignored; keys match exactly (case-sensitive).
// Thread-safe: pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json_mismatch.hpp"
#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

enum class FieldType {
  optional_text,
  required_text,
  optional_count,
  required_text_list,
  optional_flag,
  defaulted_number,  // any JSON number, as a double; may be missing, but null is refused
  required_millis,  // a whole number that fits a signed 64-bit value
  required_number,  // any JSON number, as a double
};

// One field's value as read; monostate for an absent optional field.
using FieldValue =
    std::variant<std::monostate, std::string, std::uint64_t, std::vector<std::string>, bool, double, std::int64_t>;

struct FieldSpec {
  std::string_view key;
  FieldType type;
};

// Reads `value` against the fields; the values come back in field order.
// `record_name` is used in the messages ("struct <record_name>"). The array
// form needs at least `min_array_length` elements; the fields after them may
// be left out.
Result<std::vector<FieldValue>> read_record_fields(const json::value& value, std::string_view record_name,
                                                   const FieldSpec* fields, std::size_t field_count,
                                                   std::size_t min_array_length);


// A record type described by its name and its fields, each bound to a member.
template <class Record>
struct RecordField {
  using Member =
      std::variant<std::optional<std::string> Record::*, std::string Record::*, std::optional<std::uint64_t> Record::*,
                   std::vector<std::string> Record::*, std::optional<bool> Record::*, std::optional<double> Record::*,
                   std::int64_t Record::*, double Record::*>;
  std::string_view key;
  FieldType type;
  Member member;
};

template <class Record, std::size_t N>
struct RecordShape {
  using Type = Record;
  std::string_view name;
  std::array<RecordField<Record>, N> fields;
  // Elements the array form needs; fields after them may be left out.
  std::size_t min_array_length = N;
};

namespace record_detail {

template <class Record>
void assign(Record& record, const RecordField<Record>& field, FieldValue&& value) {
  std::visit(
      [&](auto member) {
        using Target = std::remove_reference_t<decltype(record.*member)>;
        if constexpr (std::is_same_v<Target, std::optional<std::string>>) {
          if (auto* text = std::get_if<std::string>(&value)) record.*member = std::move(*text);
        } else if constexpr (std::is_same_v<Target, std::string>) {
          if (auto* text = std::get_if<std::string>(&value)) record.*member = std::move(*text);
        } else if constexpr (std::is_same_v<Target, std::optional<std::uint64_t>>) {
          if (auto* count = std::get_if<std::uint64_t>(&value)) record.*member = *count;
        } else if constexpr (std::is_same_v<Target, std::vector<std::string>>) {
          if (auto* list = std::get_if<std::vector<std::string>>(&value)) record.*member = std::move(*list);
        } else if constexpr (std::is_same_v<Target, std::optional<double>>) {
          if (auto* number = std::get_if<double>(&value)) record.*member = *number;
        } else if constexpr (std::is_same_v<Target, double>) {
          if (auto* number = std::get_if<double>(&value)) record.*member = *number;
        } else if constexpr (std::is_same_v<Target, std::int64_t>) {
          if (auto* whole = std::get_if<std::int64_t>(&value)) record.*member = *whole;
        } else {
          if (auto* flag = std::get_if<bool>(&value)) record.*member = *flag;
        }
      },
      field.member);
}

}  // namespace record_detail

// A required record: the value must be an object or array that fits.
template <class Record, std::size_t N>
Result<Record> read_record(const json::value& value, const RecordShape<Record, N>& shape) {
  std::array<FieldSpec, N> specs;
  for (std::size_t i = 0; i < N; ++i) specs[i] = {shape.fields[i].key, shape.fields[i].type};
  OAK_ASSIGN_OR_RETURN(auto values, read_record_fields(value, shape.name, specs.data(), N, shape.min_array_length));
  Record record{};
  for (std::size_t i = 0; i < N; ++i) record_detail::assign(record, shape.fields[i], std::move(values[i]));
  return record;
}

// An optional record: a missing argument (nullptr) or null gives no record.
template <class Record, std::size_t N>
Result<std::optional<Record>> read_optional_record(const json::value* value, const RecordShape<Record, N>& shape) {
  if (value == nullptr || value->is_null()) return std::optional<Record>{};
  OAK_ASSIGN_OR_RETURN(Record record, read_record(*value, shape));
  return std::optional<Record>(std::move(record));
}

// The check the command table runs on a record argument before the handler.
template <class Record, std::size_t N>
std::function<Status(const json::object&)> record_check(const RecordShape<Record, N>& shape) {
  return [&shape](const json::object& object) -> Status {
    OAK_TRY(read_record(json::value(object), shape));
    return {};
  };
}

}  // namespace oak
