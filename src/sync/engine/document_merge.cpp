#include "sync/engine/document_merge.hpp"

#include <algorithm>
#include <vector>

#include "store/change_times.hpp"
#include "store/change_versions.hpp"
#include "store/figure_versions.hpp"
#include "json/json_writer.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/release_prints.hpp"
#include "sync/engine/sync_state.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

std::string_view time_text(const json::object& document) {
  // A present `updatedAt` decides, even when it is no text; then the time of
  // a mark's last change, which keeps no `updatedAt`.
  if (document.contains("updatedAt")) return text_member(document, "updatedAt").value_or("");
  return text_member(document, document.contains(kChangedAtKey) ? kChangedAtKey : "createdAt").value_or("");
}

bool is_sync_mark(std::string_view key) {
  return key == "syncStatus" || key == "lastSyncedAt" || key == "syncPrint";
}

std::size_t content_member_count(const json::object& document) {
  std::size_t count = 0;
  for (const auto& member : document) count += is_sync_mark(member.key()) ? 0 : 1;
  return count;
}

// The compact text of `value` with every object's members in key order.
void append_canonical(std::string& text, const json::value& value, bool top) {
  if (!value.is_object()) {
    if (!value.is_array()) {
      text += to_compact_json(value);
      return;
    }
    text += '[';
    bool first = true;
    for (const json::value& element : value.get_array()) {
      if (!first) text += ',';
      first = false;
      append_canonical(text, element, false);
    }
    text += ']';
    return;
  }
  std::vector<const json::key_value_pair*> members;
  for (const auto& member : value.get_object()) {
    if (!(top && is_sync_mark(member.key()))) members.push_back(&member);
  }
  std::sort(members.begin(), members.end(), [](const auto* a, const auto* b) { return a->key() < b->key(); });
  text += '{';
  bool first = true;
  for (const auto* member : members) {
    if (!first) text += ',';
    first = false;
    text += to_compact_json(json::value(member->key()));
    text += ':';
    append_canonical(text, member->value(), false);
  }
  text += '}';
}

const json::object& as_object(const json::value& value) {
  static const json::object kEmpty;
  return value.is_object() ? value.get_object() : kEmpty;
}

}  // namespace

std::string_view copy_time_text(const json::value& copy) { return time_text(as_object(copy)); }

std::optional<json::value> document_sync_id(const json::value& document) {
  if (!document.is_object()) return std::nullopt;
  const json::object& object = document.get_object();
  const json::value* id = object.if_contains("_id");
  if (id == nullptr) id = object.if_contains("id");
  if (id == nullptr || id->is_null()) return std::nullopt;
  return *id;
}

bool second_is_newer(const json::value& first, const json::value& second) {
  const std::uint64_t first_version = record_version(first);
  const std::uint64_t second_version = record_version(second);
  // string_view compares as unsigned bytes through char_traits<char>::compare.
  const std::string_view first_time = time_text(as_object(first));
  const std::string_view second_time = time_text(as_object(second));
  // A copy whose figures alone were written again since its last edit
  // yields to an edit of the copy before it (store/figure_versions.hpp). An
  // older release knows no such write and keeps its own rule below.
  if (!older_release_copy(first) && !older_release_copy(second)) {
    const std::uint64_t first_edit = edit_version(first);
    const std::uint64_t second_edit = edit_version(second);
    if (first_edit != second_edit) return second_edit > first_edit;
    // Equal edit versions at two times are concurrent edits, whatever
    // writes of figures followed either: the later edit wins.
    if (first_time != second_time) return second_time > first_time;
  }
  if (second_version != first_version) {
    // Every local change raises `version` past the copy it changed, so the
    // greater version is the edit, whatever either device's clock said.
    const bool by_version = second_version > first_version;
    // An older release orders by the time first: where the two rules
    // disagree about a copy it wrote, its rule decides, so both releases
    // keep the same copy (release_prints.hpp).
    if (first_time != second_time && (second_time > first_time) != by_version &&
        (older_release_copy(first) || older_release_copy(second))) {
      return !by_version;
    }
    return by_version;
  }
  // Equal versions are truly concurrent edits: the later time text, then the
  // greater content, whichever copy is whose and whatever its members'
  // order, so every device settles on the same copy.
  return second_time != first_time ? second_time > first_time
                                   : canonical_content_text(second) > canonical_content_text(first);
}

bool second_is_later(const json::value& first, const json::value& second) {
  if (!second_is_newer(first, second)) return false;
  const bool same_versions =
      edit_version(first) == edit_version(second) && record_version(first) == record_version(second);
  return !same_versions || time_text(as_object(first)) != time_text(as_object(second));
}

std::pair<json::value, bool> newer_document_wins(const json::value& first, const json::value& second) {
  const bool second_wins = second_is_newer(first, second);
  return {stamp_synced(second_wins ? second : first), second_wins};
}

bool same_record(const json::value& first, const json::value& second) {
  if (!first.is_object() || !second.is_object()) return first == second;
  const json::object& a = first.get_object();
  const json::object& b = second.get_object();
  if (content_member_count(a) != content_member_count(b)) return false;
  for (const auto& member : a) {
    if (is_sync_mark(member.key())) continue;
    const json::value* other = b.if_contains(member.key());
    if (other == nullptr || *other != member.value()) return false;
  }
  return true;
}

std::string canonical_content_text(const json::value& document) {
  std::string text;
  append_canonical(text, document, true);
  return text;
}

json::value stamp_synced(json::value value) {
  if (value.is_object()) {
    const bool older = older_release_copy(value);
    json::object& object = value.get_object();
    object["syncStatus"] = "synced";
    object["lastSyncedAt"] = sync_clock().now_text();
    seal_copy(value, older);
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
