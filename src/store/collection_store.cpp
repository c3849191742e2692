/*
 * Sends each read or change of a collection or secret file to the change already under way in this
 * thread, or else carries it out on its own. CommitScope::current, or current_for_secrets for the
 * secrets folder, finds that change. When there is one, the call only stages or queues its work
 * there, and the outermost hold commits it. Otherwise most collection changes open a scope through
 * run_until_unspoilt and commit at its end, while a plain store or a secret file is written
 * directly.
 */
#include "store/collection_store.hpp"

#include "store/collection_files.hpp"
#include "store/collection_lock.hpp"
#include "store/commit_record.hpp"
#include "store/commit_scope.hpp"
#include "store/collection_names.hpp"
#include "store/kept_figures.hpp"
#include "encryption/secret_files.hpp"

namespace oak {

namespace {

// Sets `moment` only when the documents come from the file and a figure is noting its reads;
// staged documents leave it empty.
Result<json::array> load_collection_at(const std::filesystem::path& db_dir, std::string_view collection,
                                       std::optional<ReadMoment>& moment) {
  // Inside a change this thread reads what it has changed so far.
  if (CommitScope* scope = CommitScope::current(db_dir)) {
    // The caller gets an array of its own, so editing it does not alter what is staged.
    if (const json::array* staged = scope->staged(collection)) return *staged;
    OAK_TRY(scope->before_read());
  }
  // Under a read of one moment no live writer can have left a record.
  if (!commit_read_held_by_this_thread()) OAK_TRY(finish_interrupted_commit(db_dir));
  // A figure being kept notes when its file was read.
  if (noting_figure_reads()) moment = read_moment_now(db_dir, db_dir / local_collection_file_name(collection));
  // Read after the moment is taken: a file replaced in between pairs an older moment with newer
  // documents, never a newer moment with older ones.
  return read_collection_documents(db_dir, collection);
}

}  // namespace

Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection) {
  std::optional<ReadMoment> moment;
  Result<json::array> documents = load_collection_at(db_dir, collection, moment);
  // A failed load is noted too, without a moment, as is one answered from staged documents.
  if (noting_figure_reads()) note_figure_read(db_dir, collection, documents ? moment : std::nullopt);
  return documents;
}

Status store_collection(const std::filesystem::path& db_dir, std::string_view collection,
                        const json::array& documents) {
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->replace(collection, documents);
  // Alone, the documents are written as given, without a staged copy.
  OAK_ASSIGN_OR_RETURN(CollectionLock lock, CollectionLock::acquire(db_dir, collection));
  // The lock lives until this returns, so it covers the whole write.
  return write_collection_file(db_dir, collection, documents);
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change) {
  return modify_collection(db_dir, collection, change, {});
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change, const ModifyOptions& options) {
  // A nested call returns without committing; the outermost hold does that.
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->modify(collection, change, options);
  // The outermost hold: what the change and its nested changes staged is
  // written when it ends.
  return run_until_unspoilt(db_dir, false, [&](CommitScope& scope) -> Status {
    // A failure leaves before the commit. The commit is reached even when `change` answered
    // WriteBack::no, since changes nested in it may have staged documents.
    OAK_TRY(scope.modify(collection, change, options));
    return scope.commit();
  });
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         std::span<const std::string_view> fields, const CollectionTextChange& change,
                         const ModifyOptions& options) {
  // Same routing as the call above, but with text edits in place of a document tree.
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->modify_text(collection, fields, change, options);
  return run_until_unspoilt(db_dir, false, [&](CommitScope& scope) -> Status {
    OAK_TRY(scope.modify_text(collection, fields, change, options));
    return scope.commit();
  });
}

Status change_together(const std::filesystem::path& db_dir, const std::function<Status()>& body) {
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->nested(body);
  return run_until_unspoilt(db_dir, false, [&](CommitScope& scope) -> Status {
    // `body` is handed no scope: the store calls inside it find this one through
    // CommitScope::current.
    OAK_TRY(body());
    return scope.commit();
  });
}

