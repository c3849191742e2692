// The collection files: one encrypted file per collection under the store
// folder (data root / "db" / "starlingoak"). These functions are the only way
// any area reads or changes a collection. Thread-safe and safe against a
// second process on the same data folder.
//
// Writes go to a temporary file (mode 0600) in the store folder that is
// flushed to disk and renamed over the collection file, and the folder is
// flushed after: the file on disk is always the old or the new whole content,
// also when the process is killed or the power fails half-way.
//
// A command that changes several collections commits them together: nested
// modify_collection calls, and every call inside change_together, stage their
// documents, and when the outermost hold ends every changed collection is
// replaced or none is, also when the process dies at any instant (see
// store/commit_record.hpp). A change of one collection writes its file as above.
//
// The documents a load gives live in an arena of that read (see
// new_read_arena in encryption/local_envelope.hpp): cheap to build and drop,
// shared by every copy taken from them.
#pragma once

#include <compare>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "store/collection_names.hpp"
#include "json/json.hpp"

namespace oak {

class CollectionText;
class DocumentEdits;

// All documents of `collection`; a missing file reads as an empty collection.
// Inside a change of this thread, what that change has staged so far.
// Fails with the store's text ("read <path>: ...", "corrupt local database
// (<label>)", "decrypt failed (<label>): ...", "database lock poisoned"); a
// file that cannot be read is never empty.
Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection);

// Replaces every document of `collection`: the file on disk is always the old
// or the new whole content. Fails with the store's text; the old file stays.
// Waits while another thread or process modifies the collection.
Status store_collection(const std::filesystem::path& db_dir, std::string_view collection, const json::array& documents);

enum class WriteBack { yes, no };
using CollectionChange = std::function<Result<WriteBack>(json::array& documents)>;

// The read-modify-write primitive: holds `collection` exclusive from the read
// to the write, against the other threads and other processes. `change` edits
// the documents in place; they are written back when it gives WriteBack::yes.
// A failed read fails before `change` runs; a failure of `change` writes nothing.
// Nested inside another change (or change_together) the documents are staged
// and written with the outermost one; when that fails, nothing is written.
// Collections changed together must be modified in the order of
// lock_order_of() to avoid deadlock; nesting a call for another collection
// inside `change` is allowed only in that order (out of order, or the same
// collection again, fails instead of deadlocking).
Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change);

// What else modify_collection may do.
enum class UnreadableFile { fails, changes_nothing };
struct ModifyOptions {
  // Run after a successful change while the collection is still held, before
  // the files are written (they are written together with what it changes):
  // what it records about the write (the change queue) is then in the order
  // of the writes themselves.
  std::function<void()> after_write;
  // A file that cannot be read fails the call (the default), or is success
  // with nothing changed; a lock that cannot be taken fails either way.
  UnreadableFile unreadable = UnreadableFile::fails;
};
Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change, const ModifyOptions& options);

// The same read-modify-write for a change of a few documents, decided on the
// collection's read without a tree: `change` sees the documents' text and
// the `fields` it names (besides `orgId` and `companyId`, see
// read_collection_text) and says in `edits` which documents it replaces,
// removes or adds. The file is then written from the old text and the edits:
// the untouched documents are copied as their bytes, never parsed into
// values; format, commit and failures are those of the call above (a file
// that cannot be read fails with the same text, or changes nothing).
// Inside a hold that already changed the collection, the edits apply to the
// documents staged there. A change that needs the stored documents as values
// (a hook that scans them, a reorder, a rewrite of many) uses the call above.
using CollectionTextChange = std::function<Result<WriteBack>(const CollectionText& read, DocumentEdits& edits)>;
Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         std::span<const std::string_view> fields, const CollectionTextChange& change,
                         const ModifyOptions& options = {});

// Runs `body` as one hold: every collection the store calls inside it change
// is replaced when it returns success, together, and none when it fails (or
// when the commit fails, with the store's text). Inside another hold it joins
// that one, and what it staged there is undone when it fails. Collections it
// takes below one it already changed are taken without blocking; when another
// change holds one, `body` is run again from the start, holding first what
// it found it needed (so any order is safe, and `body` must be a change of
// the store alone, safe to run again).
Status change_together(const std::filesystem::path& db_dir, const std::function<Status()>& body);

// The whole of one command, run by the dispatcher: as change_together, but
// the body's answer decides whether what it staged is written, and the loads
// it makes until it first stages a change see one committed state (no commit
// lands between them, see store/commit_record.hpp), changes that write nothing
// and their own reads included. Fails with the commit's text only.
enum class KeepChanges { yes, no };
Status run_as_one_change(const std::filesystem::path& db_dir, const std::function<KeepChanges()>& body);

// The files of the secrets folder beside the store (data root / "secrets")
// change with the collections: inside a hold under way, a file replaced is
// staged and written with its collections, all together or not at all.
//
// Runs `body`, which reads and replaces files of `secrets_dir`, holding
// `lock_name` there against the other threads and processes: inside a hold
// under way until it commits (what `body` staged is undone when it fails),
// otherwise for the body's length.
Status change_secret_files(const std::filesystem::path& secrets_dir, std::string_view lock_name,
                           const std::function<Status()>& body);
// Replaces `file` with `text`: staged when a hold under way in this thread
// keeps the store beside `file`'s folder, and written with it; at once
// otherwise (write_secret_file_alone). Fails with the system's error text.
Status replace_secret_file(const std::filesystem::path& file, std::string text);
// Finishes a change a killed writer left half-way, then removes the
// temporary copies of secret files that killed writers left (each a whole
// copy of the accounts or the session), under the commit lock and only when
// there are any: what start-up and each command of the dispatcher do first.
// Fails with the system's text when the finish fails.
Status tidy_after_killed_writers(const std::filesystem::path& db_dir);

// What a hold under way in this thread staged for `file`, or null.
const std::string* staged_secret_file(const std::filesystem::path& file);

// Runs `effect` when the hold under way in this thread that keeps the store
// beside `secrets_dir` has committed, and never when it fails; at once when
// none is under way. What a command keeps in memory beside those files (the
// signed-in session) so never runs ahead of what is on disk.
void after_secret_files_commit(const std::filesystem::path& secrets_dir, std::function<void()> effect);

// A change of `collection` made when the hold under way in this thread
// commits, just before its files are written and together with them; at once
// when none is under way. For what is recorded about a change (the change
// queue, last in the lock order), so that recording never breaks the lock
// order of the change. A deferred change that fails is dropped.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   CollectionChange change);
// The same for a change decided on the read without a tree (see the text
// modify_collection above); `fields` must stay valid until the commit.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   std::span<const std::string_view> fields, CollectionTextChange change);

// The fixed lock order: the known collections in table order, then other names
// by name, and `sync_queue` last of all, because the change queue is recorded
// from inside other collections' changes.
struct LockRank {
  int group;
  std::size_t position;
  std::string name;
  auto operator<=>(const LockRank&) const = default;
};
LockRank lock_order_of(std::string_view collection);

}  // namespace oak
