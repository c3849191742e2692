/*
 * Raises the `version` of records whose content a change really altered. There are two ways to
 * find them: `RecordPrints` takes digests before the change and compares them with the array
 * afterwards, while `raise_changed_versions` compares a set of edits with the text that was read.
 * Both match records by id and school and note the new number in a `RaisedVersions`, from which
 * `take_raised_version` later brings a separate copy of the record up to date. `raises_versions`
 * says whether a collection takes part, and a live `StoringCopies` switches that off for its
 * thread.
 */
#include "store/change_versions.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "store/collection_text.hpp"
#include "store/commit_scope.hpp"
#include "store/document_edits.hpp"
#include "store/synced_collections.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"

namespace oak {
namespace {

// A depth rather than a flag, so that when an inner `StoringCopies` ends inside an outer one the
// count drops from 2 to 1 and raising stays off. Other threads are not affected.
thread_local int storing_copies_depth = 0;

// What tells one record from another in a collection: its `_id` and its
// school (`orgId`, else `companyId`), since two schools' records may share an id.
std::optional<std::string> record_key(const json::object& document) {
  const json::value* id = document.if_contains("_id");
  std::optional<std::string> key = id != nullptr ? id_value(*id) : std::nullopt;
  if (!key) return std::nullopt;
  std::string owner = id_member(document, "orgId").value_or(text_member_or(document, "companyId"));
  // The separator keeps id "ab" with school "c" apart from id "a" with school "bc".
  key->push_back('\0');
  key->append(owner);
  return key;
}
std::optional<std::string> record_key(const json::value& document) {
  const json::object* object = document.if_object();
  return object != nullptr ? record_key(*object) : std::nullopt;
}

// The id a member holds, as id_view reads it.
std::optional<std::string_view> id_text(const json::value* value) {
  return value != nullptr ? id_view(*value) : std::nullopt;
}

std::uint64_t mix(std::uint64_t digest, std::uint64_t value) {
  // The finaliser of splitmix64 over the running digest and the next value.
  std::uint64_t z = digest ^ (value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// `std::hash` promises equal results only within one run of the program, so these digests must not
// be stored or sent.
std::uint64_t text_digest(std::string_view text) { return std::hash<std::string_view>{}(text); }

// A digest of the value as a value: an object's members in any order give
// the same one, as they compare equal.
std::uint64_t content_digest(const json::value& value) {
  // The kind goes in first, so the integer 1, the double 1.0 and `true` do not pass for the same
  // content.
  std::uint64_t digest = mix(0, static_cast<std::uint64_t>(value.kind()));
  switch (value.kind()) {
    case json::kind::null: return digest;
    case json::kind::bool_: return mix(digest, value.get_bool() ? 1 : 0);
    case json::kind::int64: return mix(digest, static_cast<std::uint64_t>(value.get_int64()));
    case json::kind::uint64: return mix(digest, value.get_uint64());
    case json::kind::double_: return mix(digest, std::bit_cast<std::uint64_t>(value.get_double()));
    case json::kind::string: return mix(digest, text_digest(value.get_string()));
    case json::kind::array:
      for (const json::value& element : value.get_array()) digest = mix(digest, content_digest(element));
      return digest;
    case json::kind::object: {
      std::uint64_t members = 0;  // a sum, whatever their order
      for (const auto& member : value.get_object()) {
        // Key and value are mixed before they are added, so swapping the values of two members
        // still changes the sum.
        members += mix(text_digest(member.key()), content_digest(member.value()));
      }
      return mix(digest, members);
    }
  }
  return digest;
}

// A digest of the record's key, when it has an `_id`.
std::optional<std::uint64_t> key_digest(const json::object& document) {
  // Follows the same id and school rule as `record_key`, but gives a number and builds no joined
  // text.
  const std::optional<std::string_view> id = id_text(document.if_contains("_id"));
  if (!id) return std::nullopt;
  std::optional<std::string_view> owner = id_text(document.if_contains("orgId"));
  if (!owner) owner = text_member(document, "companyId").value_or("");
  return mix(text_digest(*id), text_digest(*owner));
}

}  // namespace

std::optional<std::uint64_t> count_member(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  const json::value* count = object != nullptr ? object->if_contains(key) : nullptr;
  if (count == nullptr) return std::nullopt;
  // A count may be held as a signed or an unsigned integer, so both are accepted; a negative,
  // fractional or text value gives nothing.
  if (count->is_uint64()) return count->get_uint64();
  if (count->is_int64() && count->get_int64() >= 0) return static_cast<std::uint64_t>(count->get_int64());
  return std::nullopt;
}

// A record without a usable version counts as 0, so its first raise gives 1.
std::uint64_t record_version(const json::value& document) { return count_member(document, "version").value_or(0); }

StoringCopies::StoringCopies() { ++storing_copies_depth; }
StoringCopies::~StoringCopies() { --storing_copies_depth; }

bool raises_versions(std::string_view collection) {
  return storing_copies_depth == 0 && is_synced_collection(collection);
}

std::uint64_t version_after(std::uint64_t previous) {
  // The version is stored as a signed integer, so it stops at that type's maximum: 5 becomes 6,
  // but the maximum stays as it is instead of wrapping to a negative number.
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return previous < kHighest ? previous + 1 : kHighest;
}

// The number follows the version before the change, not the one in the changed document: if 4 was
// stored and the writer put 9, the result is 5. A document without an id is still raised but
// cannot be looked up afterwards.
void RaisedVersions::raise(json::object& changed, std::uint64_t previous) {
  const std::uint64_t version = version_after(previous);
  changed["version"] = static_cast<std::int64_t>(version);
  if (auto key = record_key(changed)) versions_.insert_or_assign(std::move(*key), version);
}

std::optional<std::uint64_t> RaisedVersions::of(const json::object& document) const {
  auto key = record_key(document);
  if (!key) return std::nullopt;
  auto found = versions_.find(*key);
  if (found == versions_.end()) return std::nullopt;
  return found->second;
}

RecordPrints::RecordPrints(const json::array& documents) {
  prints_.reserve(documents.size());
  for (const json::value& document : documents) {
    Print print;
    if (const json::object* object = document.if_object()) {
      if (auto key = key_digest(*object)) {
        print = {*key, content_digest(document), record_version(document), true};
      }
    }
    // A document without a key gets a blank print too, so that positions in `prints_` match those
    // in the array.
    prints_.push_back(print);
  }
}

void RecordPrints::raise_changed(json::array& after, RaisedVersions& raised) const {
  // Most changes keep the documents in place: the print at the same position
  // is tried first, and the index by key is made only when one is not there.
  std::optional<std::unordered_map<std::uint64_t, const Print*>> by_key;
  for (std::size_t position = 0; position < after.size(); ++position) {
    json::object* document = after[position].if_object();
    if (document == nullptr) continue;
    const std::optional<std::uint64_t> key = key_digest(*document);
    if (!key) continue;
    const Print* before = nullptr;
    // If the first of three records was removed, position 0 now holds the second one's key; the
    // print there does not match and the index is used instead.
    if (position < prints_.size() && prints_[position].keyed && prints_[position].key == *key) {
      before = &prints_[position];
    } else {
      if (!by_key) {
        by_key.emplace();
        by_key->reserve(prints_.size());
        for (const Print& print : prints_) {
          // When two prints share a key, the first one stays.
          if (print.keyed) by_key->try_emplace(print.key, &print);
        }
      }
      auto found = by_key->find(*key);
      if (found != by_key->end()) before = found->second;
    }
    // A record with no earlier print is new and keeps the version it came with. The old version
    // comes from the print because the array may have been changed in place.
    if (before != nullptr && before->content != content_digest(after[position])) raised.raise(*document, before->version);
  }
}

void raise_changed_versions(const CollectionText& read, DocumentEdits& edits, RaisedVersions& raised) {
  for (auto& [position, replacement] : edits.changed_) {
    // A position without a replacement is a removal, dealt with below.
    if (!replacement || !replacement->is_object() || position >= read.size()) continue;
    const json::value copy = read.document(position);
    const std::optional<std::string> key = record_key(*replacement);
    // The keys must agree: a different record put at this position is not a new version of the old
    // one. Equal content is left alone, so writing a record back unchanged does not raise it.
    if (key && record_key(copy) == key && copy != *replacement) {
      raised.raise(replacement->get_object(), record_version(copy));
    }
  }
  // A document removed and added again (moved to the end) is the same record.
  if (edits.appended_.empty()) return;
  std::unordered_map<std::string, json::value> removed;
  for (const auto& [position, replacement] : edits.changed_) {
    if (replacement || position >= read.size()) continue;
    json::value copy = read.document(position);
    if (auto key = record_key(copy)) removed.try_emplace(std::move(*key), std::move(copy));
  }
  if (removed.empty()) return;
  for (auto& added : edits.appended_) {
    // An appended document may be held as text. It is parsed to learn its key, but replaced by the
    // parsed value only when that key was also removed; otherwise the writer's text stays.
    if (auto* text = std::get_if<std::string>(&added)) {
      Result<json::value> parsed = parse_json(*text);
      if (!parsed) continue;  // the writer's text always reads; a doubt leaves it as written
      auto key = record_key(*parsed);
      if (!key || !removed.contains(*key)) continue;
      added = std::move(*parsed);
    }
    json::value& document = std::get<json::value>(added);
    auto key = record_key(document);
    if (!key) continue;
    auto found = removed.find(*key);
    // A record that was only moved compares equal and keeps its version.
    if (found != removed.end() && found->second != document) {
      raised.raise(document.get_object(), record_version(found->second));
    }
  }
}

// Gives the caller's own copy the version its stored record was raised to. Outside a commit scope,
// or when this record was not raised, the document is left as it is.
void take_raised_version(const std::filesystem::path& db_dir, std::string_view collection, json::object& document) {
  const RaisedVersions* raised = nullptr;
  if (const CommitScope* scope = CommitScope::current(db_dir)) raised = scope->raised_versions(collection);
  if (raised == nullptr) return;
  if (auto version = raised->of(document)) document["version"] = static_cast<std::int64_t>(*version);
}

}  // namespace oak
