#include "sync/engine/document_merge.hpp"

#include "core/ids.hpp"
#include "json/json_writer.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/sync_state.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

std::string_view time_text(const json::object& document) {
  const json::value* value = document.if_contains("updatedAt");
  if (value == nullptr) value = document.if_contains("createdAt");
  return value != nullptr && value->is_string() ? std::string_view(value->get_string()) : std::string_view();
}

std::optional<std::uint64_t> version_of(const json::object& document) {
  const json::value* value = document.if_contains("version");
  if (value == nullptr) return std::nullopt;
  if (value->is_uint64()) return value->get_uint64();
  if (value->is_int64() && value->get_int64() >= 0) return static_cast<std::uint64_t>(value->get_int64());
  return std::nullopt;
}

const json::object& as_object(const json::value& value) {
  static const json::object kEmpty;
  return value.is_object() ? value.get_object() : kEmpty;
}

}  // namespace

std::optional<json::value> document_sync_id(const json::value& document) {
  if (!document.is_object()) return std::nullopt;
  const json::object& object = document.get_object();
  const json::value* id = object.if_contains("_id");
  if (id == nullptr) id = object.if_contains("id");
  if (id == nullptr || id->is_null()) return std::nullopt;
  return *id;
}

std::pair<json::value, bool> newer_document_wins(const json::value& first, const json::value& second) {
  const json::object& a = as_object(first);
  const json::object& b = as_object(second);
  const std::string_view first_time = time_text(a);
  const std::string_view second_time = time_text(b);
  bool second_wins = false;
  // string_view compares as unsigned bytes through char_traits<char>::compare.
  if (second_time != first_time) {
    second_wins = second_time > first_time;
  } else {
    const std::uint64_t first_version = version_of(a).value_or(0);
    const std::uint64_t second_version = version_of(b).value_or(0);
    // Same time and version: the greater content wins, whichever copy is
    // whose, so every device settles on the same copy.
    second_wins = second_version != first_version ? second_version > first_version
                                                  : sync_content_text(second) > sync_content_text(first);
  }
  return {stamp_synced(second_wins ? second : first), second_wins};
}

std::string sync_content_text(const json::value& document) {
  if (!document.is_object()) return to_compact_json(document);
  const json::object& object = document.get_object();
  if (!object.contains("syncStatus") && !object.contains("lastSyncedAt")) return to_compact_json(document);
  json::object content;
  content.reserve(object.size());
  for (const auto& member : object) {
    if (member.key() != "syncStatus" && member.key() != "lastSyncedAt") content.emplace(member.key(), member.value());
  }
  return to_compact_json(content);
}

json::value stamp_synced(json::value value) {
  if (value.is_object()) {
    json::object& object = value.get_object();
    object["syncStatus"] = "synced";
    object["lastSyncedAt"] = sync_clock().now_text();
  }
  return value;
}

std::string remote_collection_name(std::string_view prefix, std::string_view collection) {
  const std::string_view trimmed = trim_unicode_whitespace(prefix);
  if (trimmed.empty()) return std::string(collection);
  return std::string(trimmed) + "_" + std::string(collection);
}

bool school_owns(std::string_view collection, const json::value& document, std::string_view org_id) {
  return names_school(collection, document, org_id) || is_device_wide(collection, document);
}

}  // namespace oak
