#include "record_life/record_fields.hpp"

#include "core/clock.hpp"
#include "core/ids.hpp"
#include "json/json_members.hpp"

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
  std::optional<std::string> text = non_empty_text(payload, key);
  if (!text) return fail(std::string(key) + " is required");
  return std::move(*text);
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
  return json::object{{"_id", payload.at("_id")}, {"orgId", payload.at("orgId")}};
}

void reserve_time_stamps(json::object& document) {
  document["createdAt"] = nullptr;
  document["updatedAt"] = nullptr;
}

json::object new_school_record(const Caller& caller) {
  return json::object{{"_id", new_random_id()}, {"orgId", caller.company_id}};
}

void stamp_recorded_now(json::object& record, const Caller& caller) {
  record["recordedBy"] = caller.user_id;
  const std::string now = now_iso_string();
  record["createdAt"] = now;
  record["updatedAt"] = now;
}

}  // namespace oak
