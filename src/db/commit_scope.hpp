// One command's change of the store: every collection it changes, in nested
// modify_collection calls or in calls made inside change_together, is staged
// in memory and written when the outermost hold ends, all together or not at
// all. Internal to the store; one scope per thread and store folder.
//
// A collection stays held from its first change until the scope commits, so
// no other writer changes it in between. Its staged documents are what this
// thread reads and changes next (a load sees them; a second change starts from
// them). A failed change leaves the staged documents as they were. Changes
// deferred to the commit (the change queue's) run last, just before the
// files are written.
#pragma once

#include <filesystem>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "db/collection_lock.hpp"
#include "db/collection_store.hpp"
#include "db/document_edits.hpp"

namespace oak {

class CommitScope {
 public:
  // Becomes this thread's scope for `db_dir` until destroyed; whatever it did
  // not commit is dropped and its locks are let go.
  explicit CommitScope(std::filesystem::path db_dir);
  CommitScope(const CommitScope&) = delete;
  CommitScope& operator=(const CommitScope&) = delete;
  ~CommitScope();

  // This thread's scope for `db_dir`, or null.
  static CommitScope* current(const std::filesystem::path& db_dir);

  Status modify(std::string_view collection, const CollectionChange& change, const ModifyOptions& options);
  Status modify_text(std::string_view collection, std::span<const std::string_view> fields,
                     const CollectionTextChange& change, const ModifyOptions& options);
  Status replace(std::string_view collection, const json::array& documents);
  void defer(std::string_view collection, CollectionChange change);
  void defer(std::string_view collection, std::span<const std::string_view> fields, CollectionTextChange change);
  // The documents staged for `collection`, or null when it is not changed.
  const json::array* staged(std::string_view collection) const;

  // Runs the deferred changes and writes every staged collection: one file
  // as ever, several through a commit record. Fails with the store's text.
  Status commit();

 private:
  struct Held {
    std::string collection;
    CollectionLock lock;
    // Staged, once changed: as values, or as a read and its edits until this
    // thread reads or changes the collection as values again (mutable: a read
    // of the staged documents makes the values).
    mutable std::optional<json::array> documents;
    mutable std::optional<EditedCollection> edited;
    bool changing = false;

    bool is_staged() const { return documents || edited; }
    // The staged documents as values, or null when not changed.
    const json::array* staged_documents() const;
  };
  Result<Held*> hold(std::string_view collection);
  void let_go_unless_staged(Held* held);

  std::filesystem::path db_dir_;
  std::list<Held> held_;  // stable addresses across nested calls
  // A change run at the commit: of values, or (when `text_change` is set) on
  // the read without a tree with `fields` indexed.
  struct Deferred {
    std::string collection;
    CollectionChange change;
    std::span<const std::string_view> fields;
    CollectionTextChange text_change;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace oak
