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
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
// Declared with `record_shape` and `field`:
//   inline constexpr auto kMonthlyTrendsInputShape =
//       record_shape("MonthlyTrendsInput", field("orgId", &MonthlyTrendsInput::org_id),
//                    field("months", &MonthlyTrendsInput::months));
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

// The one field type that reads a member of type `Member`.
template <class Member>
constexpr FieldType field_type_for() {
  if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
    return FieldType::optional_text;
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return FieldType::required_text;
  } else if constexpr (std::is_same_v<Member, std::optional<std::uint64_t>>) {
    return FieldType::optional_count;
  } else if constexpr (std::is_same_v<Member, std::vector<std::string>>) {
    return FieldType::required_text_list;
  } else if constexpr (std::is_same_v<Member, std::optional<bool>>) {
    return FieldType::optional_flag;
  } else if constexpr (std::is_same_v<Member, std::optional<double>>) {
    return FieldType::defaulted_number;
  } else if constexpr (std::is_same_v<Member, std::int64_t>) {
    return FieldType::required_millis;
  } else {
    static_assert(std::is_same_v<Member, double>, "no field type reads this member type");
    return FieldType::required_number;
  }
}

// The field `key`, read into `member` by its member type's field type.
template <class Record, class Member>
constexpr RecordField<Record> field(std::string_view key, Member Record::*member) {
  return {key, field_type_for<Member>(), member};
}

template <class Record, std::size_t N>
struct RecordShape {
  using Type = Record;
  std::string_view name;
  std::array<RecordField<Record>, N> fields;
  // Elements the array form needs; fields after them may be left out.
  std::size_t min_array_length = N;

  // The same fields under the record name an area gives a shared field set,
  // the name its messages carry.
  constexpr RecordShape named(std::string_view record_name) const {
    RecordShape renamed = *this;
    renamed.name = record_name;
    return renamed;
  }

  // The same shape whose array form needs only its first `elements` fields.
  constexpr RecordShape needing_in_array(std::size_t elements) const {
    RecordShape shorter = *this;
    shorter.min_array_length = elements;
    return shorter;
  }
};

// The shape named `name` (the name its messages carry) of the fields in
// order, the order the array form reads them in; the array form needs them all.
template <class Record, std::same_as<RecordField<Record>>... Rest>
constexpr RecordShape<Record, 1 + sizeof...(Rest)> record_shape(std::string_view name, const RecordField<Record>& first,
                                                                const Rest&... rest) {
  return {name, {{first, rest...}}};
}

namespace record_detail {

// What a member holds once read: the value itself, or an optional's value.
template <class Member>
struct ReadValue {
  using type = Member;
};
template <class Value>
struct ReadValue<std::optional<Value>> {
  using type = Value;
};

// An absent optional field (monostate) leaves its member as it is.
template <class Record>
void assign(Record& record, const RecordField<Record>& field, FieldValue&& value) {
  std::visit(
      [&](auto member) {
        using Target = std::remove_reference_t<decltype(record.*member)>;
        if (auto* read = std::get_if<typename ReadValue<Target>::type>(&value)) record.*member = std::move(*read);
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