Status run_as_one_change(const std::filesystem::path& db_dir, const std::function<KeepChanges()>& body) {
  // The nested answer is dropped and success returned, so a KeepChanges::no here does not discard
  // what `body` staged.
  if (CommitScope::current(db_dir) != nullptr) {
    (void)body();  // inside a hold under way, that hold decides
    return {};
  }
  return run_until_unspoilt(db_dir, true, [&](CommitScope& scope) -> Status {
    // Leaves without a commit, so nothing staged is written, yet the call still succeeds.
    if (body() == KeepChanges::no) return {};
    return scope.commit();
  });
}

Status change_secret_files(const std::filesystem::path& secrets_dir, std::string_view lock_name,
                           const std::function<Status()>& body) {
  if (CommitScope* scope = CommitScope::current_for_secrets(secrets_dir)) {
    // Taken before `body` runs, so that what it reads cannot change before its replacement is
    // staged.
    OAK_TRY(scope->hold_secret(lock_name));
    return scope->nested(body);
  }
  // With no hold under way there is no staging: files that `body` replaces are written at once,
  // and a later failure of `body` does not take them back.
  OAK_ASSIGN_OR_RETURN(CollectionLock lock, CollectionLock::acquire(secrets_dir, lock_name));
  return body();
}

Status tidy_after_killed_writers(const std::filesystem::path& db_dir) {
  // First the change a record names, whose temporaries are the change.
  OAK_TRY(finish_interrupted_commit(db_dir));
  const std::filesystem::path secrets_dir = secrets_folder_of(db_dir);
  // Looks before locking, so a call that finds nothing to remove never takes the commit lock.
  if (!has_dead_writers_temporary_files(secrets_dir)) return {};
  // Removed under the commit lock: a writer killed after its record, since
  // the look above, left temporaries that record names; it is finished first.
  OAK_ASSIGN_OR_RETURN(CommitLock lock, CommitLock::acquire(db_dir));
  OAK_TRY(finish_interrupted_commit(db_dir, lock));
  remove_dead_writers_temporary_files(secrets_dir);
  return {};
}

// Alone, it tidies before writing and gives up if that fails: an interrupted change finished only
// afterwards could put its older text over this one.
Status replace_secret_file(const std::filesystem::path& file, std::string text) {
  CommitScope* scope = CommitScope::current_for_secrets(file.parent_path());
  if (scope == nullptr) {
    OAK_TRY(tidy_after_killed_writers(store_folder_beside(file.parent_path())));
    return write_secret_file_alone(file, text);
  }
  // Staged by bare file name, as the folder has already picked the scope. Success here means
  // staged, not written; a write error surfaces at the commit.
  scope->stage_secret(file.filename().string(), std::move(text));
  return {};
}

// Looks up by the same folder and file name that replace_secret_file stages under, so a hold can
// see its own replacement before it is on disk.
const std::string* staged_secret_file(const std::filesystem::path& file) {
  const CommitScope* scope = CommitScope::current_for_secrets(file.parent_path());
  return scope == nullptr ? nullptr : scope->staged_secret(file.filename().string());
}

void after_secret_files_commit(const std::filesystem::path& secrets_dir, std::function<void()> effect) {
  if (CommitScope* scope = CommitScope::current_for_secrets(secrets_dir)) {
    // Only queued here, so the caller must not count on `effect` having run when this returns.
    scope->after_commit(std::move(effect));
    return;
  }
  effect();
}

// Takes `change` by value because a deferred one outlives this call. Success then means only that
// it was queued, while a change made at once returns its own result.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   CollectionChange change) {
  if (CommitScope* scope = CommitScope::current(db_dir)) {
    scope->defer(collection, std::move(change));
    return {};
  }
  return modify_collection(db_dir, collection, change);
}

// With no hold under way the change runs before this returns, so `fields` is then needed only for
// the length of the call.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   std::span<const std::string_view> fields, CollectionTextChange change) {
  if (CommitScope* scope = CommitScope::current(db_dir)) {
    scope->defer(collection, fields, std::move(change));
    return {};
  }
  return modify_collection(db_dir, collection, fields, change);
}

}  // namespace oak
