/*
 * Takes typed fields out of a page's payload and writes the members that school records share. The
 * text readers build on one another, from non_empty_text through required_text to required_date,
 * and return owned strings, so their results do not depend on the payload staying alive. A record
 * made by hand starts with new_school_record, gets its own fields, and is closed by
 * stamp_recorded_now.
 */
#include "record_life/record_fields.hpp"

#include "core/clock.hpp"
#include "core/ids.hpp"
#include "json/json_members.hpp"
#include "lists/iso_time.hpp"

namespace oak {

namespace {

std::optional<std::string> copied(std::optional<std::string_view> text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::optional<std::string> trimmed_text(const json::object& payload, std::string_view key) {
  return copied(non_blank_text_member(payload, key));
}

std::optional<std::string> non_empty_text(const json::object& payload, std::string_view key) {
  return copied(non_empty_text_member(payload, key));
}

Result<std::string> required_text(const json::object& payload, std::string_view key) {
  // Only an empty text counts as missing here; a text of spaces passes and is returned untrimmed.
  std::optional<std::string> text = non_empty_text(payload, key);
  if (!text) return fail(std::string(key) + " is required");
  return std::move(*text);
}

std::string not_a_date_text(std::string_view key) { return std::string(key) + " must be a date (YYYY-MM-DD)"; }

Result<std::string> required_date(const json::object& payload, std::string_view key) {
  OAK_ASSIGN_OR_RETURN(std::string text, required_text(payload, key));
  if (!is_date_text(text)) return fail(not_a_date_text(key));
  return text;
}

Status check_given_date(const json::object& payload, std::string_view key) {
  const json::value* value = payload.if_contains(key);
  if (value == nullptr) return {};
  if (!value->is_string() || !is_date_text(value->get_string())) return fail(not_a_date_text(key));
  return {};
}

bool is_text_among(const json::value* value, std::span<const std::string_view> allowed) {
  if (value == nullptr || !value->is_string()) return false;
  for (std::string_view text : allowed) {
    if (value->get_string() == text) return true;
  }
  return false;
}

void copy_given(json::object& document, const json::object& payload, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (const json::value* value = given_member(payload, key)) document[key] = *value;
  }
}

json::object record_ids_of(const json::object& payload) {
  // Both members must already be there, since at() throws on a missing key. build_record sets them
  // before the prepare hook only for the whole_payload shape.
  return json::object{{"_id", payload.at("_id")}, {"orgId", payload.at("orgId")}};
}

void reserve_time_stamps(json::object& document) {
  // The nulls only hold the keys' positions. They are replaced in build_record when the kind's
  // stamps are kept; otherwise they stay null.
  document["createdAt"] = nullptr;
  document["updatedAt"] = nullptr;
}

json::object new_school_record(const Caller& caller) {
  return json::object{{"_id", new_random_id()}, {"orgId", caller.company_id}};
}

void stamp_recorded_now(json::object& record, const Caller& caller) {
  record["recordedBy"] = caller.user_id;
  // Read once so that both stamps of a new record are equal.
  const std::string now = now_iso_string();
  record["createdAt"] = now;
  record["updatedAt"] = now;
}

}  // namespace oak
