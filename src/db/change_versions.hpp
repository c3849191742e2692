// A record's `version`: every local change of a synchronised collection
// raises it on each record the change alters, to one more than the copy it
// changed, so an edit is newer than the copy it was made from even within the
// clock's second (two copies are ordered by their time, then their version).
// The store raises it when a change is staged, whichever way the change came
// (a create, a patch, the record life, a raw write, a settings document); a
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

#include "json/json.hpp"

namespace oak {

class CollectionText;
class DocumentEdits;

// A record's `version`: a JSON integer of 0 or more; anything else is 0.
std::uint64_t record_version(const json::value& document);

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
  // Gives `changed` one more than the version of `before`, the copy it changed.
  void raise(json::object& changed, const json::value& before);
  std::optional<std::uint64_t> of(const json::value& document) const;

 private:
  std::unordered_map<std::string, std::uint64_t> versions_;
};

// Raises each record of `after` that differs, as a value, from its copy in
// `before` (the same `_id` of the same school).
void raise_changed_versions(const json::array& before, json::array& after, RaisedVersions& raised);
// The same for the edits of a change decided on `read`: a replaced document
// against the one it replaces, an added one against a removed one with its
// `_id` and school.
void raise_changed_versions(const CollectionText& read, DocumentEdits& edits, RaisedVersions& raised);

// The version the change under way in this thread gave `document` of
// `collection`, if it raised one.
std::optional<std::uint64_t> version_raised_in_change(const std::filesystem::path& db_dir,
                                                      std::string_view collection, const json::value& document);
// Sets on a copy of a changed document the version the store gave the
// record, if the change under way raised one: so the change queue's payload
// and a command's answer are the record as stored.
void take_raised_version(const std::filesystem::path& db_dir, std::string_view collection, json::object& document);

}  // namespace oak
