// A record's `version`: every local change of a synchronised collection
// raises it on each record the change alters, to one more than the copy it
// changed, so an edit is newer than the copy it was made from even within the
// clock's second (two copies are ordered by their time, then their version).
// The store raises it when a change is staged, whichever way the change came
// (a patch, the record life, a raw write, a settings document, an import); a
// change that stores copies of another side's records (a synchronisation
// run's) stores them as given. A record a change adds, or leaves equal as a
// value, keeps the version it has.
//
// Not thread-safe: a RaisedVersions belongs to one change of one thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"

namespace oak {

class CollectionText;
class DocumentEdits;

// A member that counts: a JSON integer of 0 or more; none when absent or
// anything else.
std::optional<std::uint64_t> count_member(const json::value& document, std::string_view key);

// A record's `version`: its count_member; anything else is 0.
std::uint64_t record_version(const json::value& document);

// The version a change gives a record whose copy had `previous`: one more,
// kept within a signed 64-bit integer, which the remote database holds.
std::uint64_t version_after(std::uint64_t previous);

// While one lives, the changes this thread makes store documents as given:
// copies of records as another side holds them, not local changes.
class StoringCopies {
 public:
  StoringCopies();
  ~StoringCopies();
  StoringCopies(const StoringCopies&) = delete;
  StoringCopies& operator=(const StoringCopies&) = delete;
};

// Whether a change of `collection` made now raises the versions of the
// records it alters.
bool raises_versions(std::string_view collection);

// The versions one change gave the records it altered, by record (its `_id`
// and school).
class RaisedVersions {
 public:
  // Gives `changed` one more than `previous`, the version of the copy it changed.
  void raise(json::object& changed, std::uint64_t previous);
  std::optional<std::uint64_t> of(const json::object& document) const;

 private:
  std::unordered_map<std::string, std::uint64_t> versions_;
};

// What a change of many documents as values must know of the records it
// starts from, taken before it runs: each record's key (`_id` and school),
// a 64-bit digest of its content as a value (members in any order) and its
// version. Digests cost one walk of the documents and no copy of them; two
// different contents share one with a chance of about one in 2^64.
class RecordPrints {
 public:
  explicit RecordPrints(const json::array& documents);
  // Raises each record of `after` whose content is not that of its copy
  // before (the same `_id` of the same school).
  void raise_changed(json::array& after, RaisedVersions& raised) const;

 private:
  struct Print {
    std::uint64_t key = 0;
    std::uint64_t content = 0;
    std::uint64_t version = 0;
    bool keyed = false;
  };
  std::vector<Print> prints_;
};
// The same for the edits of a change decided on `read`: a replaced document
// against the one it replaces, an added one against a removed one with its
// `_id` and school.
void raise_changed_versions(const CollectionText& read, DocumentEdits& edits, RaisedVersions& raised);

// Sets on a copy of a changed document the version the store gave the
// record, if the change under way raised one: so the change queue's payload
// and a command's answer are the record as stored.
void take_raised_version(const std::filesystem::path& db_dir, std::string_view collection, json::object& document);

}  // namespace oak
