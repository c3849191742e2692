// One change of the store: every collection it changes, in nested
// modify_collection calls or in calls made inside change_together (a whole
// command, when the dispatcher runs it as one), is staged in memory and
// written when the outermost hold ends, all together or not at all, with the
// files of the secrets folder beside the store that it replaces. Internal to
// the store; one scope per thread and store folder.
//
// A collection stays held from its first change until the scope commits, so
// no other writer changes it in between; so does one whose change wrote
// nothing back but ran nested changes that staged something (a guard: they
// were decided on what it held). Its staged documents are what this
// thread reads and changes next (a load sees them; a second change starts from
// them). A failed change, nested or not, leaves the staged documents as they
// were before it (the scope keeps what it replaced until that change ends).
// Changes deferred to the commit (the change queue's) run last, just before
// the files are written.
//
// A collection below one the scope holds is taken without waiting; when
// another change holds it, the scope is spoilt (conflicted()): its runner
// drops all it staged and runs the change again, holding first, in lock
// order, every collection the spoilt run held or wanted. No change ever waits
// in a cycle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "store/collection_lock.hpp"
#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "store/commit_record.hpp"
#include "store/document_edits.hpp"

namespace oak {

// A lock the scope holds: of a collection, or of a file of the secrets folder.
struct HoldName {
  std::string name;
  bool in_secrets = false;
  auto operator<=>(const HoldName&) const = default;
};

struct CommitScopeOptions {
  // Taken first, in lock order, and held until the commit.
  std::vector<HoldName> hold_first;
  // The loads made before the scope stages its first change see one
  // committed state: the scope holds the commit step shared (CommitReadHold)
  // from its first load, through changes that write nothing (a seeding step
  // that finds its records), until it takes a collection after staging one.
  // While it holds it, a collection's lock is only tried: one held by another
  // change spoils the run, and the next holds it first.
  bool reads_of_one_moment = false;
};

class CommitScope {
 public:
  using Options = CommitScopeOptions;

  // Becomes this thread's scope for `db_dir` until destroyed; whatever it did
  // not commit is dropped and its locks are let go.
  explicit CommitScope(std::filesystem::path db_dir, Options options = {});
  CommitScope(const CommitScope&) = delete;
  CommitScope& operator=(const CommitScope&) = delete;
  ~CommitScope();

  // This thread's scope for `db_dir`, or null.
  static CommitScope* current(const std::filesystem::path& db_dir);
  // How many scopes this thread has made: tells a test the run that
  // answered from runs before it that were spoilt and run again.
  static std::uint64_t made_by_this_thread();
  // This thread's scope whose secrets folder is `secrets_dir`, or null.
  static CommitScope* current_for_secrets(const std::filesystem::path& secrets_dir);

  // Called before each load outside what the scope staged.
  Status before_read();

  Status modify(std::string_view collection, const CollectionChange& change, const ModifyOptions& options);
  Status modify_text(std::string_view collection, std::span<const std::string_view> fields,
                     const CollectionTextChange& change, const ModifyOptions& options);
  Status replace(std::string_view collection, const json::array& documents);
  void defer(std::string_view collection, CollectionChange change);
  void defer(std::string_view collection, std::span<const std::string_view> fields, CollectionTextChange change);
  // The documents staged for `collection`, or null when it is not changed.
  const json::array* staged(std::string_view collection) const;
  // The text of `collection` as it will be written, when it is staged as a
  // read and its edits; none otherwise. The staged form stays text, so the
  // documents the change did not touch keep their bytes.
  std::optional<std::string> staged_text(std::string_view collection) const;
  // The versions the scope's changes of `collection` raised, or null.
  const RaisedVersions* raised_versions(std::string_view collection) const;

  // Runs `body` as a nested change: when it fails, what it staged is undone.
  Status nested(const std::function<Status()>& body);

  // Files of the secrets folder: `lock_name` held until the commit; a file's
  // new text staged, and what is staged for it (null when nothing).
  Status hold_secret(std::string_view lock_name);
  void stage_secret(std::string_view file_name, std::string text);
  const std::string* staged_secret(std::string_view file_name) const;

  // True once a collection below one the scope held stayed held by another
  // change; what to hold first in the next run.
  bool conflicted() const { return !wanted_.empty(); }
  std::vector<HoldName> hold_first_next_run() const;

  // Runs `effect` once the commit has written everything; never when the
  // scope is not committed, its commit fails, or the nested change it was
  // asked in fails. For what is kept in memory beside the files.
  void after_commit(std::function<void()> effect);

  // Runs the deferred changes and writes every staged collection: one file
  // as ever, several through a commit record. Fails with the store's text.
  Status commit();

 private:
  Status write_staged();
  struct Held {
    HoldName name;
    CollectionLock lock;
    // Staged, once changed: as values, or as a read and its edits until this
    // thread reads or changes the collection as values again (mutable: a read
    // of the staged documents makes the values).
    mutable std::optional<json::array> documents;
    mutable std::optional<EditedCollection> edited;
    bool changing = false;
    bool pinned = false;  // held first: kept until the commit, staged or not

    bool is_staged() const { return documents || edited; }
    // The staged documents as values, or null when not changed.
    const json::array* staged_documents() const;
  };
  Result<Held*> hold(const HoldName& name);
  Held* find_held(const HoldName& name);
  void let_go_unless_staged(Held* held);
  void let_go(Held* held);
  // Runs `change` of `held`'s collection as a nested change, the collection
  // marked as changing meanwhile. True when it asks for a write back; when it
  // fails or asks for none, the hold is kept only while it guards what its
  // own nested changes staged.
  Result<bool> run_change(Held* held, const std::function<Result<WriteBack>()>& change);
  // After a change of `held` that wrote nothing back.
  void keep_held_if_guarding(Held* held, const Status& changed, std::size_t stagings_before);
  // Before `held`'s staged documents are replaced inside a nested change.
  void keep_for_undo(Held* held);
  void undo_to(std::size_t mark);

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
  std::vector<std::function<void()>> after_commit_;
  std::map<std::string, std::string, std::less<>> secrets_;  // staged texts by file name
  std::map<std::string, RaisedVersions, std::less<>> raised_;  // by collection

  // What nested changes replaced, newest last, so a failed one is undone.
  struct Undo {
    std::size_t nesting;  // the nested change it belongs to
    Held* held = nullptr;
    bool newly_held = false;
    std::optional<json::array> documents;
    std::optional<EditedCollection> edited;
    std::string secret;  // or a secret file's staged text, when held is null
    std::optional<std::string> secret_text;
  };
  std::vector<Undo> undo_;
  struct Nesting {
    std::size_t undo_size;
    std::size_t deferred_size;
    std::size_t after_commit_size;
  };
  std::vector<Nesting> nesting_;

  std::size_t stagings_ = 0;  // how many times anything was staged
  bool reads_of_one_moment_ = false;
  std::optional<CommitReadHold> moment_;
  std::vector<HoldName> wanted_;
};

// Runs `run` (a change of the store in `scope`, which it may commit) until
// it is not spoilt by a conflict, each time in a fresh scope holding first
// what the spoilt one found it needed. Gives run's status.
Status run_until_unspoilt(const std::filesystem::path& db_dir, bool reads_of_one_moment,
                          const std::function<Status(CommitScope& scope)>& run);

}  // namespace oak
