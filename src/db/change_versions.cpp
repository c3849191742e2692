/*
 * Raises the version of records that a local change altered and remembers the result by record
 * key. Both forms of `raise_changed_versions` pair a new document with its old copy by that key,
 * compare them by value and hand real differences to `RaisedVersions::raise`. One works on whole
 * arrays, the other on a set of edits. The last two functions look the raised versions up again
 * through the thread's current `CommitScope`, so they find something only while that change is
 * under way.
 */
#include "db/change_versions.hpp"

#include <cstdint>
#include <limits>

#include "db/collection_text.hpp"
#include "db/commit_scope.hpp"
#include "db/document_edits.hpp"
#include "db/synced_collections.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"

namespace oak {
namespace {

// A depth rather than a flag, so that when an inner `StoringCopies` ends, an outer one on the same
// thread still holds versions back.
thread_local int storing_copies_depth = 0;

// What tells one record from another in a collection: its `_id` and its
// school (`orgId`, else `companyId`), since two schools' records may share an id.
std::optional<std::string> record_key(const json::value& document) {
  const json::object* object = document.if_object();
  if (object == nullptr) return std::nullopt;
  const json::value* id = object->if_contains("_id");
  std::optional<std::string> key = id != nullptr ? id_value(*id) : std::nullopt;
  if (!key) return std::nullopt;
  std::string owner = id_member(*object, "orgId").value_or(text_member_or(*object, "companyId"));
  // The zero byte keeps the two parts apart: without it, id "1" of school "23" and id "12" of
  // school "3" would give the same key.
  key->push_back('\0');
  key->append(owner);
  return key;
}

// The copies of `before` by record key, the first of each.
std::unordered_map<std::string, const json::value*> by_key(const json::array& before) {
  // The map points into `before`, so that array must outlive it and stay unchanged while it is in
  // use.
  std::unordered_map<std::string, const json::value*> copies;
  copies.reserve(before.size());
  for (const json::value& document : before) {
    if (auto key = record_key(document)) copies.try_emplace(std::move(*key), &document);
  }
  return copies;
}

}  // namespace

std::uint64_t record_version(const json::value& document) {
  const json::object* object = document.if_object();
  const json::value* version = object != nullptr ? object->if_contains("version") : nullptr;
  if (version == nullptr) return 0;
  if (version->is_uint64()) return version->get_uint64();
  // Negative, fractional and text versions fall through to 0, so the next raise gives such a
  // record version 1.
  if (version->is_int64() && version->get_int64() >= 0) return static_cast<std::uint64_t>(version->get_int64());
  return 0;
}

StoringCopies::StoringCopies() { ++storing_copies_depth; }
StoringCopies::~StoringCopies() { --storing_copies_depth; }

bool raises_versions(std::string_view collection) {
  return storing_copies_depth == 0 && is_synced_collection(collection);
}

void RaisedVersions::raise(json::object& changed, const json::value& before) {
  // Kept within a signed 64-bit integer, which the remote database holds.
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::uint64_t previous = record_version(before);
  // Version 4 becomes 5, while a version at or above the limit is stored as the limit, so the cast
  // to a signed integer cannot overflow.
  const std::uint64_t version = previous < kHighest ? previous + 1 : kHighest;
  changed["version"] = static_cast<std::int64_t>(version);
  if (auto key = record_key(json::value(changed))) versions_.insert_or_assign(std::move(*key), version);
}

std::optional<std::uint64_t> RaisedVersions::of(const json::value& document) const {
  auto key = record_key(document);
  if (!key) return std::nullopt;
  auto found = versions_.find(*key);
  if (found == versions_.end()) return std::nullopt;
  return found->second;
}

void raise_changed_versions(const json::array& before, json::array& after, RaisedVersions& raised) {
  // Most changes keep the documents in place: the copy at the same position
  // is tried first, and the index by key is made only when one is not there.
  std::optional<std::unordered_map<std::string, const json::value*>> copies;
  for (std::size_t position = 0; position < after.size(); ++position) {
    json::value& document = after[position];
    if (!document.is_object()) continue;
    auto key = record_key(document);
    if (!key) continue;
    const json::value* copy = nullptr;
    // With A, B, C before and A, C after, A matches in place, but C meets B at position 1 and
    // makes the index necessary.
    if (position < before.size() && record_key(before[position]) == key) {
      copy = &before[position];
    } else {
      if (!copies) copies = by_key(before);
      auto found = copies->find(*key);
      if (found != copies->end()) copy = found->second;
    }
    // The version counts in the comparison too, and the raise starts from the old copy: 4 before
    // and 9 after is stored as 5. A record without an old copy is left alone.
    if (copy != nullptr && *copy != document) raised.raise(document.get_object(), *copy);
  }
}

void raise_changed_versions(const CollectionText& read, DocumentEdits& edits, RaisedVersions& raised) {
  for (auto& [position, replacement] : edits.changed_) {
    // An empty replacement marks a removal, which the second pass handles; a position past the end
    // of `read` has no stored document to compare with.
    if (!replacement || !replacement->is_object() || position >= read.size()) continue;
    const json::value copy = read.document(position);
    const std::optional<std::string> key = record_key(*replacement);
    // A replacement with another id or school is a different record, so it does not continue the
    // old one's version.
    if (key && record_key(copy) == key && copy != *replacement) {
      raised.raise(replacement->get_object(), copy);
    }
  }
  // A document removed and added again (moved to the end) is the same record.
  std::unordered_map<std::string, json::value> removed;
  for (const auto& [position, replacement] : edits.changed_) {
    if (replacement || position >= read.size()) continue;
    json::value copy = read.document(position);
    if (auto key = record_key(copy)) removed.try_emplace(std::move(*key), std::move(copy));
  }
  // Leaving here spares parsing the appended texts when no removed record could match them.
  if (removed.empty()) return;
  for (auto& added : edits.appended_) {
    if (auto* text = std::get_if<std::string>(&added)) {
      Result<json::value> parsed = parse_json(*text);
      if (!parsed) continue;  // the writer's text always reads; a doubt leaves it as written
      auto key = record_key(*parsed);
      if (!key || !removed.contains(*key)) continue;
      // Only text that matches a removed record is swapped for its parsed value, because the
      // version has to be set on an object; other text stays as written. From here on the entry
      // holds a `json::value`, which the `std::get` below relies on.
      added = std::move(*parsed);
    }
    json::value& document = std::get<json::value>(added);
    auto key = record_key(document);
    if (!key) continue;
    auto found = removed.find(*key);
    // A key exists only for an object, so `get_object` is valid here. A record put back unchanged
    // keeps its version.
    if (found != removed.end() && found->second != document) raised.raise(document.get_object(), found->second);
  }
}

std::optional<std::uint64_t> version_raised_in_change(const std::filesystem::path& db_dir,
                                                      std::string_view collection, const json::value& document) {
  // No result can mean that this thread has no change under way for the directory, that nothing
  // was raised in the collection, or that this record was not altered.
  const CommitScope* scope = CommitScope::current(db_dir);
  if (scope == nullptr) return std::nullopt;
  const RaisedVersions* raised = scope->raised_versions(collection);
  return raised != nullptr ? raised->of(document) : std::nullopt;
}

void take_raised_version(const std::filesystem::path& db_dir, std::string_view collection, json::object& document) {
  const RaisedVersions* raised = nullptr;
  if (const CommitScope* scope = CommitScope::current(db_dir)) raised = scope->raised_versions(collection);
  if (raised == nullptr) return;
  // The document is found by its own id and school, so both must already be set on the copy;
  // without a match its version stays as it is.
  if (auto version = raised->of(json::value(document))) document["version"] = static_cast<std::int64_t>(*version);
}

}  // namespace oak
