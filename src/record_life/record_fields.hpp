// How the school's record modules take fields from a page's payload when they
// build a new document: required texts trimmed, optional keys copied only
// when given. Pure; thread-safe.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// The payload's text, trimmed, when it is a text that is not blank.
std::optional<std::string> trimmed_text(const json::object& payload, std::string_view key);

// The payload's text when it holds at least one character (kept as given).
std::optional<std::string> non_empty_text(const json::object& payload, std::string_view key);

// The same for a text a create needs: fails with "<key> is required" when the
// payload lacks it.
Result<std::string> required_text(const json::object& payload, std::string_view key);

// What a date that is not a day alone is refused with: "<key> must be a date
// (YYYY-MM-DD)".
std::string not_a_date_text(std::string_view key);

// A date a create needs, a day alone ("YYYY-MM-DD", lists/iso_time.hpp):
// fails with "<key> is required" when the payload lacks a non-empty text and
// with "<key> must be a date (YYYY-MM-DD)" when the text is not such a day.
Result<std::string> required_date(const json::object& payload, std::string_view key);

// The same for a patch or an optional field: passes when the payload does not
// hold the key, else its value must be such a day (null is refused too).
Status check_given_date(const json::object& payload, std::string_view key);

// The value is a text equal to one of `allowed` (exactly, case-sensitive).
bool is_text_among(const json::value* value, std::span<const std::string_view> allowed);

// Copies each of `keys` that the payload holds with a value other than null,
// unchanged and in the order of `keys`.
void copy_given(json::object& document, const json::object& payload, std::initializer_list<std::string_view> keys);

// The start of a record a create's prepare hook builds anew from the
// payload: the `_id` and `orgId` the record life stamped on it, in order.
json::object record_ids_of(const json::object& payload);

// The time stamps in their place; the record life fills them when it stores.
void reserve_time_stamps(json::object& document);

// The start of a record a command builds by hand for the caller's school: a
// new `_id`, then `orgId`.
json::object new_school_record(const Caller& caller);

// The members that close such a record: `recordedBy` (the caller), then the
// time it is made as both `createdAt` and `updatedAt`.
void stamp_recorded_now(json::object& record, const Caller& caller);

}  // namespace oak
